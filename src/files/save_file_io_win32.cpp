#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>

#include "files/file_identity_win32.h"
#include "files/file_lock_win32.h"
#include "files/file_names.h"
#include "files/save_file_io.h"

namespace bw {
namespace {

// Lock attempts when the file keeps being replaced under its name.
constexpr int kLockTries = 20;
// The lock is one byte far beyond any end of file: Windows locks keep other
// handles from reading and writing the bytes they cover, and this one
// covers none a reader wants.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;
constexpr DWORD kLockOffsetLow = 0xFFFFFFFE;
// Names tried for a new temporary file, should some be taken.
constexpr int kTemporaryTries = 100;
// Bytes handed to one WriteFile call.
constexpr std::size_t kLargestWrite = 1 << 20;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// A descriptor over the handle, which it then owns; -1 (the handle closed)
// when the runtime has no descriptor left.
int DescriptorOf(HANDLE handle) {
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
  }
  return fd;
}

std::wstring RandomSuffix(std::mt19937& random) {
  constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kLetters) - 2);
  std::wstring suffix;
  for (int i = 0; i < 6; ++i) suffix += kLetters[pick(random)];
  return suffix;
}

}  // namespace

int SystemSaveFileIo::CreateTemporary(const Folder& folder, std::string_view prefix,
                                      mode_t /*mode*/, std::string& created) {
  std::random_device seed;
  std::mt19937 random(seed());
  const std::wstring start = (folder.Path / PathOf(prefix)).wstring();
  for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
    const std::wstring suffix = RandomSuffix(random);
    const std::wstring name = start + suffix;
    // CREATE_NEW never opens what is there, a planted link included.
    const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return -1;
    }
    const int fd = DescriptorOf(handle);
    if (fd < 0) {
      DeleteFileW(name.c_str());
      return -1;
    }
    created = std::string(prefix) + TextOfPath(std::filesystem::path(suffix));
    return fd;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return -1;
}

int SystemSaveFileIo::OpenInPlace(const Folder& folder, const std::string& name) {
  const std::filesystem::path file = folder.Path / PathOf(name);
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  return DescriptorOf(handle);
}

bool SystemSaveFileIo::Write(int fd, std::string_view bytes) {
  const HANDLE handle = HandleOf(fd);
  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min(bytes.size(), kLargestWrite));
    DWORD written = 0;
    if (WriteFile(handle, bytes.data(), chunk, &written, nullptr) == FALSE) return false;
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

bool SystemSaveFileIo::Truncate(int fd, off_t length) {
  const HANDLE handle = HandleOf(fd);
  LARGE_INTEGER here{};
  LARGE_INTEGER end{};
  end.QuadPart = length;
  // The end of a file is where its pointer is: moved there and back.
  if (SetFilePointerEx(handle, LARGE_INTEGER{}, &here, FILE_CURRENT) == FALSE ||
      SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) == FALSE)
    return false;
  const bool cut = SetEndOfFile(handle) != FALSE;
  const DWORD code = GetLastError();
  SetFilePointerEx(handle, here, nullptr, FILE_BEGIN);
  SetLastError(code);
  return cut;
}

bool SystemSaveFileIo::Sync(int fd) {
  // A device or a pipe has nothing to flush to a disk.
  return FlushFileBuffers(HandleOf(fd)) != FALSE || GetLastError() == ERROR_INVALID_HANDLE ||
         GetLastError() == ERROR_INVALID_FUNCTION;
}

bool SystemSaveFileIo::Close(int fd) {
  if (_close(fd) == 0) return true;
  SetLastError(static_cast<DWORD>(_doserrno != 0 ? _doserrno : ERROR_INVALID_HANDLE));
  return false;
}

// An existing file is replaced by ReplaceFileW, which keeps its attributes and
// security; where that cannot work (the file system lacks it, or it was
// missing), MoveFileExW renames, written through to the disk.
bool SystemSaveFileIo::Rename(const Folder& folder, const std::string& fromName,
                              const std::string& toName) {
  const std::filesystem::path from = folder.Path / PathOf(fromName);
  const std::filesystem::path to = folder.Path / PathOf(toName);
  if (GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES &&
      ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                   REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                   nullptr) != FALSE) {
    return true;
  }
  return MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

namespace {

bool LockHandle(HANDLE handle) {
  OVERLAPPED at{};
  at.Offset = kLockOffsetLow;
  at.OffsetHigh = kLockOffsetHigh;
  return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) !=
         FALSE;
}

void UnlockHandle(HANDLE handle) {
  OVERLAPPED at{};
  at.Offset = kLockOffsetLow;
  at.OffsetHigh = kLockOffsetHigh;
  UnlockFileEx(handle, 0, 1, 0, &at);
}

bool IsLockConflict(DWORD code) {
  return code == ERROR_LOCK_VIOLATION || code == ERROR_SHARING_VIOLATION;
}

// The lock on `handle` as the lock of the run, or why not; the handle is
// the lock's or closed.
LockOutcome Locked(HANDLE handle, FileLock& lock) {
  if (!LockHandle(handle)) {
    const DWORD code = GetLastError();
    CloseHandle(handle);
    return IsLockConflict(code) ? LockOutcome::InUse : LockOutcome::NotLockable;
  }
  const int fd = DescriptorOf(handle);
  if (fd < 0) return LockOutcome::NotLockable;
  ReleaseLock(lock);
  lock.Fd = fd;
  return LockOutcome::Locked;
}

}  // namespace

// Windows renames no file over one that is open, so the lock cannot sit on
// the save file itself: it sits on "<name>.lock" beside it, a hidden file
// that the system removes when the last program holding it ends, however it
// ends. Only who may write the save file takes it: the file is opened for
// writing first. In a folder that takes no new file there is no room for
// that file, and there the save file is written in place, never renamed
// over: the lock sits on the save file itself. A run that makes the lock
// file checks that no run holds that one.
LockOutcome LockFile(const FilePlace& place, FileLock& lock) {
  const std::filesystem::path file = place.TargetFolder.Path / PathOf(place.Target);
  const HANDLE writable = CreateFileW(file.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (writable == INVALID_HANDLE_VALUE) return LockOutcome::NotLockable;
  if (GetFileType(writable) != FILE_TYPE_DISK) {
    CloseHandle(writable);
    return LockOutcome::NotLockable;  // a device is no one game's file
  }
  const std::filesystem::path name = place.NameFolder.Path / PathOf(place.Name + ".lock");
  const HANDLE handle =
      CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                  FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (IsLockConflict(code)) {
      CloseHandle(writable);
      return LockOutcome::InUse;
    }
    if (code != ERROR_ACCESS_DENIED && code != ERROR_WRITE_PROTECT) {
      CloseHandle(writable);
      return LockOutcome::NotLockable;
    }
    return Locked(writable, lock);
  }
  const bool fileFree = LockHandle(writable);
  const DWORD fileCode = GetLastError();
  if (fileFree) UnlockHandle(writable);
  CloseHandle(writable);
  if (!fileFree) {
    CloseHandle(handle);
    return IsLockConflict(fileCode) ? LockOutcome::InUse : LockOutcome::NotLockable;
  }
  return Locked(handle, lock);
}

bool LockIsOnTheFile(const FileLock& lock, const std::filesystem::path& file) {
  if (lock.Fd < 0) return false;
  BY_HANDLE_FILE_INFORMATION held{};
  BY_HANDLE_FILE_INFORMATION named{};
  return GetFileInformationByHandle(HandleOf(lock.Fd), &held) != FALSE &&
         IdentityOf(file, named) && SameIdentity(held, named);
}

LockOutcome LockFile(const std::filesystem::path& file, FileLock& lock) {
  FilePlace place;
  int errorNumber = 0;
  if (!ResolvePlace(file, place, errorNumber)) return LockOutcome::NotLockable;
  return LockFile(place, lock);
}

// The lock file stays while the save file is replaced; a lock on a new
// file is never needed here, and HoldNewLock is not called on Windows.
int HoldNewLock(int fd) {
  HANDLE held = nullptr;
  const HANDLE process = GetCurrentProcess();
  if (DuplicateHandle(process, HandleOf(fd), process, &held, 0, FALSE, DUPLICATE_SAME_ACCESS) ==
      FALSE)
    return -1;
  if (!LockHandle(held)) {
    const DWORD code = GetLastError();
    CloseHandle(held);
    SetLastError(code);
    return -1;
  }
  return DescriptorOf(held);
}

void AdoptLock(FileLock& lock, int held) {
  ReleaseLock(lock);
  lock.Fd = held;
}

void ReleaseLock(FileLock& lock) {
  if (lock.Fd >= 0) _close(lock.Fd);  // closing the handle drops its lock
  lock.Fd = -1;
}

bool LockNewFile(int fd) { return LockHandle(HandleOf(fd)); }

bool NobodyHoldsLock(int fd) {
  const HANDLE handle = HandleOf(fd);
  if (!LockHandle(handle)) return false;
  UnlockHandle(handle);
  return true;
}

}  // namespace bw
