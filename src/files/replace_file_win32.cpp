#include <windows.h>
// <windows.h> names its own ReplaceFile, a macro that would rename ours.
#undef ReplaceFile

#include <optional>
#include <string>

#include "files/file_access.h"
#include "files/file_lock_win32.h"
#include "files/file_names.h"
#include "files/replace_file.h"
#include "files/system_error.h"

namespace bw {
namespace {

// The random part SystemSaveFileIo puts after the prefix.
constexpr std::size_t kRandomLength = 6;
// The old file is held in memory for the in-place write; a save file never
// comes near this size.
constexpr LONGLONG kMaxRestoreBytes = LONGLONG{16} << 20;
// Ends the text for every reader of the file (a DOS text file's end mark).
constexpr char kCtrlZ = '\x1a';

// Errors that mean "this directory takes no new file".
bool NoNewFileHere(int code) { return code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT; }

std::filesystem::path PathIn(const Folder& folder, const std::string& name) {
  return folder.Path / PathOf(name);
}

struct Entry {
  bool Exists = false;
  bool Directory = false;
  bool ReadOnly = false;
};

// What stands under a name; false (with the error) when that cannot be told.
bool Look(const std::filesystem::path& file, Entry& entry) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    entry = Entry{};
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
  }
  entry.Exists = true;
  entry.Directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  entry.ReadOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  return true;
}

int CreateBeside(const Folder& folder, const std::string& name, SaveFileIo& io,
                 std::string& temporary) {
  return io.CreateTemporary(folder, TemporaryPrefix(name), 0, temporary);
}

// Writes `bytes` to the new file, flushed to disk and closed, then renames it
// over `name`. Gives 0 or the error of the failed step; nothing new is left
// behind. (The lock sits on a file of its own here and need not move.)
int WriteNewFile(int fd, const Folder& folder, const std::string& temporary,
                 const std::string& name, std::string_view bytes, SaveFileIo& io) {
  const bool ok = io.Write(fd, bytes) && io.Sync(fd);
  int code = ok ? 0 : LastSystemError();
  if (!io.Close(fd) && code == 0) code = LastSystemError();
  if (code == 0 && !io.Rename(folder, temporary, name)) code = LastSystemError();
  if (code == 0) return 0;
  DeleteFileW(PathIn(folder, temporary).c_str());
  return code;
}

// The old file's bytes copied to a new file beside "<name>.bak" and renamed
// over it, so an older backup stays until the new one is complete.
int MakeBackup(const FilePlace& place, SaveFileIo& io) {
  const std::string backup = place.Name + ".bak";
  std::string temporary;
  const int fd = CreateBeside(place.NameFolder, backup, io, temporary);
  if (fd < 0) return LastSystemError();
  io.Close(fd);
  const std::filesystem::path made = PathIn(place.NameFolder, temporary);
  // The copy goes over the new, empty file: a planted name is never followed.
  if (CopyFileW(PathIn(place.TargetFolder, place.Target).c_str(), made.c_str(), FALSE) == FALSE ||
      !io.Rename(place.NameFolder, temporary, backup)) {
    const int code = LastSystemError();
    DeleteFileW(made.c_str());
    return code;
  }
  return 0;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file) {
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::string> bytes;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(handle, &size) != FALSE && size.QuadPart <= kMaxRestoreBytes) {
    bytes.emplace(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    if (ReadFile(handle, bytes->data(), static_cast<DWORD>(bytes->size()), &got, nullptr) ==
            FALSE ||
        got != bytes->size())
      bytes.reset();
  }
  CloseHandle(handle);
  return bytes;
}

// Where no new file can take the file's name, the file itself is rewritten,
// never emptied first: the new text goes over the old, ended by Ctrl-Z while
// the old is longer, and only then is the file cut to its new length.
// Should a step fail, the old bytes are put back.
int WriteInPlace(const FilePlace& place, bool existed, std::string_view text, SaveFileIo& io) {
  const std::filesystem::path file = PathIn(place.TargetFolder, place.Target);
  std::optional<std::string> old;
  if (existed) old = ReadSmallFile(file);
  const int fd = io.OpenInPlace(place.TargetFolder, place.Target);
  if (fd < 0) return LastSystemError();
  std::string bytes(text);
  if (old && old->size() > text.size()) bytes += kCtrlZ;
  bool ok = io.Write(fd, bytes) && io.Sync(fd) &&
            io.Truncate(fd, static_cast<off_t>(text.size())) && io.Sync(fd);
  int code = ok ? 0 : LastSystemError();
  if (!io.Close(fd) && code == 0) code = LastSystemError();
  if (code == 0) return 0;
  if (!existed) {
    DeleteFileW(file.c_str());
  } else if (old) {
    SystemSaveFileIo system;
    const int restore = system.OpenInPlace(place.TargetFolder, place.Target);
    if (restore >= 0) {
      if (system.Write(restore, *old)) system.Truncate(restore, static_cast<off_t>(old->size()));
      system.Sync(restore);
      system.Close(restore);
    }
  }
  return code;
}

bool Fail(ReplaceResult& result, ReplaceFailure failure, int code) {
  result.Failure = failure;
  result.ErrorNumber = code != 0 ? code : static_cast<int>(ERROR_GEN_FAILURE);
  return false;
}

// Whether a new file can be made beside `name`: one is made and removed.
int ProbeNewFile(const Folder& folder, const std::string& name, SaveFileIo& io) {
  std::string temporary;
  const int fd = CreateBeside(folder, name, io, temporary);
  if (fd < 0) return LastSystemError();
  io.Close(fd);
  DeleteFileW(PathIn(folder, temporary).c_str());
  return 0;
}

// Whether `file` opens for writing; opening changes nothing in it.
int ProbeWrite(const std::filesystem::path& file) {
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastSystemError();
  CloseHandle(handle);
  return 0;
}

ReplacePlan Planned(ReplaceMethod method, ReplaceFailure failure, int code) {
  return ReplacePlan{method, failure, code};
}

}  // namespace

// Windows has no symbolic links in the way of a save file's name that matter
// here, and no owners to keep: the name itself is replaced.
bool ReplaceFile(const FilePlace& place, std::string_view text, const ReplaceOptions& options,
                 SaveFileIo& io, ReplaceResult& result) {
  result = ReplaceResult{};
  if (options.SaveFile != nullptr && IsFileOrBackup(place, *options.SaveFile))
    return Fail(result, ReplaceFailure::IsTheSaveFile, ERROR_INVALID_PARAMETER);
  const std::filesystem::path file = PathIn(place.TargetFolder, place.Target);
  Entry entry;
  if (!Look(file, entry)) return Fail(result, ReplaceFailure::Write, LastSystemError());
  // What Windows itself says to writing a directory as a file.
  if (entry.Directory) return Fail(result, ReplaceFailure::Write, ERROR_ACCESS_DENIED);
  // The player marked the file read-only: it is neither replaced nor written
  // (Windows refuses the rename over it; Wine would not).
  if (entry.ReadOnly) return Fail(result, ReplaceFailure::Write, ERROR_ACCESS_DENIED);
  if (options.KeepBackup && entry.Exists) {
    if (const int code = MakeBackup(place, io); code != 0)
      return Fail(result, ReplaceFailure::Backup, code);
  }
  // The lock held on the file itself was taken where the folder took no
  // new file; the file stays where it is even should the folder take one now.
  const bool lockedInPlace = options.Lock != nullptr && LockIsOnTheFile(*options.Lock, file);
  std::string temporary;
  const int fd = lockedInPlace ? -1 : CreateBeside(place.TargetFolder, place.Target, io, temporary);
  if (fd < 0) {
    const int code = lockedInPlace ? static_cast<int>(ERROR_ACCESS_DENIED) : LastSystemError();
    if (!NoNewFileHere(code)) return Fail(result, ReplaceFailure::Write, code);
    if (const int inPlace = WriteInPlace(place, entry.Exists, text, io); inPlace != 0)
      return Fail(result, ReplaceFailure::Write, inPlace);
    result.InPlace = true;
    result.InPlaceReason = code;
    return true;
  }
  if (const int code = WriteNewFile(fd, place.TargetFolder, temporary, place.Target, text, io);
      code != 0)
    return Fail(result, ReplaceFailure::Write, code);
  return true;
}

ReplacePlan PlanReplace(const FilePlace& place, bool keepBackup, SaveFileIo& io) {
  const std::filesystem::path file = PathIn(place.TargetFolder, place.Target);
  Entry entry;
  if (!Look(file, entry))
    return Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, LastSystemError());
  if (entry.Directory)
    return Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, ERROR_ACCESS_DENIED);
  // A read-only file refuses the rename over it as well as writing into it.
  if (entry.ReadOnly)
    return Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, ERROR_ACCESS_DENIED);
  if (keepBackup && entry.Exists) {
    const std::string backup = place.Name + ".bak";
    Entry kept;
    if (Look(PathIn(place.NameFolder, backup), kept) && kept.Directory)
      return Planned(ReplaceMethod::Impossible, ReplaceFailure::Backup, ERROR_ACCESS_DENIED);
    if (const int code = ProbeNewFile(place.NameFolder, backup, io); code != 0)
      return Planned(ReplaceMethod::Impossible, ReplaceFailure::Backup, code);
  }
  const int reason = ProbeNewFile(place.TargetFolder, place.Target, io);
  if (reason == 0) return ReplacePlan{};
  if (!NoNewFileHere(reason) || !entry.Exists)
    return Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, reason);
  if (const int code = ProbeWrite(file); code != 0)
    return Planned(ReplaceMethod::Impossible, ReplaceFailure::Write, code);
  return Planned(ReplaceMethod::InPlace, ReplaceFailure::None, reason);
}

bool RemoveBeside(const FilePlace& place, const FilePlace& saveFile, ReplaceResult& result) {
  result = ReplaceResult{};
  if (IsFileOrBackup(place, saveFile))
    return Fail(result, ReplaceFailure::IsTheSaveFile, ERROR_INVALID_PARAMETER);
  if (DeleteFileW(PathIn(place.TargetFolder, place.Target).c_str()) != FALSE) return true;
  const DWORD code = GetLastError();
  if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return true;
  return Fail(result, ReplaceFailure::Write, static_cast<int>(code));
}

bool CreateIfMissing(const FilePlace& place, int& errorNumber) {
  return CreateIfMissing(PathIn(place.TargetFolder, place.Target), errorNumber);
}

bool RemoveIfEmpty(const FilePlace& place) {
  const std::filesystem::path file = PathIn(place.TargetFolder, place.Target);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data) == FALSE) return false;
  const DWORD notAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  if ((data.dwFileAttributes & notAFile) != 0 || data.nFileSizeLow != 0 || data.nFileSizeHigh != 0)
    return false;
  return DeleteFileW(file.c_str()) != FALSE;
}

int RemoveStaleTemporaries(const FilePlace& place) {
  int removed = 0;
  const std::pair<const Folder*, std::string> names[] = {{&place.TargetFolder, place.Target},
                                                         {&place.NameFolder, place.Name + ".bak"}};
  for (const auto& [folder, name] : names) {
    const std::wstring prefix = PathOf(TemporaryPrefix(name)).wstring();
    const std::filesystem::path& directory = folder->Path;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((directory / (prefix + L"*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      const std::wstring entry = found.cFileName;
      if (entry.size() != prefix.size() + kRandomLength ||
          (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
        continue;
      // Opened for nobody else to share: a run still writing it keeps it
      // open, and then this open fails. Deleted when closed.
      const HANDLE handle = CreateFileW((directory / entry).c_str(), DELETE, 0, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
      if (handle == INVALID_HANDLE_VALUE) continue;
      CloseHandle(handle);
      ++removed;
    } while (FindNextFileW(search, &found) != FALSE);
    FindClose(search);
  }
  return removed;
}

}  // namespace bw
