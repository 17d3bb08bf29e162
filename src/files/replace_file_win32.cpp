#include <windows.h>
// <windows.h> names its own ReplaceFile, a macro that would rename ours.
#undef ReplaceFile

#include <string>

#include "files/replace_file.h"
#include "files/system_error.h"

namespace bw {
namespace {

// Writes `text` through `io` to a file that `open` made, synced and closed.
// Gives 0 or the error of the failed step; the file is closed either way.
int WriteClosed(SaveFileIo& io, int fd, std::string_view text) {
  bool ok = io.Write(fd, text) && io.Sync(fd);
  int code = ok ? 0 : LastSystemError();
  if (!io.Close(fd) && ok) code = LastSystemError();
  return code;
}

// The old file's bytes copied to "<name>.bak" through a new file beside it,
// renamed over an older backup only once complete.
int CopyBackup(const std::filesystem::path& file, const std::filesystem::path& backup,
               SaveFileIo& io) {
  std::filesystem::path directory = backup.parent_path();
  if (directory.empty()) directory = ".";
  std::filesystem::path temporary;
  const int fd = io.CreateTemporary(directory, backup.filename().string() + ".tmp", 0, temporary);
  if (fd < 0) return LastSystemError();
  io.Close(fd);
  if (CopyFileW(file.c_str(), temporary.c_str(), FALSE) == FALSE) {
    const int code = LastSystemError();
    DeleteFileW(temporary.c_str());
    return code;
  }
  if (!io.Rename(temporary, backup)) {
    const int code = LastSystemError();
    DeleteFileW(temporary.c_str());
    return code;
  }
  return 0;
}

// Where the directory takes no new file, the file itself is rewritten.
int WriteInPlace(const std::filesystem::path& file, std::string_view text, SaveFileIo& io) {
  const int fd = io.OpenInPlace(file);
  if (fd < 0) return LastSystemError();
  return WriteClosed(io, fd, text);
}

}  // namespace

bool ReplaceFile(const std::filesystem::path& file, std::string_view text, bool keepBackup,
                 SaveFileIo& io, int& errorNumber) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
  if (!existed && GetLastError() != ERROR_FILE_NOT_FOUND) {
    errorNumber = LastSystemError();
    return false;
  }
  if (existed && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    errorNumber = ERROR_ACCESS_DENIED;  // what Windows says to writing a directory
    return false;
  }
  // The old file is never replaced without its copy.
  if (keepBackup && existed) {
    std::filesystem::path backup = file;
    backup += ".bak";
    if (const int code = CopyBackup(file, backup, io); code != 0) {
      errorNumber = code;
      return false;
    }
  }
  std::filesystem::path directory = file.parent_path();
  if (directory.empty()) directory = ".";
  std::filesystem::path temporary;
  const int fd = io.CreateTemporary(directory, file.filename().string() + ".tmp", 0, temporary);
  if (fd < 0) {
    const int code = LastSystemError();
    const bool noNewFile = code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT;
    errorNumber = noNewFile ? WriteInPlace(file, text, io) : code;
    return errorNumber == 0;
  }
  int code = WriteClosed(io, fd, text);
  if (code == 0 && !io.Rename(temporary, file)) code = LastSystemError();
  if (code != 0) {
    DeleteFileW(temporary.c_str());
    errorNumber = code;
    return false;
  }
  return true;
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view text, bool keepBackup,
                 int& errorNumber) {
  Win32SaveFileIo io;
  return ReplaceFile(file, text, keepBackup, io, errorNumber);
}

}  // namespace bw
