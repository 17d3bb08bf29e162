#include "terminal/terminal_signals.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <unistd.h>

namespace bw {
namespace {

// After the termination requests: the crashes, Ctrl+\ (SIGQUIT), and every
// other signal whose default ends the process, which would otherwise leave
// the shell in full-screen mode with its line settings gone.
constexpr std::array<int, TerminalSignals::kCount> kSignals = {
    SIGHUP,  SIGTERM, SIGINT, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL, SIGABRT,
    SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2};
constexpr int kTerminationSignals = 3;  // the first three only ask to stop

// A signal handler can reach nothing but static storage, so this is the one
// static the program has: the note of a termination request and a copy of
// the crash restore data.
struct SignalState {
  volatile std::sig_atomic_t Termination = 0;
  volatile int Fd = -1;  // -1 while the rest is being changed
  char Bytes[256] = {};
  std::size_t Length = 0;
  bool HasLineSettings = false;
  termios LineSettings{};
};
SignalState state;

extern "C" void NoteTermination(int signal) { state.Termination = signal; }

// Only async-signal-safe calls here: write, tcsetattr, signal, raise.
extern "C" void RestoreAndCrash(int signal) {
  if (state.Fd >= 0) {
    std::size_t done = 0;
    while (done < state.Length) {
      const ssize_t n = write(state.Fd, state.Bytes + done, state.Length - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (state.HasLineSettings) tcsetattr(state.Fd, TCSANOW, &state.LineSettings);
  }
  // Blocked while this handler runs: delivered with the default action on return.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void UpdateCrashRestore(const CrashRestore& restore) {
  // A crash half-way through sees the old data or none, never half of it.
  state.Fd = -1;
  state.Length = std::min(restore.Bytes.size(), sizeof state.Bytes);
  std::memcpy(state.Bytes, restore.Bytes.data(), state.Length);
  state.HasLineSettings = restore.HasLineSettings;
  state.LineSettings = restore.LineSettings;
  state.Fd = restore.Fd;
}

void IgnoreWriteSignals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
  sigaction(SIGPIPE, &ignore, nullptr);
}

void InstallTerminalSignals(TerminalSignals& signals, const CrashRestore& restore) {
  if (signals.Installed) return;
  UpdateCrashRestore(restore);
  state.Termination = 0;
  for (int i = 0; i < TerminalSignals::kCount; ++i) {
    struct sigaction action {};
    action.sa_handler = i < kTerminationSignals ? NoteTermination : RestoreAndCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a waiting read returns at once
    sigaction(kSignals[static_cast<std::size_t>(i)], &action, &signals.Previous[i]);
  }
  signals.Installed = true;
}

void RemoveTerminalSignals(TerminalSignals& signals) {
  if (!signals.Installed) return;
  for (int i = 0; i < TerminalSignals::kCount; ++i) {
    sigaction(kSignals[static_cast<std::size_t>(i)], &signals.Previous[i], nullptr);
  }
  signals.Installed = false;
  state.Fd = -1;
}

int PendingTermination() { return state.Termination; }

}  // namespace bw
