/*
 * Makes the curses terminal the POSIX system's one, built with the player's settings and owned by
 * the caller.
 */
#include "terminal/curses_terminal.h"
#include "terminal/system_terminal.h"

namespace bw {

std::unique_ptr<Terminal> MakeSystemTerminal(const TerminalSettings& settings) {
  return std::make_unique<CursesTerminal>(settings);
}

PlainOutputEncoding::PlainOutputEncoding() = default;
PlainOutputEncoding::~PlainOutputEncoding() = default;

}  // namespace bw
