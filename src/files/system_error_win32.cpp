/*
 * Reads the thread's last-error code and words it in UTF-8 from the system's message table; the
 * code must be read before another API call replaces it.
 */
#include <windows.h>

#include "files/system_error.h"

namespace bw {

int LastSystemError() {
  const DWORD code = GetLastError();
  return code != 0 ? static_cast<int>(code) : static_cast<int>(ERROR_GEN_FAILURE);
}

std::string SystemErrorText(int errorNumber) {
  wchar_t* text = nullptr;
  // The system allocates the buffer and stores its address through the cast pointer;
  // IGNORE_INSERTS leaves marks such as %1 unfilled, since no arguments are passed.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(errorNumber), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string utf8;
  if (length > 0 && text != nullptr) {
    // This first call only counts bytes; length leaves out the closing null, so utf8 gets no stray
    // one.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                          nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(bytes > 0 ? bytes : 0));
    if (bytes > 0) {
      WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), bytes, nullptr,
                          nullptr);
    }
  }
  if (text != nullptr) LocalFree(text);
  // Windows ends its texts with ".\r\n"; the report goes on after the text.
  while (!utf8.empty() &&
         (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' ' || utf8.back() == '.'))
    utf8.pop_back();
  // Reached when the lookup or the conversion fails, or trimming leaves nothing.
  if (utf8.empty()) utf8 = "Unknown error " + std::to_string(errorNumber);
  return utf8;
}

std::string ErrorReason(int errorNumber) {
  return SystemErrorText(errorNumber) + " (error " + std::to_string(errorNumber) + ")";
}

bool HeldByAnotherProgram(int errorNumber) {
  return errorNumber == ERROR_SHARING_VIOLATION || errorNumber == ERROR_LOCK_VIOLATION;
}

}  // namespace bw
