#include "files/replace_file.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace bw {

namespace {

// An errno to report: never 0, so a failure is never mistaken for success.
int FailureCode() { return errno != 0 ? errno : EIO; }

inline constexpr int kMaxLinkHops = 40;
// Names tried for the hard link that becomes the backup, should some be taken.
inline constexpr int kMaxBackupLinkTries = 100;
// The old file is held in memory only for the in-place fallback; a save file
// never comes near this size.
inline constexpr off_t kMaxRestoreBytes = off_t{16} << 20;

// Follows symbolic links to the file that really holds the text, so that the
// new file replaces that one and the link stays a link. A missing final
// target is the file to create.
bool ResolveLinks(const std::filesystem::path& file, std::filesystem::path& target) {
  std::filesystem::path current = file;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0) {
      if (errno != ENOENT) return false;
      target = current;
      return true;
    }
    if (!S_ISLNK(status.st_mode)) {
      target = current;
      return true;
    }
    std::string link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1,
                     '\0');
    const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
    if (length < 0) return false;
    link.resize(static_cast<std::size_t>(length));
    const std::filesystem::path next(link);
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  errno = ELOOP;
  return false;
}

bool WriteAll(int fd, std::string_view bytes) { return PosixSaveFileIo{}.Write(fd, bytes); }

// Copies the bytes of `from` over `to`, synced to disk. The copy gets the
// permission bits `mode` of the original before any byte goes into it, so a
// private save file never has a backup that others can read. `unreadable` is
// set when `from` may not be opened for reading; `to` is then untouched.
bool CopyFileBytes(const std::filesystem::path& from, const std::filesystem::path& to,
                   mode_t mode, bool& unreadable) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    unreadable = errno == EACCES || errno == EPERM;
    return false;
  }
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (out < 0 || ::fchmod(out, mode) != 0) {
    const int saved = errno;
    ::close(in);
    if (out >= 0) ::close(out);
    errno = saved;
    return false;
  }
  char buffer[8192];
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    if (!WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(got)))) {
      ok = false;
      break;
    }
  }
  if (ok) ok = ::fsync(out) == 0;
  const int saved = errno;
  ::close(in);
  if (::close(out) != 0 && ok) return false;
  errno = saved;
  return ok;
}

// Makes `backup` a second name of `from`, which needs no read permission:
// linked under a new name beside `backup`, then renamed over it, so an older
// backup is replaced whole or not at all.
bool LinkBackup(const std::filesystem::path& from, const std::filesystem::path& backup) {
  for (int attempt = 0; attempt < kMaxBackupLinkTries; ++attempt) {
    std::filesystem::path temporary = backup;
    temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    if (::link(from.c_str(), temporary.c_str()) != 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool renamed = ::rename(temporary.c_str(), backup.c_str()) == 0;
    const int saved = errno;
    // A rename between two names of one file succeeds and leaves both.
    ::unlink(temporary.c_str());
    errno = saved;
    return renamed;
  }
  errno = EEXIST;
  return false;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &status) == 0 && status.st_size <= kMaxRestoreBytes) {
    bytes.emplace();
    char buffer[8192];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) bytes.reset();
      if (got <= 0) break;
      bytes->append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return bytes;
}

void SyncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the rename is done; a failure here loses nothing already written
  ::close(fd);
}

// Writes through a temporary file beside the target and renames it over the
// target, so the old file is either whole or replaced by the whole new one.
// Gives 0, or the errno of the failed step; `fallback` is set when the
// directory takes no new file.
int WriteByRename(const std::filesystem::path& target, mode_t mode, std::string_view text,
                  SaveFileIo& io, bool& fallback) {
  std::filesystem::path directory = target.parent_path();
  if (directory.empty()) directory = ".";
  const std::string prefix = target.filename().string() + ".tmp";
  std::filesystem::path temporary;
  const int fd = io.CreateTemporary(directory, prefix, mode, temporary);
  if (fd < 0) {
    const int code = FailureCode();
    fallback = code == EACCES || code == EROFS;
    return code;
  }
  bool open = true;
  bool ok = io.Write(fd, text) && io.Sync(fd);
  if (ok) {
    open = false;
    ok = io.Close(fd);
  }
  if (ok) ok = io.Rename(temporary, target);
  if (ok) {
    SyncDirectory(directory);
    return 0;
  }
  const int code = FailureCode();
  if (open) ::close(fd);
  ::unlink(temporary.c_str());
  return code;
}

// Where no new file can be made beside the target, or the target is no
// regular file (a pipe, a device), the target itself is rewritten; should that
// fail, the old bytes of a regular file are put back.
int WriteInPlace(const std::filesystem::path& target, bool existed, bool regular,
                 std::string_view text, SaveFileIo& io) {
  std::optional<std::string> old;
  if (!existed) old.emplace();
  else if (regular) old = ReadSmallFile(target);
  const int fd = io.OpenInPlace(target);
  if (fd < 0) return FailureCode();
  bool open = true;
  bool ok = io.Write(fd, text) && io.Sync(fd);
  if (ok) {
    open = false;
    ok = io.Close(fd);
  }
  if (ok) return 0;
  const int code = FailureCode();
  if (open) ::close(fd);
  if (!existed) {
    ::unlink(target.c_str());
  } else if (old) {
    const int restore = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (restore >= 0) {
      if (WriteAll(restore, *old)) ::fsync(restore);
      ::close(restore);
    }
  }
  return code;
}

}  // namespace

bool ReplaceFile(const std::filesystem::path& file, std::string_view text, bool keepBackup,
                 SaveFileIo& io, int& errorNumber) {
  std::filesystem::path target;
  if (!ResolveLinks(file, target)) {
    errorNumber = FailureCode();
    return false;
  }
  struct stat status {};
  const bool existed = ::stat(target.c_str(), &status) == 0;
  if (!existed && errno != ENOENT) {
    errorNumber = FailureCode();
    return false;
  }
  if (existed && S_ISDIR(status.st_mode)) {
    errorNumber = EISDIR;
    return false;
  }
  mode_t mode = 0;
  if (existed) {
    mode = status.st_mode & 07777;
  } else {
    mode = ::umask(0);  // reading the mask means setting it; put it straight back
    ::umask(mode);
    mode = 0666 & ~mode;
  }
  // A pipe or a device is written into: renaming a file over it would put a
  // regular file in its place, and copying out of it might never end.
  const bool regular = existed && S_ISREG(status.st_mode);
  // The old file is never replaced without its copy.
  std::filesystem::path backup = file;
  backup += ".bak";
  // A file the player may not read still gets its backup, as a second name:
  // the new file arrives under a new inode, so the backup keeps the old bytes.
  bool linked = false;
  if (keepBackup && regular) {
    bool unreadable = false;
    if (!CopyFileBytes(target, backup, mode, unreadable)) {
      const int copyCode = FailureCode();
      linked = unreadable && LinkBackup(target, backup);
      if (!linked) {
        errorNumber = copyCode;
        return false;
      }
    }
  }
  bool fallback = existed && !regular;
  int code = fallback ? 0 : WriteByRename(target, mode, text, io, fallback);
  // Written in place, the file would change its linked backup along with it.
  if (fallback && linked) {
    errorNumber = code;
    return false;
  }
  if (fallback) code = WriteInPlace(target, existed, regular, text, io);
  if (code != 0) {
    errorNumber = code;
    return false;
  }
  return true;
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view text, bool keepBackup,
                 int& errorNumber) {
  PosixSaveFileIo io;
  return ReplaceFile(file, text, keepBackup, io, errorNumber);
}

}  // namespace bw
