#pragma once
// Windows: what the console and the system ask of the program while the
// screen is taken over. Closing the window, logging off and shutting down
// leave a note that the key loop turns into TerminationRequested, so the
// history is saved at a safe point (as SIGHUP and SIGTERM do elsewhere);
// Ctrl+C and Ctrl+Break never end the run. A console that reports Ctrl+C as
// a signal rather than as a key (Wine's does) has it counted, and the key
// loop reads it as the key. A crash puts the shell's screen
// buffer and input mode back before the process ends.

#include "terminal/console/console_colour_table.h"

namespace bw {

// The numbers the program's exit codes (128 + n) give these requests, those
// of SIGHUP and SIGTERM, so a script sees the same codes on every system.
inline constexpr int kConsoleClosed = 1;
inline constexpr int kSystemShutdown = 15;

// What a crash restores: the screen buffer the shell had, its colours and
// its input mode.
struct ConsoleRestore {
  void* Input = nullptr;
  unsigned long InputMode = 0;
  void* ShellBuffer = nullptr;
  ConsoleColourTable ShellColours;
};

void InstallConsoleControl(const ConsoleRestore& restore);
// Lets a waiting close request go on (the history is saved by then).
void RemoveConsoleControl();

// The request that arrived since installation (kConsoleClosed,
// kSystemShutdown), or 0.
int PendingConsoleTermination();
// An event handle that is signalled when a request arrives, to wait on
// together with the console input.
void* ConsoleTerminationEvent();

// The Ctrl+C presses that came as signals since the last call, and an event
// (reset by the wait) signalled at each.
int TakeConsoleCtrlC();
void* ConsoleCtrlCEvent();

}  // namespace bw
