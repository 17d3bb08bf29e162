#include <windows.h>

#include "files/device_names.h"
#include "files/file_names.h"
#include "files/windows_command_line.h"
#include "files/windows_paths.h"

namespace bw {
namespace {

std::string Utf8Of(std::wstring_view text) {
  // The conversion call treats a length of 0 as an error, so empty text is answered here.
  if (text.empty()) return {};
  // The first call only measures. As the text's length is passed explicitly, the result counts no
  // terminating zero.
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length,
                        nullptr, nullptr);
  }
  return utf8;
}

std::wstring WideOf(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
  }
  return wide;
}

}  // namespace

// The C runtime's argv holds the names in the ANSI code page, which cannot
// hold every name: they are read again as Windows gave them, and split as
// windows_command_line.h tells.
std::vector<std::string> CommandLineArguments(int, char**) {
  return SplitWindowsCommandLine(Utf8Of(GetCommandLineW()));
}

std::optional<std::string> EnvironmentText(const char* name) {
  const std::wstring wideName = WideOf(name);
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  // The measured length includes the terminating zero, so a variable set to nothing gives 1 and
  // only a failed query gives 0.
  if (length == 0) return std::nullopt;
  std::wstring value(length, L'\0');
  const DWORD got = GetEnvironmentVariableW(wideName.c_str(), value.data(), length);
  // On success the second call leaves the terminating zero out of its count, so this trims it from
  // the value.
  value.resize(got);
  return Utf8Of(value);
}

// A quote cannot be in a Windows name: one around a name (from a variable
// set with quotes, or a folder's closing quote) is left out.
std::filesystem::path PathOf(std::string_view name) {
  while (!name.empty() && name.back() == '"') name.remove_suffix(1);
  while (!name.empty() && name.front() == '"') name.remove_prefix(1);
  return std::filesystem::path(WideOf(name));
}

std::optional<std::string> DeviceOfFileName(std::string_view name) {
  return WindowsDeviceOf(LastNameOf(name));
}

std::string TextOfPath(const std::filesystem::path& path) { return Utf8Of(path.native()); }

// The C++ library takes "\\server\share" and "\\?\C:" for names on the
// current drive ("C:\server\share"): the names are joined as Windows reads
// them instead. A drive-relative name on another drive is made whole by
// Windows, which alone knows that drive's current folder.
std::filesystem::path PathFrom(const std::filesystem::path& directory,
                               const std::filesystem::path& place) {
  const std::string name = TextOfPath(place);
  const std::string joined = JoinWindowsPath(TextOfPath(directory), name);
  if (WindowsPathFormOf(joined) != WindowsPathForm::DriveRelative) return PathOf(joined);
  const std::wstring wide = WideOf(joined);
  const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return PathOf(joined);
  std::wstring full(length, L'\0');
  const DWORD got = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
  if (got == 0 || got >= length) return PathOf(joined);
  full.resize(got);
  return std::filesystem::path(full);
}

std::filesystem::path NormalPath(const std::filesystem::path& path) {
  return PathOf(NormalWindowsPath(TextOfPath(path)));
}

// The C runtime's listing cuts names at 260 characters.
std::optional<std::vector<FolderEntry>> FolderEntries(const std::filesystem::path& directory) {
  const std::wstring pattern = (directory / L"*").wstring();
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<FolderEntry> entries;
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    entries.push_back({Utf8Of(name), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(search, &found) != FALSE);
  const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(search);
  if (!complete) return std::nullopt;
  return entries;
}

// Asked of Windows itself: the C runtime's stat refuses "\\?\" names (a
// "?" is a wildcard to it) and the roots of shares.
PathKind KindOfPath(const std::filesystem::path& path, int* errorNumber) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    if (errorNumber != nullptr) *errorNumber = code != 0 ? static_cast<int>(code) : ERROR_FILE_NOT_FOUND;
    return PathKind::Missing;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder : PathKind::Other;
}

HostSystem ThisSystem() { return HostSystem::Windows; }

bool HasStartInFolder() { return true; }

}  // namespace bw
