/*
 * Makes the console the program's terminal and, for the life of a ProcessSetUp, sends std::cout
 * and std::cerr through a ConsoleTextBuffer, each only if its handle is a console. Destroying the
 * ProcessSetUp flushes both streams and gives them back their former buffers. HoldLoneConsole
 * keeps a window open until a key is pressed.
 */
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <optional>

#include "terminal/console/console_terminal.h"
#include "terminal/console/console_text.h"
#include "terminal/system_terminal.h"

namespace bw {

std::unique_ptr<Terminal> MakeSystemTerminal(const TerminalSettings& settings) {
  return std::make_unique<ConsoleTerminal>(settings);
}

namespace {

// A standard stream sent to the console while it is one.
struct ConsoleStream {
  ConsoleStream(std::ostream& stream, HANDLE console) : Stream(stream), Buffer(console) {
    Previous = Stream.rdbuf(&Buffer);
  }
  ~ConsoleStream() {
    // Flushed while Buffer is still attached, as it is destroyed right after this body.
    Stream.flush();
    Stream.rdbuf(Previous);
  }
  // The stream points at the Buffer inside this object, so a copy would put back the wrong one.
  ConsoleStream(const ConsoleStream&) = delete;
  ConsoleStream& operator=(const ConsoleStream&) = delete;
  std::ostream& Stream;
  ConsoleTextBuffer Buffer;
  std::streambuf* Previous = nullptr;
};

bool IsShiftOrLock(WORD key) {
  return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL ||
         key == VK_NUMLOCK || key == VK_SCROLL || key == VK_LWIN || key == VK_RWIN;
}

}  // namespace

struct ProcessSetUp::Console {
  std::optional<ConsoleStream> Out, Err;
};

ProcessSetUp::ProcessSetUp() : Own(std::make_unique<Console>()) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (IsConsoleOutput(out)) Own->Out.emplace(std::cout, out);
  if (IsConsoleOutput(err)) Own->Err.emplace(std::cerr, err);
}

ProcessSetUp::~ProcessSetUp() {
  std::fflush(stdout);
  Own.reset();
}

void ProcessSetUp::HoldLoneConsole() {
  DWORD processes[2] = {};
  // The call returns the full count even when the array is too small, so 1 means no shell shares
  // the console; 0 is a failure.
  if (GetConsoleProcessList(processes, 2) != 1) return;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD inputMode = 0;
  if (!Own->Out || GetConsoleMode(input, &inputMode) == FALSE) return;
  std::cout << "Press a key to close this window." << std::flush;
  // Drops keys typed earlier, which would end the wait at once.
  FlushConsoleInputBuffer(input);
  for (;;) {
    INPUT_RECORD record{};
    DWORD got = 0;
    if (ReadConsoleInputW(input, &record, 1, &got) == FALSE || got == 0) break;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown != FALSE &&
        !IsShiftOrLock(record.Event.KeyEvent.wVirtualKeyCode))
      break;
  }
  std::cout << '\n' << std::flush;
}

}  // namespace bw
