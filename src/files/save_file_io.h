#pragma once
// The file steps of replacing a file (the save file), behind an interface so that a
// test can make any one of them fail and check that the old file survives, and
// the advisory lock that keeps a second program off a save file in use.
// Every failing step returns false (or -1) with the system's error set (errno;
// on Windows the thread's last error), as LastSystemError reads it.
#include <sys/types.h>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/file_place.h"

namespace bw {

struct SaveFileIo {
  virtual ~SaveFileIo() = default;
  // Creates a new file in `folder`, its name `prefix` and six random
  // characters, never through a link, with permission bits `mode`. Gives its
  // descriptor and sets `created` to its name there, or -1.
  virtual int CreateTemporary(const Folder& folder, std::string_view prefix, mode_t mode,
                              std::string& created) = 0;
  // Opens `name` in `folder` for writing from its start without emptying it
  // (created if missing), never through a link, or -1.
  virtual int OpenInPlace(const Folder& folder, const std::string& name) = 0;
  // Writes all of `bytes` at the current offset.
  virtual bool Write(int fd, std::string_view bytes) = 0;
  // Cuts the file (or lengthens it) to `length` bytes.
  virtual bool Truncate(int fd, off_t length) = 0;
  virtual bool Sync(int fd) = 0;
  // Releases the descriptor even when it reports a failure.
  virtual bool Close(int fd) = 0;
  // Renames `from` over `to`, both in `folder`.
  virtual bool Rename(const Folder& folder, const std::string& from, const std::string& to) = 0;
};

// The file steps done by the operating system: on POSIX systems; on Windows
// descriptors of the C runtime over file handles that let the file be renamed
// and replaced while open, the rename replacing the old file and on the disk
// when it returns, and `mode` unused (new files get the rights of their
// directory). Each platform's file defines it.
struct SystemSaveFileIo : SaveFileIo {
  int CreateTemporary(const Folder& folder, std::string_view prefix, mode_t mode,
                      std::string& created) override;
  int OpenInPlace(const Folder& folder, const std::string& name) override;
  bool Write(int fd, std::string_view bytes) override;
  bool Truncate(int fd, off_t length) override;
  bool Sync(int fd) override;
  bool Close(int fd) override;
  bool Rename(const Folder& folder, const std::string& from, const std::string& to) override;
};

// An advisory lock on one file, held until released or the process ends
// (the system drops it then, even after kill -9).
struct FileLock {
  int Fd = -1;     // the open file the lock is held on; -1: none
  int Reason = 0;  // for NoLocks: the system's error number of the refusal
};

enum class LockOutcome {
  Locked,
  InUse,        // another process holds the lock
  NotLockable,  // no regular file, or one that cannot be opened for writing:
                // the run goes on unguarded, as its saves fail anyway
  // A file this user writes, which cannot be locked all the same: the run
  // goes on unguarded, and says so.
  ReaderHolds,  // someone who reads the file holds a lock for reading on it
  NoLocks,      // the file system refuses the lock (Reason tells why)
};

// Takes the lock on the file `place` names without waiting. Only who may
// write the file can take it: a reader alone neither holds it nor keeps it
// from the file's owner. (On Windows, which renames no file over an open
// one, the lock sits on a hidden "<name>.lock" beside the name that goes
// when the program ends, and stays put while the file is replaced.) A file
// replaced under its name while the lock was being taken is locked again,
// so the lock always sits on the file the name shows.
LockOutcome LockFile(const FilePlace& place, FileLock& lock);
// The same for a name found at this moment (links followed).
LockOutcome LockFile(const std::filesystem::path& file, FileLock& lock);
// A second descriptor of the new file `fd`, locked, to become the lock once
// the new file has replaced the locked one under its name; -1 on failure.
int HoldNewLock(int fd);
// Makes `held` (from HoldNewLock) the lock, releasing the old file's. Called
// only after the rename, so the name is never without a locked file.
void AdoptLock(FileLock& lock, int held);
void ReleaseLock(FileLock& lock);

// Locks the new file `fd`, opened for writing, as a run writing it does.
bool LockNewFile(int fd);
// True when no open file holds a lock on `fd`'s file; nothing is taken.
bool NobodyHoldsLock(int fd);

}  // namespace bw
