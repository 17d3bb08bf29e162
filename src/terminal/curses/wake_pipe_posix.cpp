#include "terminal/curses/wake_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <ctime>
#include <unistd.h>

namespace bw {
namespace {

void MakeNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
}

}  // namespace

WakePipe::WakePipe() {
  int ends[2] = {-1, -1};
  // Without a pipe the program still runs: a proof's answer then shows at
  // the next key instead.
  if (pipe(ends) != 0) return;
  ReadEnd = ends[0];
  WriteEnd = ends[1];
  MakeNonBlocking(ReadEnd);
  MakeNonBlocking(WriteEnd);
}

WakePipe::~WakePipe() {
  if (ReadEnd >= 0) close(ReadEnd);
  if (WriteEnd >= 0) close(WriteEnd);
}

void WakePipe::Wake() {
  if (WriteEnd < 0) return;
  const char byte = 1;
  // A full pipe already holds a wake-up: nothing is lost when this fails.
  [[maybe_unused]] const ssize_t written = write(WriteEnd, &byte, 1);
}

bool WakePipe::TakeWake() {
  if (ReadEnd < 0) return false;
  char bytes[64];
  bool woken = false;
  while (read(ReadEnd, bytes, sizeof bytes) > 0) woken = true;
  return woken;
}

bool WakePipe::WaitForInput(int inputFd, int waitMs, const sigset_t& during) const {
  pollfd fds[2] = {{inputFd, POLLIN, 0}, {ReadEnd, POLLIN, 0}};
  const nfds_t count = ReadEnd >= 0 ? 2 : 1;
  timespec limit{waitMs / 1000, static_cast<long>(waitMs % 1000) * 1000000L};
  if (ppoll(fds, count, waitMs < 0 ? nullptr : &limit, &during) <= 0) return false;
  // Input that came with a wake-up is read first: a key is never delayed.
  return (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

}  // namespace bw
