#pragma once
// The terminal of the system the program was built for: curses on POSIX
// systems, the console on Windows.
#include <memory>

#include "terminal/terminal.h"
#include "terminal/terminal_settings.h"

namespace bw {

std::unique_ptr<Terminal> MakeSystemTerminal(const TerminalSettings& settings);

// For the run of the program: plain output (the banner, messages, --plan)
// reaches the shell as UTF-8 text. Windows consoles are told so and get
// their code page back at the end; elsewhere the locale already says it.
class PlainOutputEncoding {
public:
  PlainOutputEncoding();
  ~PlainOutputEncoding();
  PlainOutputEncoding(const PlainOutputEncoding&) = delete;
  PlainOutputEncoding& operator=(const PlainOutputEncoding&) = delete;

private:
  [[maybe_unused]] unsigned Previous = 0;  // the console's output code page, 0 when unchanged
};

}  // namespace bw
