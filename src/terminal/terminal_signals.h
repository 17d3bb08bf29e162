#pragma once
// Signals while the terminal is taken over. SIGHUP, SIGTERM and SIGINT only
// leave a note that the key loop turns into TerminationRequested, so the
// program saves at a safe point. Crash signals, and the others that end a
// process by default (SIGQUIT from Ctrl+\, SIGUSR1, ...), put the terminal
// back in the shell's state and then end the process as they would have.
// SIGTSTP (kill -TSTP, or a Ctrl+Z the terminal turns into one) gives the
// terminal back, stops as it would have, and on SIGCONT takes it over again
// and notes it, so that the backend redraws the whole screen.
// SIGXFSZ and SIGPIPE are ignored for the whole run: a write over the file
// size limit or into a closed pipe fails with EFBIG or EPIPE instead, which
// the save reports like any other failure.
#include <csignal>
#include <string>

#include <termios.h>

namespace bw {

// How to give the terminal back after a crash or for a stop: the bytes that
// leave full-screen mode (prepared from terminfo at take-over) and the line
// settings the shell had; and how to take it over again after a stop: the
// bytes that enter full-screen mode and the program's own line settings.
struct CrashRestore {
  int Fd = -1;
  std::string Bytes;
  bool HasLineSettings = false;
  termios LineSettings{};
  std::string ResumeBytes;
  bool HasProgramSettings = false;
  termios ProgramSettings{};
};

// The handlers that were in place before ours, put back by the remover.
struct TerminalSignals {
  static constexpr int kCount = 16;
  bool Installed = false;
  struct sigaction Previous[kCount] {};
};

// Called once at the start of every mode, before any file is written.
void IgnoreWriteSignals();

void InstallTerminalSignals(TerminalSignals& signals, const CrashRestore& restore);
void RemoveTerminalSignals(TerminalSignals& signals);
// New crash restore data for handlers already in place (the terminfo strings
// are known only once curses has read the terminal's description).
void UpdateCrashRestore(const CrashRestore& restore);

// The termination signal that arrived since the handlers went in, or 0.
int PendingTermination();

// True once after the program was stopped and continued: the terminal holds
// something else now, and the whole screen is to be drawn again.
bool TakeContinued();

}  // namespace bw
