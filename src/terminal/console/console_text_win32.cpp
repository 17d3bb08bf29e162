/*
 * Splits waiting UTF-8 text into lines and writes each to the console as UTF-16. Emit takes the
 * lines from Pending, passes each one's text to WriteText and then calls EndLine, which needs the
 * LineHasText flag WriteText left. Failed stays set after one refused write, so every later Emit
 * returns false.
 */
#include "terminal/console/console_text.h"

#include <windows.h>

#include "text/plain_text.h"

namespace bw {
namespace {

HANDLE Handle(void* handle) { return static_cast<HANDLE>(handle); }

}  // namespace

bool IsConsoleOutput(void* handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetConsoleMode(Handle(handle), &mode) != FALSE;
}

void ConsoleTextBuffer::WriteText(const std::string& utf8) {
  if (utf8.empty()) return;
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (length <= 0) return;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  DWORD written = 0;
  if (WriteConsoleW(Handle(Console), wide.data(), static_cast<DWORD>(wide.size()), &written,
                    nullptr) == FALSE) {
    Failed = true;
  }
  LineHasText = true;
}

void ConsoleTextBuffer::EndLine() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  // An empty line also finds the cursor in column 0; LineHasText tells it from a line that
  // wrapped, so its line end is still written.
  const bool wrapped = LineHasText && GetConsoleScreenBufferInfo(Handle(Console), &info) != FALSE &&
                       info.dwCursorPosition.X == 0;
  LineHasText = false;
  if (wrapped) return;
  DWORD written = 0;
  if (WriteConsoleW(Handle(Console), L"\r\n", 2, &written, nullptr) == FALSE) Failed = true;
}

bool ConsoleTextBuffer::Emit(bool all) {
  std::size_t start = 0;
  for (std::size_t end; (end = Pending.find('\n', start)) != std::string::npos; start = end + 1) {
    std::size_t textEnd = end;
    // EndLine writes its own "\r\n", so of "ab\r\n" only "ab" goes out as text.
    if (textEnd > start && Pending[textEnd - 1] == '\r') --textEnd;
    WriteText(Pending.substr(start, textEnd - start));
    EndLine();
  }
  Pending.erase(0, start);
  if (all) {
    // The unfinished bytes stay in Pending, where the next output can complete the character.
    const std::size_t keep = UnfinishedTail(Pending);
    WriteText(Pending.substr(0, Pending.size() - keep));
    Pending.erase(0, Pending.size() - keep);
  }
  return !Failed;
}

}  // namespace bw
