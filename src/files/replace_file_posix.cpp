#include "files/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "files/open_without_waiting.h"

namespace bw {

namespace {

// An errno to report: never 0, so a failure is never mistaken for success.
int FailureCode() { return errno != 0 ? errno : EIO; }

inline constexpr int kMaxLinkHops = 40;
// Names tried for the hard link that becomes the backup, should some be taken.
inline constexpr int kMaxBackupLinkTries = 100;
// The old file is held in memory for the in-place write; a save file never
// comes near this size.
inline constexpr off_t kMaxRestoreBytes = off_t{16} << 20;
// The random part mkostemp puts after the prefix.
inline constexpr std::size_t kRandomLength = 6;
// Ends the text for every reader of the file (a DOS text file's end mark).
inline constexpr char kCtrlZ = '\x1a';

// Errors that mean "this directory takes no new file".
bool NoNewFileHere(int code) { return code == EACCES || code == EROFS || code == EPERM; }
// Errors that mean "no file can be renamed over this one": a mount point, a
// sticky directory with another user's file, a directory that takes no change.
bool NoRenameOverIt(int code) {
  return code == EBUSY || code == EPERM || code == EACCES || code == EROFS;
}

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
    std::string link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
    if (length < 0) return false;
    link.resize(static_cast<std::size_t>(length));
    const std::filesystem::path next(link);
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  errno = ELOOP;
  return false;
}

std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
  std::filesystem::path directory = file.parent_path();
  return directory.empty() ? std::filesystem::path(".") : directory;
}

// True when the two names are one entry of one directory, whatever links
// lead to the directories.
bool SameEntry(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (a.filename() != b.filename()) return false;
  std::error_code ea;
  std::error_code eb;
  const std::filesystem::path da = std::filesystem::canonical(DirectoryOf(a), ea);
  const std::filesystem::path db = std::filesystem::canonical(DirectoryOf(b), eb);
  return !ea && !eb && da == db;
}

// The new file gets the owner and group of the file it replaces where the
// system lets it (root saving another user's file; a group the user is in).
// Only root is held to it: for others the owner cannot change anyway.
bool KeepOwner(int fd, const struct stat& old, mode_t mode) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return false;
  if (made.st_uid == old.st_uid && made.st_gid == old.st_gid) return true;
  const bool root = ::geteuid() == 0;
  if (::fchown(fd, root ? old.st_uid : static_cast<uid_t>(-1), old.st_gid) != 0 && root) {
    return false;
  }
  // A change of owner clears the set-id bits; the old file's bits come back.
  return ::fchmod(fd, mode) == 0;
}

// Removes the new file of a failed replace, keeping the errno of the failure.
void Discard(int fd, const std::filesystem::path& temporary) {
  const int saved = errno;
  if (fd >= 0) ::close(fd);
  ::unlink(temporary.c_str());
  errno = saved;
}

// A new file beside `name`, owned like `old` when that existed, and locked so
// that the start-up cleaning of another run leaves it alone while it is
// written. Gives the descriptor or -1.
int CreateBeside(const std::filesystem::path& name, mode_t mode, const struct stat* old,
                 SaveFileIo& io, std::filesystem::path& temporary) {
  const int fd = io.CreateTemporary(DirectoryOf(name), TemporaryPrefix(name.filename().string()),
                                    mode, temporary);
  if (fd < 0) return -1;
  if (old != nullptr && !KeepOwner(fd, *old, mode)) {
    Discard(fd, temporary);
    return -1;
  }
  ::flock(fd, LOCK_EX | LOCK_NB);  // a fresh file: nobody else can hold it
  return fd;
}

// Writes `bytes` to the new file, flushed to disk and closed, then renames it
// over `name`. `held`, when not null, gets a locked second descriptor of the
// new file, taken before it is closed. Gives 0 or the errno of the failed
// step, `atRename` set when that was the rename; nothing new is left behind.
int WriteNewFile(int fd, const std::filesystem::path& temporary, const std::filesystem::path& name,
                 std::string_view bytes, SaveFileIo& io, int* held, bool& atRename) {
  bool ok = io.Write(fd, bytes) && io.Sync(fd);
  if (ok && held != nullptr) {
    *held = HoldNewLock(fd);
    ok = *held >= 0;
  }
  if (!ok) {
    const int code = FailureCode();
    Discard(fd, temporary);
    return code;
  }
  ok = io.Close(fd);
  if (ok) {
    atRename = true;
    ok = io.Rename(temporary, name);
  }
  if (ok) return 0;
  const int code = FailureCode();
  Discard(-1, temporary);
  if (held != nullptr && *held >= 0) ::close(*held);
  return code;
}

void SyncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the rename is done; a failure here loses nothing already written
  ::close(fd);
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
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

// The six characters after a prefix, for names made without mkostemp.
std::string NameSuffix(unsigned value) {
  constexpr std::string_view digits =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string suffix;
  for (std::size_t i = 0; i < kRandomLength; ++i) {
    suffix += digits[value % digits.size()];
    value /= static_cast<unsigned>(digits.size());
  }
  return suffix;
}

// Makes `backup` a second name of `from`, which needs no read permission:
// linked under a new name beside `backup`, then renamed over it, so an older
// backup is replaced whole or not at all.
bool LinkBackup(const std::filesystem::path& from, const std::filesystem::path& backup) {
  const std::string prefix = TemporaryPrefix(backup.filename().string());
  const auto seed = static_cast<unsigned>(::getpid()) * 7919u;
  for (int attempt = 0; attempt < kMaxBackupLinkTries; ++attempt) {
    const std::filesystem::path temporary =
        DirectoryOf(backup) / (prefix + NameSuffix(seed + static_cast<unsigned>(attempt)));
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

// Copies the old file into a new file renamed over `backup`. A file the
// player may not read still gets its backup, as a second name: the new file
// arrives under a new inode, so the backup keeps the old bytes. Gives 0 or
// an errno; `linked` tells which way it went.
int MakeBackup(const std::filesystem::path& target, const struct stat& status,
               const std::filesystem::path& backup, SaveFileIo& io, bool& linked) {
  const std::optional<std::string> old = ReadSmallFile(target);
  if (!old) {
    if (errno != EACCES && errno != EPERM) return FailureCode();
    linked = LinkBackup(target, backup);
    return linked ? 0 : FailureCode();
  }
  std::filesystem::path temporary;
  const int fd = CreateBeside(backup, status.st_mode & 07777, &status, io, temporary);
  if (fd < 0) return FailureCode();
  bool atRename = false;
  return WriteNewFile(fd, temporary, backup, *old, io, nullptr, atRename);
}

// Writes through a new file beside the target renamed over it, so the old
// file is either whole or replaced by the whole new one. Gives 0, or the
// errno of the failed step; `fallback` is set when no new file can take the
// target's name.
int WriteByRename(const std::filesystem::path& target, const struct stat* old, mode_t mode,
                  std::string_view text, SaveFileIo& io, FileLock* lock, bool& fallback) {
  std::filesystem::path temporary;
  const int fd = CreateBeside(target, mode, old, io, temporary);
  if (fd < 0) {
    const int code = FailureCode();
    fallback = NoNewFileHere(code);
    return code;
  }
  int held = -1;
  bool atRename = false;
  const int code =
      WriteNewFile(fd, temporary, target, text, io, lock != nullptr ? &held : nullptr, atRename);
  if (code != 0) {
    // Renaming is the step a mount point or a sticky directory refuses.
    fallback = atRename && NoRenameOverIt(code);
    return code;
  }
  if (lock != nullptr) AdoptLock(*lock, held);
  SyncDirectory(DirectoryOf(target));
  return 0;
}

// Where no new file can take the target's name, or the target is no regular
// file (a pipe, a device), the target itself is rewritten. A regular file is
// never emptied first: the new text goes over the old, ended by Ctrl-Z while
// the old is longer, and only then is the file cut to its new length. A kill
// in between leaves the new text followed by a tail no reader goes past.
// Should a step fail, the old bytes are put back.
int WriteInPlace(const std::filesystem::path& target, bool existed, bool regular,
                 std::string_view text, SaveFileIo& io) {
  std::optional<std::string> old;
  if (regular) old = ReadSmallFile(target);
  const int fd = io.OpenInPlace(target);
  if (fd < 0) return FailureCode();
  bool ok = true;
  if (regular || !existed) {
    struct stat status {};
    const off_t oldLength = ::fstat(fd, &status) == 0 ? status.st_size : 0;
    const auto newLength = static_cast<off_t>(text.size());
    std::string bytes(text);
    if (oldLength > newLength) bytes += kCtrlZ;
    ok = io.Write(fd, bytes) && io.Sync(fd) && io.Truncate(fd, newLength) && io.Sync(fd);
  } else {
    ok = io.Write(fd, text) && io.Sync(fd);
  }
  bool open = true;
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
    const int restore = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (restore >= 0) {
      SystemSaveFileIo system;
      if (system.Write(restore, *old) && system.Truncate(restore, static_cast<off_t>(old->size())))
        ::fsync(restore);
      ::close(restore);
    }
  }
  return code;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);  // reading the mask means setting it; put it straight back
  ::umask(mask);
  return 0666 & ~mask;
}

bool Fail(ReplaceResult& result, ReplaceFailure failure, int code) {
  result.Failure = failure;
  result.ErrorNumber = code != 0 ? code : EIO;
  return false;
}

// Whether a new file can be made beside `name`: one is made and removed.
int ProbeNewFile(const std::filesystem::path& name, SaveFileIo& io) {
  std::filesystem::path temporary;
  const int fd = CreateBeside(name, 0600, nullptr, io, temporary);
  if (fd < 0) return FailureCode();
  Discard(fd, temporary);
  return 0;
}

// Whether `file` opens for writing; opening changes nothing in it.
int ProbeWrite(const std::filesystem::path& file) {
  const int fd = OpenWithoutWaiting(file, O_WRONLY);
  if (fd < 0) return FailureCode();
  ::close(fd);
  return 0;
}

// The mount `path` lies on, where the system tells it (Linux); 0 if unknown.
// A file bind-mounted from the same file system has its directory's device,
// and only the mount tells that no rename can replace it.
std::uint64_t MountOf(const std::filesystem::path& path) {
#ifdef STATX_MNT_ID
  struct statx status {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_MNT_ID, &status) == 0 &&
      (status.stx_mask & STATX_MNT_ID) != 0) {
    return status.stx_mnt_id;
  }
#else
  (void)path;
#endif
  return 0;
}

// Whether `file` is a mount point of its own, so it cannot be replaced.
bool MountedOver(const std::filesystem::path& file, const struct stat& status,
                 const std::filesystem::path& directory, const struct stat& directoryStatus) {
  if (directoryStatus.st_dev != status.st_dev) return true;
  const std::uint64_t fileMount = MountOf(file);
  const std::uint64_t directoryMount = MountOf(directory);
  return fileMount != 0 && directoryMount != 0 && fileMount != directoryMount;
}

ReplacePlan Planned(ReplaceMethod method, ReplaceFailure failure, int code) {
  return ReplacePlan{method, failure, code};
}

}  // namespace

bool ReplaceFile(const std::filesystem::path& file, std::string_view text,
                 const ReplaceOptions& options, SaveFileIo& io, ReplaceResult& result) {
  result = ReplaceResult{};
  std::filesystem::path target;
  if (!ResolveLinks(file, target)) return Fail(result, ReplaceFailure::Write, FailureCode());
  struct stat status {};
  const bool existed = ::stat(target.c_str(), &status) == 0;
  if (!existed && errno != ENOENT) return Fail(result, ReplaceFailure::Write, FailureCode());
  if (existed && S_ISDIR(status.st_mode)) return Fail(result, ReplaceFailure::Write, EISDIR);
  const mode_t mode = existed ? status.st_mode & 07777 : NewFileMode();
  // A pipe or a device is written into: renaming a file over it would put a
  // regular file in its place, and copying out of it might never end.
  const bool regular = existed && S_ISREG(status.st_mode);
  std::filesystem::path backup = file;
  backup += ".bak";
  bool linked = false;
  if (options.KeepBackup && regular) {
    // The old file is never replaced without its copy, and a copy that would
    // take the file's own place is no copy.
    if (SameEntry(backup, target)) return Fail(result, ReplaceFailure::BackupIsTheFile, EINVAL);
    const int code = MakeBackup(target, status, backup, io, linked);
    if (code != 0) return Fail(result, ReplaceFailure::Backup, code);
  }
  bool fallback = existed && !regular;
  int code = 0;
  if (!fallback) {
    code =
        WriteByRename(target, existed ? &status : nullptr, mode, text, io, options.Lock, fallback);
  }
  // Written in place, the file would change its linked backup along with it.
  if (fallback && linked) return Fail(result, ReplaceFailure::Write, code);
  if (fallback) code = WriteInPlace(target, existed, regular, text, io);
  if (code != 0) return Fail(result, ReplaceFailure::Write, code);
  result.InPlace = fallback && (regular || !existed);
  return true;
}

ReplacePlan PlanReplace(const std::filesystem::path& file, bool keepBackup, SaveFileIo& io) {
  std::filesystem::path target;
  if (!ResolveLinks(file, target)) {
    return Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, FailureCode());
  }
  struct stat status {};
  const bool existed = ::stat(target.c_str(), &status) == 0;
  if (existed && S_ISDIR(status.st_mode)) {
    return Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, EISDIR);
  }
  if (existed && !S_ISREG(status.st_mode)) {
    const int code = ProbeWrite(target);
    return code == 0 ? ReplacePlan{}
                     : Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, code);
  }
  bool unreadable = false;
  if (keepBackup && existed) {
    std::filesystem::path backup = file;
    backup += ".bak";
    if (SameEntry(backup, target)) {
      return Planned(ReplaceMethod::Impossible, ReplaceFailure::BackupIsTheFile, EINVAL);
    }
    struct stat kept {};
    const bool found = ::lstat(backup.c_str(), &kept) == 0;
    if (found && S_ISDIR(kept.st_mode)) {
      return Planned(ReplaceMethod::Impossible, ReplaceFailure::Backup, EISDIR);
    }
    // The new file is made under a short name: only the backup's own name
    // tells whether ".bak" still fits.
    if (!found && errno == ENAMETOOLONG) {
      return Planned(ReplaceMethod::Impossible, ReplaceFailure::Backup, ENAMETOOLONG);
    }
    const int code = ProbeNewFile(backup, io);
    if (code != 0) return Planned(ReplaceMethod::Impossible, ReplaceFailure::Backup, code);
    unreadable = ::access(target.c_str(), R_OK) != 0;
  }
  int reason = ProbeNewFile(target, io);
  if (reason != 0 && !NoNewFileHere(reason)) {
    return Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, reason);
  }
  struct stat directory {};
  if (reason == 0 && existed && ::stat(DirectoryOf(target).c_str(), &directory) == 0) {
    const uid_t me = ::geteuid();
    if (MountedOver(target, status, DirectoryOf(target), directory)) {
      reason = EBUSY;  // the file is a mount point of its own
    } else if ((directory.st_mode & S_ISVTX) != 0 && me != 0 && status.st_uid != me &&
               directory.st_uid != me) {
      reason = EPERM;  // a sticky directory keeps others' files from being replaced
    }
  }
  if (reason == 0) return ReplacePlan{};
  // In place: the file must exist and take writing, and a backup that is a
  // second name of it would change along with it.
  if (!existed || unreadable)
    return Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, reason);
  const int code = ProbeWrite(target);
  if (code != 0) return Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, code);
  return Planned(ReplaceMethod::InPlace, ReplaceFailure::None, reason);
}

int RemoveStaleTemporaries(const std::filesystem::path& file) {
  std::filesystem::path target;
  if (!ResolveLinks(file, target)) return 0;
  std::filesystem::path backup = file;
  backup += ".bak";
  int removed = 0;
  for (const std::filesystem::path& name : {target, backup}) {
    const std::string prefix = TemporaryPrefix(name.filename().string());
    const std::filesystem::path directory = DirectoryOf(name);
    DIR* entries = ::opendir(directory.c_str());
    if (entries == nullptr) continue;
    while (const dirent* entry = ::readdir(entries)) {
      const std::string_view found(entry->d_name);
      if (found.size() != prefix.size() + kRandomLength || found.substr(0, prefix.size()) != prefix)
        continue;
      const std::filesystem::path path = directory / std::string(found);
      const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) continue;
      struct stat status {};
      // Only this user's own regular files, and none that a run is writing.
      if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
          NobodyHoldsLock(fd) && ::unlink(path.c_str()) == 0) {
        ++removed;
      }
      ::close(fd);
    }
    ::closedir(entries);
  }
  return removed;
}

}  // namespace bw
