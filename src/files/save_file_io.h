#pragma once
// The file steps of replacing a file (the save file), behind an interface so that a
// test can make any one of them fail and check that the old file survives, and
// the advisory lock that keeps a second program off a save file in use.
// Every failing step returns false (or -1) with the system's error set (errno;
// on Windows the thread's last error), as LastSystemError reads it.
#include <sys/types.h>
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace bw {

struct SaveFileIo {
  virtual ~SaveFileIo() = default;
  // Creates a new file in `directory`, its name `prefix` and six random
  // characters, never through a link, with permission bits `mode`. Gives its
  // descriptor and sets `created`, or -1.
  virtual int CreateTemporary(const std::filesystem::path& directory, std::string_view prefix,
                              mode_t mode, std::filesystem::path& created) = 0;
  // Opens `file` for writing from its start without emptying it (created if
  // missing), or -1.
  virtual int OpenInPlace(const std::filesystem::path& file) = 0;
  // Writes all of `bytes` at the current offset.
  virtual bool Write(int fd, std::string_view bytes) = 0;
  // Cuts the file (or lengthens it) to `length` bytes.
  virtual bool Truncate(int fd, off_t length) = 0;
  virtual bool Sync(int fd) = 0;
  // Releases the descriptor even when it reports a failure.
  virtual bool Close(int fd) = 0;
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
};

// The file steps done by the operating system: on POSIX systems; on Windows
// descriptors of the C runtime over file handles that let the file be renamed
// and replaced while open, the rename replacing the old file and on the disk
// when it returns, and `mode` unused (new files get the rights of their
// directory). Each platform's file defines it.
struct SystemSaveFileIo : SaveFileIo {
  int CreateTemporary(const std::filesystem::path& directory, std::string_view prefix, mode_t mode,
                      std::filesystem::path& created) override;
  int OpenInPlace(const std::filesystem::path& file) override;
  bool Write(int fd, std::string_view bytes) override;
  bool Truncate(int fd, off_t length) override;
  bool Sync(int fd) override;
  bool Close(int fd) override;
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
};

// An advisory lock on one file, held until released or the process ends
// (the system drops it then, even after kill -9).
struct FileLock {
  int Fd = -1;  // the open file the lock is held on; -1: none
};

enum class LockOutcome {
  Locked,
  InUse,        // another process holds the lock
  NotLockable,  // no regular file, or one that cannot be opened or locked here:
                // the run goes on unguarded
};

// Takes the lock on `file` (links followed) without waiting. (On Windows,
// which renames no file over an open one, the lock sits on a hidden
// "<name>.lock" beside it that goes when the program ends, and stays put
// while the file is replaced.) A file replaced
// under its name while the lock was being taken is locked again, so the lock
// always sits on the file the name shows.
LockOutcome LockFile(const std::filesystem::path& file, FileLock& lock);
// A second descriptor of the new file `fd`, locked, to become the lock once
// the new file has replaced the locked one under its name; -1 on failure.
int HoldNewLock(int fd);
// Makes `held` (from HoldNewLock) the lock, releasing the old file's. Called
// only after the rename, so the name is never without a locked file.
void AdoptLock(FileLock& lock, int held);
void ReleaseLock(FileLock& lock);

// True when `fd` can be locked at once, i.e. no other open file holds a lock
// on it; the lock taken to find out is released again.
bool NobodyHoldsLock(int fd);

}  // namespace bw
