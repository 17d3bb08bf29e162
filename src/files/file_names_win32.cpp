#include <windows.h>
// After <windows.h>, which it builds on.
#include <shellapi.h>

#include "files/file_names.h"

namespace bw {
namespace {

std::string Utf8Of(std::wstring_view text) {
  if (text.empty()) return {};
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
// hold every name: they are read again as Windows gave them.
std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8Of(wide[i]));
  LocalFree(wide);
  return args;
}

std::optional<std::string> EnvironmentText(const char* name) {
  const std::wstring wideName = WideOf(name);
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (length == 0) return std::nullopt;
  std::wstring value(length, L'\0');
  const DWORD got = GetEnvironmentVariableW(wideName.c_str(), value.data(), length);
  value.resize(got);
  return Utf8Of(value);
}

std::filesystem::path PathOf(std::string_view name) { return std::filesystem::path(WideOf(name)); }

std::string TextOf(const std::filesystem::path& path) { return Utf8Of(path.native()); }

}  // namespace bw
