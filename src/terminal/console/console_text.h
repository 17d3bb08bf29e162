#pragma once
// Plain output (messages, --help, --plan) on a Windows console: the UTF-8
// text the program writes goes to the console as UTF-16 through its own
// call, so every name shows as it is whatever the console's code page. A line
// that fills the console's width has already moved the cursor to the next
// line, so its line end is not written again: no blank line after it.
#include <streambuf>
#include <string>

namespace bw {

class ConsoleTextBuffer : public std::streambuf {
public:
  explicit ConsoleTextBuffer(void* console) : Console(console) {}
  int sync() override;

protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
  // Writes the whole lines waiting, and with `all` the rest but for a UTF-8
  // sequence still unfinished.
  void Emit(bool all);
  void WriteText(const std::string& utf8);
  void EndLine();
  void* Console;             // HANDLE
  std::string Pending;       // bytes not yet written
  bool LineHasText = false;  // text written since the last line end
  bool Failed = false;
};

// True when `handle` (a HANDLE) is a console's screen buffer, not a file or pipe.
bool IsConsoleOutput(void* handle);

}  // namespace bw
