#pragma once
// A pipe that wakes a thread waiting for keys: any thread writes a byte, the
// key loop waits on the pipe and the keyboard at once (the self-pipe way; a
// write(2) is safe from any thread, and from a signal handler too).
#include <csignal>

namespace bw {

class WakePipe {
public:
  WakePipe();
  ~WakePipe();
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;

  // Any thread: the next wait returns at once.
  void Wake();
  // The key loop: whether a wake-up came since the last call; the pipe is
  // emptied.
  bool TakeWake();
  // Waits up to `waitMs` (negative: for as long as it takes) for input on
  // `inputFd` or a wake-up, with the signal mask `during` in effect while
  // it waits. True when input is there; false on a wake-up, a signal or the
  // time running out.
  bool WaitForInput(int inputFd, int waitMs, const sigset_t& during) const;

private:
  int ReadEnd = -1;
  int WriteEnd = -1;
};

}  // namespace bw
