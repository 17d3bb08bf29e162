#include <windows.h>

#include <cstdio>

#include "files/file_access.h"
#include "files/file_names.h"
#include "files/system_error.h"

namespace bw {

// Windows has no pipes under ordinary file names, so nothing can hold the
// open up; a directory fails to open as a file.
std::FILE* OpenForReading(const std::filesystem::path& file, ReadFailure* failure) {
  std::FILE* stream = _wfopen(file.c_str(), L"rb");
  if (stream == nullptr && failure != nullptr) *failure = ReadFailure{LastSystemError()};
  return stream;
}

std::FILE* OpenForReading(const FilePlace& place, ReadFailure* failure, const FilePlace* saveFile) {
  if (saveFile != nullptr && IsFileOrBackup(place, *saveFile)) {
    if (failure != nullptr) *failure = ReadFailure{0, false, true};
    return nullptr;
  }
  return OpenForReading(place.TargetFolder.Path / PathOf(place.Target), failure);
}

bool CreateIfMissing(const std::filesystem::path& file, int& errorNumber) {
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    CloseHandle(handle);
    return true;
  }
  const DWORD code = GetLastError();
  if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS || code == ERROR_ACCESS_DENIED) {
    // Something of that name is there: a file is fine, a directory is not.
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
      if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return true;
      errorNumber = ERROR_ACCESS_DENIED;  // what Windows says to writing a directory
      return false;
    }
  }
  errorNumber = code != 0 ? static_cast<int>(code) : LastSystemError();
  return false;
}

}  // namespace bw
