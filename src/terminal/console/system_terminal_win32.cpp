#include <windows.h>

#include <cstdio>

#include "terminal/console/console_terminal.h"
#include "terminal/system_terminal.h"

namespace bw {

std::unique_ptr<Terminal> MakeSystemTerminal(const TerminalSettings& settings) {
  return std::make_unique<ConsoleTerminal>(settings);
}

ProcessSetUp::ProcessSetUp() {
  const UINT current = GetConsoleOutputCP();
  if (current != 0 && current != CP_UTF8 && SetConsoleOutputCP(CP_UTF8) != FALSE)
    Previous = current;
}

ProcessSetUp::~ProcessSetUp() {
  std::fflush(stdout);
  if (Previous != 0) SetConsoleOutputCP(Previous);
}

}  // namespace bw
