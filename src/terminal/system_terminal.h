#pragma once
// The terminal of the system the program was built for: curses on POSIX
// systems, the console on Windows.
#include <memory>

#include "terminal/terminal.h"
#include "terminal/terminal_settings.h"

namespace bw {

std::unique_ptr<Terminal> MakeSystemTerminal(const TerminalSettings& settings);

// For the run of the program, made once at the start of every mode before
// any file is written: plain output (the banner, messages, --plan) reaches
// the shell as UTF-8 text (Windows consoles are told so and get their code
// page back at the end; elsewhere the locale already says it), and a write
// that cannot go on fails with an error instead of ending the process
// (SIGPIPE and SIGXFSZ ignored where they exist).
class ProcessSetUp {
public:
  ProcessSetUp();
  ~ProcessSetUp();
  ProcessSetUp(const ProcessSetUp&) = delete;
  ProcessSetUp& operator=(const ProcessSetUp&) = delete;

private:
  [[maybe_unused]] unsigned Previous = 0;  // the console's output code page, 0 when unchanged
};

}  // namespace bw
