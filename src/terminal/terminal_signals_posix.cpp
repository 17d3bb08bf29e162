#include "terminal/terminal_signals.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace bw {
namespace {

// After the termination requests: the crashes, Ctrl+\ (SIGQUIT), and every
// other signal whose default ends the process, which would otherwise leave
// the shell in full-screen mode with its line settings gone.
constexpr std::array<int, TerminalSignals::kCount> kSignals = {
    SIGHUP,  SIGTERM, SIGINT,  SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT,
    SIGQUIT, SIGTRAP, SIGSYS,  SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2, SIGTSTP};
constexpr int kTerminationSignals = 3;  // the first three only ask to stop

// A signal handler can reach nothing but static storage, so this is the one
// static the program has: the note of a termination request and a copy of
// the crash restore data.
struct SignalState {
  volatile std::sig_atomic_t Termination = 0;
  volatile std::sig_atomic_t Continued = 0;
  volatile int Fd = -1;  // -1 while the rest is being changed
  char Bytes[256] = {};
  std::size_t Length = 0;
  bool HasLineSettings = false;
  termios LineSettings{};
  char Resume[256] = {};
  std::size_t ResumeLength = 0;
  bool HasProgramSettings = false;
  termios ProgramSettings{};
};
SignalState state;

extern "C" void NoteTermination(int signal) { state.Termination = signal; }

// Only async-signal-safe calls in the handlers: write, tcsetattr,
// sigaction, sigprocmask, signal, raise.
void WriteFully(int fd, const char* bytes, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = write(fd, bytes + done, length - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

void GiveTerminalBack() {
  if (state.Fd < 0) return;
  WriteFully(state.Fd, state.Bytes, state.Length);
  if (state.HasLineSettings) tcsetattr(state.Fd, TCSANOW, &state.LineSettings);
}

extern "C" void RestoreAndCrash(int signal) {
  GiveTerminalBack();
  // Blocked while this handler runs: delivered with the default action on return.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// The terminal goes back to the shell, the process stops as SIGTSTP's
// default would stop it, and once continued it takes the terminal over again
// and leaves a note that the whole screen is to be drawn.
extern "C" void StopAndResume(int) {
  const int savedErrno = errno;
  GiveTerminalBack();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigset_t before;
  sigprocmask(SIG_UNBLOCK, &tstp, &before);
  raise(SIGTSTP);  // stopped here until SIGCONT
  sigprocmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  if (state.Fd >= 0) {
    if (state.HasProgramSettings) tcsetattr(state.Fd, TCSANOW, &state.ProgramSettings);
    WriteFully(state.Fd, state.Resume, state.ResumeLength);
  }
  state.Continued = 1;
  errno = savedErrno;
}

using Handler = void (*)(int);

Handler HandlerFor(int index) {
  if (index < kTerminationSignals) return NoteTermination;
  if (kSignals[static_cast<std::size_t>(index)] == SIGTSTP) return StopAndResume;
  return RestoreAndCrash;
}

}  // namespace

void UpdateCrashRestore(const CrashRestore& restore) {
  // A crash half-way through sees the old data or none, never half of it.
  state.Fd = -1;
  state.Length = std::min(restore.Bytes.size(), sizeof state.Bytes);
  std::memcpy(state.Bytes, restore.Bytes.data(), state.Length);
  state.HasLineSettings = restore.HasLineSettings;
  state.LineSettings = restore.LineSettings;
  state.ResumeLength = std::min(restore.ResumeBytes.size(), sizeof state.Resume);
  std::memcpy(state.Resume, restore.ResumeBytes.data(), state.ResumeLength);
  state.HasProgramSettings = restore.HasProgramSettings;
  state.ProgramSettings = restore.ProgramSettings;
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
    action.sa_handler = HandlerFor(i);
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

bool TakeContinued() {
  if (state.Continued == 0) return false;
  state.Continued = 0;
  return true;
}

}  // namespace bw
