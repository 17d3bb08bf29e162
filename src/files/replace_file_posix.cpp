#include "files/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "files/place_entry_posix.h"

namespace bw {

namespace {

// An errno to report: never 0, so a failure is never mistaken for success.
int FailureCode() { return errno != 0 ? errno : EIO; }

// Names tried for the hard link that becomes the backup, should some be taken.
inline constexpr int kMaxBackupLinkTries = 100;
// The old file is held in memory for the in-place write; a save file never
// comes near this size.
inline constexpr off_t kMaxRestoreBytes = off_t{16} << 20;
// The random part CreateTemporary puts after the prefix.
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

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);  // reading the mask means setting it; put it straight back
  ::umask(mask);
  return 0666 & ~mask;
}

std::string BackupName(const FilePlace& place) { return place.Name + ".bak"; }

bool SameFolder(const Folder& a, const Folder& b) {
  struct stat sa {};
  struct stat sb {};
  return ::fstat(FolderFd(a), &sa) == 0 && ::fstat(FolderFd(b), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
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

// A file root makes where it replaces none belongs to the folder's owner,
// as the files it replaces keep theirs: root playing in a player's folder
// leaves no file there that the player cannot change or remove.
bool OwnLikeFolder(int fd, const Folder& folder, mode_t mode) {
  if (::geteuid() != 0) return true;
  struct stat directory {};
  if (::fstat(FolderFd(folder), &directory) != 0) return false;
  if (directory.st_uid == 0) return true;
  return ::fchown(fd, directory.st_uid, directory.st_gid) == 0 && ::fchmod(fd, mode) == 0;
}

// Removes the new file of a failed replace, keeping the errno of the failure.
void Discard(int fd, const Folder& folder, const std::string& temporary) {
  const int saved = errno;
  if (fd >= 0) ::close(fd);
  ::unlinkat(FolderFd(folder), temporary.c_str(), 0);
  errno = saved;
}

// A new file beside `name` in `folder`, owned like `old` when that existed,
// else like the folder, and locked so that the start-up cleaning of another
// run leaves it alone while it is written. Gives the descriptor or -1.
int CreateBeside(const Folder& folder, const std::string& name, mode_t mode, const struct stat* old,
                 SaveFileIo& io, std::string& temporary) {
  const int fd = io.CreateTemporary(folder, TemporaryPrefix(name), mode, temporary);
  if (fd < 0) return -1;
  if (!(old != nullptr ? KeepOwner(fd, *old, mode) : OwnLikeFolder(fd, folder, mode))) {
    Discard(fd, folder, temporary);
    return -1;
  }
  LockNewFile(fd);  // a fresh file: nobody else can hold it
  return fd;
}

// Writes `bytes` to the new file, flushed to disk and closed, then renames it
// over `name`. `held`, when not null, gets a locked second descriptor of the
// new file, taken before it is closed. Gives 0 or the errno of the failed
// step, `atRename` set when that was the rename; nothing new is left behind.
int WriteNewFile(int fd, const Folder& folder, const std::string& temporary,
                 const std::string& name, std::string_view bytes, SaveFileIo& io, int* held,
                 bool& atRename) {
  bool ok = io.Write(fd, bytes) && io.Sync(fd);
  if (ok && held != nullptr) {
    *held = HoldNewLock(fd);
    ok = *held >= 0;
  }
  if (!ok) {
    const int code = FailureCode();
    Discard(fd, folder, temporary);
    return code;
  }
  ok = io.Close(fd);
  if (ok) {
    atRename = true;
    ok = io.Rename(folder, temporary, name);
  }
  if (ok) return 0;
  const int code = FailureCode();
  Discard(-1, folder, temporary);
  if (held != nullptr && *held >= 0) ::close(*held);
  return code;
}

std::optional<std::string> ReadSmallFile(const Folder& folder, const std::string& name) {
  const int fd = ::openat(FolderFd(folder), name.c_str(),
                          O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &status) != 0) {
    // errno tells why
  } else if (!S_ISREG(status.st_mode)) {
    errno = EINVAL;  // only a file's bytes are copied
  } else if (status.st_size > kMaxRestoreBytes) {
    errno = EFBIG;
  } else {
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
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return bytes;
}

// The six characters after a prefix, for the names of backup links.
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

// Makes the backup a second name of the file, which needs no read
// permission: linked under a new name beside the backup, then renamed over
// it, so an older backup is replaced whole or not at all.
bool LinkBackup(const FilePlace& place) {
  const std::string backup = BackupName(place);
  const std::string prefix = TemporaryPrefix(backup);
  const int folder = FolderFd(place.NameFolder);
  const auto seed = static_cast<unsigned>(::getpid()) * 7919u;
  for (int attempt = 0; attempt < kMaxBackupLinkTries; ++attempt) {
    const std::string temporary = prefix + NameSuffix(seed + static_cast<unsigned>(attempt));
    if (::linkat(FolderFd(place.TargetFolder), place.Target.c_str(), folder, temporary.c_str(),
                 0) != 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool renamed = ::renameat(folder, temporary.c_str(), folder, backup.c_str()) == 0;
    const int saved = errno;
    // A rename between two names of one file succeeds and leaves both.
    ::unlinkat(folder, temporary.c_str(), 0);
    errno = saved;
    return renamed;
  }
  errno = EEXIST;
  return false;
}

// Copies the old file into a new file renamed over the backup. A file the
// player may not read still gets its backup, as a second name: the new file
// arrives under a new inode, so the backup keeps the old bytes. Gives 0 or
// an errno; `linked` tells which way it went.
//
// The backup lies beside the name, which may be in another folder than the
// file its links lead to: there it is readable by the file's owner alone (and
// never a second name of the file), so no one reads it who could not read the
// file through that file's own folders.
int MakeBackup(const FilePlace& place, const struct stat& status, SaveFileIo& io, bool& linked) {
  const bool elsewhere = !SameFolder(place.NameFolder, place.TargetFolder);
  const std::optional<std::string> old = ReadSmallFile(place.TargetFolder, place.Target);
  if (!old) {
    if (errno != EACCES && errno != EPERM) return FailureCode();
    if (elsewhere) return EACCES;
    linked = LinkBackup(place);
    return linked ? 0 : FailureCode();
  }
  const std::string backup = BackupName(place);
  const mode_t mode = status.st_mode & (elsewhere ? S_IRWXU : 07777);
  std::string temporary;
  const int fd = CreateBeside(place.NameFolder, backup, mode, &status, io, temporary);
  if (fd < 0) return FailureCode();
  bool atRename = false;
  return WriteNewFile(fd, place.NameFolder, temporary, backup, *old, io, nullptr, atRename);
}

// Writes through a new file beside the target renamed over it, so the old
// file is either whole or replaced by the whole new one. Gives 0, or the
// errno of the failed step; `fallback` is set when no new file can take the
// target's name.
int WriteByRename(const FilePlace& place, const struct stat* old, mode_t mode,
                  std::string_view text, SaveFileIo& io, FileLock* lock, bool& fallback) {
  std::string temporary;
  const int fd = CreateBeside(place.TargetFolder, place.Target, mode, old, io, temporary);
  if (fd < 0) {
    const int code = FailureCode();
    fallback = NoNewFileHere(code);
    return code;
  }
  int held = -1;
  bool atRename = false;
  const int code = WriteNewFile(fd, place.TargetFolder, temporary, place.Target, text, io,
                                lock != nullptr ? &held : nullptr, atRename);
  if (code != 0) {
    // Renaming is the step a mount point or a sticky directory refuses.
    fallback = atRename && NoRenameOverIt(code);
    return code;
  }
  if (lock != nullptr) AdoptLock(*lock, held);
  ::fsync(FolderFd(place.TargetFolder));  // the rename is done; a failure here loses nothing
  return 0;
}

// Where no new file can take the target's name, or the target is no regular
// file (a pipe, the null device), the target itself is rewritten. A regular
// file is never emptied first: the new text goes over the old, ended by
// Ctrl-Z while the old is longer, and only then is the file cut to its new
// length. A kill in between leaves the new text followed by a tail no reader
// goes past. Should a step fail, the old bytes are put back.
int WriteInPlace(const FilePlace& place, bool existed, bool regular, std::string_view text,
                 SaveFileIo& io) {
  std::optional<std::string> old;
  if (regular) old = ReadSmallFile(place.TargetFolder, place.Target);
  const int fd = io.OpenInPlace(place.TargetFolder, place.Target);
  if (fd < 0) return FailureCode();
  bool ok = existed || OwnLikeFolder(fd, place.TargetFolder, NewFileMode());
  if (ok && (regular || !existed)) {
    struct stat status {};
    const off_t oldLength = ::fstat(fd, &status) == 0 ? status.st_size : 0;
    const auto newLength = static_cast<off_t>(text.size());
    std::string bytes(text);
    if (oldLength > newLength) bytes += kCtrlZ;
    ok = io.Write(fd, bytes) && io.Sync(fd) && io.Truncate(fd, newLength) && io.Sync(fd);
  } else if (ok) {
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
    ::unlinkat(FolderFd(place.TargetFolder), place.Target.c_str(), 0);
  } else if (old) {
    const int restore = ::openat(FolderFd(place.TargetFolder), place.Target.c_str(),
                                 O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (restore >= 0) {
      SystemSaveFileIo system;
      if (system.Write(restore, *old) && system.Truncate(restore, static_cast<off_t>(old->size())))
        ::fsync(restore);
      ::close(restore);
    }
  }
  errno = code;
  return code;
}

bool Fail(ReplaceResult& result, ReplaceFailure failure, int code) {
  result.Failure = failure;
  result.ErrorNumber = code != 0 ? code : EIO;
  return false;
}

// Whether a new file can be made beside `name` in `folder`: one is made and removed.
int ProbeNewFile(const Folder& folder, const std::string& name, SaveFileIo& io) {
  std::string temporary;
  const int fd = CreateBeside(folder, name, 0600, nullptr, io, temporary);
  if (fd < 0) return FailureCode();
  Discard(fd, folder, temporary);
  return 0;
}

// Whether the target opens for writing; opening changes nothing in it, and
// a pipe with nobody at its other end fails at once.
int ProbeWrite(const FilePlace& place) {
  const int fd = ::openat(FolderFd(place.TargetFolder), place.Target.c_str(),
                          O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FailureCode();
  ::close(fd);
  return 0;
}

// The mount `name` in `folder` lies on ("" for the folder itself), where the
// system tells it (Linux); 0 if unknown. A file bind-mounted from the same
// file system has its directory's device, and only the mount tells that no
// rename can replace it.
std::uint64_t MountOf(const Folder& folder, const std::string& name) {
#ifdef STATX_MNT_ID
  struct statx status {};
  const int flags = name.empty() ? AT_EMPTY_PATH : AT_SYMLINK_NOFOLLOW;
  if (::statx(FolderFd(folder), name.c_str(), flags, STATX_MNT_ID, &status) == 0 &&
      (status.stx_mask & STATX_MNT_ID) != 0) {
    return status.stx_mnt_id;
  }
#else
  (void)folder;
  (void)name;
#endif
  return 0;
}

// Whether the target is a mount point of its own, so it cannot be replaced.
bool MountedOver(const FilePlace& place, const struct stat& status,
                 const struct stat& directoryStatus) {
  if (directoryStatus.st_dev != status.st_dev) return true;
  const std::uint64_t fileMount = MountOf(place.TargetFolder, place.Target);
  const std::uint64_t directoryMount = MountOf(place.TargetFolder, "");
  return fileMount != 0 && directoryMount != 0 && fileMount != directoryMount;
}

ReplacePlan Planned(ReplaceMethod method, ReplaceFailure failure, int code) {
  return ReplacePlan{method, failure, code};
}

// Whether what stands in the target's place may only be replaced, never
// written into: a link; and beside the save file anything but a file of its
// own: a pipe, a device, or a file with a second name elsewhere (a hard
// link), which would take the text too.
bool MustBeReplaced(const FilePlace& place, const struct stat& status) {
  if (S_ISLNK(status.st_mode)) return true;
  return place.Beside && (!S_ISREG(status.st_mode) || status.st_nlink > 1);
}

// What stands in the target's place, links not followed. False with errno.
bool LookAtTarget(const FilePlace& place, struct stat& status, bool& existed) {
  existed = ::fstatat(FolderFd(place.TargetFolder), place.Target.c_str(), &status,
                      AT_SYMLINK_NOFOLLOW) == 0;
  return existed || errno == ENOENT;
}

}  // namespace

bool ReplaceFile(const FilePlace& place, std::string_view text, const ReplaceOptions& options,
                 SaveFileIo& io, ReplaceResult& result) {
  result = ReplaceResult{};
  if (options.SaveFile != nullptr && IsFileOrBackup(place, *options.SaveFile))
    return Fail(result, ReplaceFailure::IsTheSaveFile, EINVAL);
  struct stat status {};
  bool existed = false;
  if (!LookAtTarget(place, status, existed))
    return Fail(result, ReplaceFailure::Write, FailureCode());
  if (existed && S_ISDIR(status.st_mode)) return Fail(result, ReplaceFailure::Write, EISDIR);
  const bool regular = existed && S_ISREG(status.st_mode);
  // A link where the save file's links ended at start, or anything but a
  // file of its own where a file kept beside it is, is replaced, never
  // written through.
  const bool replaced = existed && MustBeReplaced(place, status);
  const mode_t mode = regular ? status.st_mode & 07777 : NewFileMode();
  bool linked = false;
  if (options.KeepBackup && regular) {
    // The old file is never replaced without its copy, and a copy that would
    // take the file's own place is no copy.
    if (BackupName(place) == place.Target && SameFolder(place.NameFolder, place.TargetFolder))
      return Fail(result, ReplaceFailure::BackupIsTheFile, EINVAL);
    const int code = MakeBackup(place, status, io, linked);
    if (code != 0) return Fail(result, ReplaceFailure::Backup, code);
  }
  // A pipe or the null device is written into: renaming a file over it would
  // put a regular file in its place, and copying out of it might never end.
  bool fallback = existed && !regular && !replaced;
  int code = 0;
  if (!fallback) {
    code =
        WriteByRename(place, regular ? &status : nullptr, mode, text, io, options.Lock, fallback);
  }
  const int reason = code;
  // Written in place, the file would change its linked backup along with it;
  // and what is replaced is never written into.
  if (fallback && (linked || replaced)) return Fail(result, ReplaceFailure::Write, code);
  if (fallback) code = WriteInPlace(place, existed, regular, text, io);
  if (code != 0) return Fail(result, ReplaceFailure::Write, code);
  result.InPlace = fallback && (regular || !existed);
  if (result.InPlace) result.InPlaceReason = reason;
  return true;
}

ReplacePlan PlanReplace(const FilePlace& place, bool keepBackup, SaveFileIo& io) {
  struct stat status {};
  bool existed = false;
  if (!LookAtTarget(place, status, existed)) {
    return Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, FailureCode());
  }
  if (existed && S_ISDIR(status.st_mode)) {
    return Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, EISDIR);
  }
  const bool replaced = existed && MustBeReplaced(place, status);
  if (existed && !S_ISREG(status.st_mode) && !replaced) {
    const int code = ProbeWrite(place);
    return code == 0 ? ReplacePlan{}
                     : Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, code);
  }
  if (replaced) existed = false;  // a new file takes the name
  bool unreadable = false;
  if (keepBackup && existed) {
    const std::string backup = BackupName(place);
    if (backup == place.Target && SameFolder(place.NameFolder, place.TargetFolder)) {
      return Planned(ReplaceMethod::Impossible, ReplaceFailure::BackupIsTheFile, EINVAL);
    }
    struct stat kept {};
    const bool found =
        ::fstatat(FolderFd(place.NameFolder), backup.c_str(), &kept, AT_SYMLINK_NOFOLLOW) == 0;
    if (found && S_ISDIR(kept.st_mode)) {
      return Planned(ReplaceMethod::Impossible, ReplaceFailure::Backup, EISDIR);
    }
    // The new file is made under a short name: only the backup's own name
    // tells whether ".bak" still fits.
    if (!found && errno == ENAMETOOLONG) {
      return Planned(ReplaceMethod::Impossible, ReplaceFailure::Backup, ENAMETOOLONG);
    }
    const int code = ProbeNewFile(place.NameFolder, backup, io);
    if (code != 0) return Planned(ReplaceMethod::Impossible, ReplaceFailure::Backup, code);
    unreadable = ::faccessat(FolderFd(place.TargetFolder), place.Target.c_str(), R_OK, 0) != 0;
    // Only a copy goes to another folder than the file's (MakeBackup).
    if (unreadable && !SameFolder(place.NameFolder, place.TargetFolder)) {
      return Planned(ReplaceMethod::Impossible, ReplaceFailure::Backup, EACCES);
    }
  }
  int reason = ProbeNewFile(place.TargetFolder, place.Target, io);
  if (reason != 0 && !NoNewFileHere(reason)) {
    return Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, reason);
  }
  struct stat directory {};
  if (reason == 0 && existed && ::fstat(FolderFd(place.TargetFolder), &directory) == 0) {
    const uid_t me = ::geteuid();
    if (MountedOver(place, status, directory)) {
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
  const int code = ProbeWrite(place);
  if (code != 0) return Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, code);
  return Planned(ReplaceMethod::InPlace, ReplaceFailure::None, reason);
}

bool RemoveBeside(const FilePlace& place, const FilePlace& saveFile, ReplaceResult& result) {
  result = ReplaceResult{};
  if (IsFileOrBackup(place, saveFile)) return Fail(result, ReplaceFailure::IsTheSaveFile, EINVAL);
  // unlinkat removes a link itself, never what it leads to.
  if (::unlinkat(FolderFd(place.TargetFolder), place.Target.c_str(), 0) == 0 || errno == ENOENT)
    return true;
  return Fail(result, ReplaceFailure::Write, FailureCode());
}

bool RemoveIfEmpty(const FilePlace& place) {
  struct stat status {};
  const int folder = FolderFd(place.TargetFolder);
  if (::fstatat(folder, place.Target.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISREG(status.st_mode) || status.st_size != 0) return false;
  return ::unlinkat(folder, place.Target.c_str(), 0) == 0;
}

bool CreateIfMissing(const FilePlace& place, int& errorNumber) {
  struct stat status {};
  bool existed = false;
  if (!LookAtTarget(place, status, existed)) {
    errorNumber = FailureCode();
    return false;
  }
  if (existed) {
    if (!S_ISDIR(status.st_mode)) return true;
    errorNumber = EISDIR;
    return false;
  }
  // No O_TRUNC: should the file appear meanwhile, its contents stay.
  const mode_t mode = NewFileMode();
  const int fd =
      ::openat(FolderFd(place.TargetFolder), place.Target.c_str(),
               O_WRONLY | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    errorNumber = FailureCode();
    return false;
  }
  struct stat made {};
  // Made here just now, and so given to the folder's owner.
  const bool fresh = ::fstat(fd, &made) == 0 && S_ISREG(made.st_mode) && made.st_size == 0;
  const bool owned = !fresh || OwnLikeFolder(fd, place.TargetFolder, mode);
  if (::close(fd) != 0 || !owned) {
    errorNumber = FailureCode();
    return false;
  }
  return true;
}

int RemoveStaleTemporaries(const FilePlace& place) {
  int removed = 0;
  // Root's new files in another user's folder are that user's.
  const auto madeHere = [](const Folder& folder, uid_t owner) {
    if (owner == ::geteuid()) return true;
    struct stat directory {};
    return ::geteuid() == 0 && ::fstat(FolderFd(folder), &directory) == 0 &&
           directory.st_uid == owner;
  };
  const std::pair<const Folder*, std::string> names[] = {{&place.TargetFolder, place.Target},
                                                         {&place.NameFolder, BackupName(place)}};
  for (const auto& [folder, name] : names) {
    const std::string prefix = TemporaryPrefix(name);
    const int listing = ::openat(FolderFd(*folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) continue;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
      ::close(listing);
      continue;
    }
    while (const dirent* entry = ::readdir(entries)) {
      const std::string_view found(entry->d_name);
      if (found.size() != prefix.size() + kRandomLength || found.substr(0, prefix.size()) != prefix)
        continue;
      const std::string stale(found);
      const int fd = ::openat(FolderFd(*folder), stale.c_str(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (fd < 0) continue;
      struct stat status {};
      // Only this user's own regular files, and none that a run is writing.
      if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
          madeHere(*folder, status.st_uid) && NobodyHoldsLock(fd) &&
          ::unlinkat(FolderFd(*folder), stale.c_str(), 0) == 0) {
        ++removed;
      }
      ::close(fd);
    }
    ::closedir(entries);
  }
  return removed;
}

}  // namespace bw
