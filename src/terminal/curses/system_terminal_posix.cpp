/*
 * Backs the program's terminal with curses on POSIX systems; process set-up here only calls
 * IgnoreWriteSignals, and holding a lone console does nothing.
 */
#include "terminal/curses/curses_terminal.h"
#include "terminal/system_terminal.h"
#include "terminal/terminal_signals.h"

namespace bw {

std::unique_ptr<Terminal> MakeSystemTerminal(const TerminalSettings& settings) {
  return std::make_unique<CursesTerminal>(settings);
}

struct ProcessSetUp::Console {};

ProcessSetUp::ProcessSetUp() { IgnoreWriteSignals(); }
ProcessSetUp::~ProcessSetUp() = default;

void ProcessSetUp::HoldLoneConsole() {}

}  // namespace bw
