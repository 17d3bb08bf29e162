#include "files/save_file_io.h"

#include "files/open_without_waiting.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace bw {

namespace {

// Lock attempts when the file keeps being replaced under its name.
inline constexpr int kLockTries = 20;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

int SystemSaveFileIo::CreateTemporary(const std::filesystem::path& directory,
                                      std::string_view prefix, mode_t mode,
                                      std::filesystem::path& created) {
  std::string pattern = (directory / std::string(prefix)).string() + "XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkostemp opens with O_CREAT | O_EXCL: a planted link is never followed.
  const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  // mkostemp makes the file private; the new file gets the old one's bits.
  if (::fchmod(fd, mode) != 0) {
    const int saved = errno;
    ::close(fd);
    ::unlink(buffer.data());
    errno = saved;
    return -1;
  }
  created = buffer.data();
  return fd;
}

int SystemSaveFileIo::OpenInPlace(const std::filesystem::path& file) {
  return OpenWithoutWaiting(file, O_WRONLY | O_CREAT, 0666);
}

bool SystemSaveFileIo::Write(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool SystemSaveFileIo::Truncate(int fd, off_t length) {
  while (::ftruncate(fd, length) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// EINVAL: the file (a pipe, a device) has nothing to flush to a disk; the
// bytes were written all the same.
bool SystemSaveFileIo::Sync(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

// close is not retried after EINTR: on Linux the descriptor is gone either way.
bool SystemSaveFileIo::Close(int fd) { return ::close(fd) == 0; }

bool SystemSaveFileIo::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

LockOutcome LockFile(const std::filesystem::path& file, FileLock& lock) {
  for (int attempt = 0; attempt < kLockTries; ++attempt) {
    // Only a regular file is one game's own: a pipe or a device (/dev/null)
    // is not opened here at all, and two runs may share it as before.
    struct stat kind {};
    if (::stat(file.c_str(), &kind) != 0 || !S_ISREG(kind.st_mode)) return LockOutcome::NotLockable;
    int fd = OpenWithoutWaiting(file, O_RDONLY);
    // A file the player may write but not read still takes a lock.
    if (fd < 0 && errno == EACCES) fd = OpenWithoutWaiting(file, O_WRONLY);
    if (fd < 0) return LockOutcome::NotLockable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int code = errno;
      ::close(fd);
      return code == EWOULDBLOCK ? LockOutcome::InUse : LockOutcome::NotLockable;
    }
    // The holder may have renamed a new file over the one opened here and
    // let go of it: then the lock sits on a file that no longer has the name.
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && ::stat(file.c_str(), &named) == 0 && SameFile(opened, named)) {
      ReleaseLock(lock);
      lock.Fd = fd;
      return LockOutcome::Locked;
    }
    ::close(fd);
  }
  return LockOutcome::InUse;
}

int HoldNewLock(int fd) {
  const int held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (held < 0) return -1;
  if (::flock(held, LOCK_EX | LOCK_NB) != 0) {
    const int saved = errno;
    ::close(held);
    errno = saved;
    return -1;
  }
  return held;
}

void AdoptLock(FileLock& lock, int held) {
  ReleaseLock(lock);
  lock.Fd = held;
}

void ReleaseLock(FileLock& lock) {
  if (lock.Fd >= 0) ::close(lock.Fd);
  lock.Fd = -1;
}

bool NobodyHoldsLock(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
  ::flock(fd, LOCK_UN);
  return true;
}

}  // namespace bw
