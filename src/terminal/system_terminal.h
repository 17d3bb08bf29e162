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
// the shell as UTF-8 text (to a Windows console as UTF-16 through the
// console's own call, to its files and pipes as UTF-8; elsewhere the locale
// already says it), and a write that cannot go on fails with an error instead
// of ending the process (SIGPIPE and SIGXFSZ ignored where they exist).
class ProcessSetUp {
public:
  ProcessSetUp();
  ~ProcessSetUp();
  ProcessSetUp(const ProcessSetUp&) = delete;
  ProcessSetUp& operator=(const ProcessSetUp&) = delete;

  // A program started from Explorer has a console of its own that closes
  // with it. When it is the only program on its console, this says "Press a
  // key to close this window." and waits for one, so what it printed can be
  // read; elsewhere it does nothing.
  void HoldLoneConsole();

private:
  struct Console;
  std::unique_ptr<Console> Own;  // Windows: the console streams; null elsewhere
};

}  // namespace bw
