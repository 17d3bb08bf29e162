#include "files/save_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <random>
#include <string>

#include "files/place_entry_posix.h"

namespace bw {

namespace {

// Lock attempts when the file keeps being replaced under its name.
inline constexpr int kLockTries = 20;
// Names tried for a new file, should some be taken.
inline constexpr int kTemporaryTries = 100;
inline constexpr int kRandomLength = 6;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string RandomSuffix(std::mt19937& random) {
  constexpr std::string_view kLetters =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string suffix;
  for (int i = 0; i < kRandomLength; ++i) suffix += kLetters[pick(random)];
  return suffix;
}

// A write lock on the whole file, held by the open file itself (not the
// process), so that closing another descriptor of the file keeps it. A write
// lock needs a descriptor open for writing: a reader cannot take it.
struct flock WholeFile(short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 0;
  return range;
}

bool TakeWriteLock(int fd) {
  struct flock range = WholeFile(F_WRLCK);
  return ::fcntl(fd, F_OFD_SETLK, &range) == 0;
}

// What keeps `fd` from being locked: F_WRLCK (a run of this program), F_RDLCK
// (someone who only reads it) or F_UNLCK (nothing, now).
short Holder(int fd) {
  struct flock range = WholeFile(F_WRLCK);
  if (::fcntl(fd, F_OFD_GETLK, &range) != 0) return F_WRLCK;
  return range.l_type;
}

}  // namespace

int SystemSaveFileIo::CreateTemporary(const Folder& folder, std::string_view prefix, mode_t mode,
                                      std::string& created) {
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
    const std::string name = std::string(prefix) + RandomSuffix(random);
    // O_EXCL never opens what is there, a planted link included.
    const int fd = ::openat(FolderFd(folder), name.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // Made private; the new file gets the old one's bits.
    if (::fchmod(fd, mode) != 0) {
      const int saved = errno;
      ::close(fd);
      ::unlinkat(FolderFd(folder), name.c_str(), 0);
      errno = saved;
      return -1;
    }
    created = name;
    return fd;
  }
  errno = EEXIST;
  return -1;
}

int SystemSaveFileIo::OpenInPlace(const Folder& folder, const std::string& name) {
  const int fd =
      ::openat(FolderFd(folder), name.c_str(),
               O_WRONLY | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  // Not waiting on a pipe with nobody at the other end; the writes then wait.
  const int status = ::fcntl(fd, F_GETFL);
  if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return -1;
  }
  return fd;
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

bool SystemSaveFileIo::Rename(const Folder& folder, const std::string& from,
                              const std::string& to) {
  return ::renameat(FolderFd(folder), from.c_str(), FolderFd(folder), to.c_str()) == 0;
}

LockOutcome LockFile(const FilePlace& place, FileLock& lock) {
  const int folder = FolderFd(place.TargetFolder);
  const char* name = place.Target.c_str();
  for (int attempt = 0; attempt < kLockTries; ++attempt) {
    // Only a regular file is one game's own: a pipe or a device (/dev/null)
    // is not opened here at all, and two runs may share it as before.
    struct stat kind {};
    if (::fstatat(folder, name, &kind, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(kind.st_mode))
      return LockOutcome::NotLockable;
    // Opened for writing: who cannot write the file cannot lock it.
    const int fd =
        ::openat(folder, name, O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return LockOutcome::NotLockable;
    if (!TakeWriteLock(fd)) {
      const int code = errno;
      // A lock for reading is no run of this program, but it keeps the
      // lock of one off: the run goes on unguarded against a second one.
      const short holder = (code == EAGAIN || code == EACCES) ? Holder(fd) : F_UNLCK;
      ::close(fd);
      if (holder == F_UNLCK && (code == EAGAIN || code == EACCES)) continue;  // let go meanwhile
      if (holder == F_WRLCK) return LockOutcome::InUse;
      if (holder == F_RDLCK) return LockOutcome::ReaderHolds;
      lock.Reason = code != 0 ? code : ENOLCK;
      return LockOutcome::NoLocks;
    }
    // The holder may have renamed a new file over the one opened here and
    // let go of it: then the lock sits on a file that no longer has the name.
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(opened, named)) {
      ReleaseLock(lock);
      lock.Fd = fd;
      return LockOutcome::Locked;
    }
    ::close(fd);
  }
  return LockOutcome::InUse;
}

LockOutcome LockFile(const std::filesystem::path& file, FileLock& lock) {
  FilePlace place;
  int errorNumber = 0;
  if (!ResolvePlace(file, place, errorNumber)) return LockOutcome::NotLockable;
  return LockFile(place, lock);
}

int HoldNewLock(int fd) {
  const int held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (held < 0) return -1;
  // The same open file: the lock taken on it when it was made holds here.
  if (!TakeWriteLock(held)) {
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

bool LockNewFile(int fd) { return TakeWriteLock(fd); }

bool NobodyHoldsLock(int fd) { return Holder(fd) == F_UNLCK; }

}  // namespace bw
