#pragma once
// Plain output (messages, --help, --plan) on a Windows console: the UTF-8
// text the program writes goes to the console as UTF-16 through its own
// call, so every name shows as it is whatever the console's code page. A line
// that fills the console's width has already moved the cursor to the next
// line, so its line end is not written again: no blank line after it.
#include <string>

#include "text/plain_text.h"

namespace bw {

class ConsoleTextBuffer : public LineStreamBuffer {
public:
  explicit ConsoleTextBuffer(void* console) : Console(console) {}

protected:
  // Writes the whole lines waiting, and with `all` the rest but for a UTF-8
  // sequence still unfinished.
  bool Emit(bool all) override;

private:
  void WriteText(const std::string& utf8);
  void EndLine();
  void* Console;             // HANDLE
  bool LineHasText = false;  // text written since the last line end
  bool Failed = false;
};

// True when `handle` (a HANDLE) is a console's screen buffer, not a file or pipe.
bool IsConsoleOutput(void* handle);

}  // namespace bw
