#pragma once
// Reading what a program sends to the master side of a pseudo-terminal.
#include <poll.h>
#include <unistd.h>
#include <cstddef>

namespace bench {

// Reads until nothing more arrives within `quietMs`; gives the bytes read.
inline long DrainUntilQuiet(int master, int quietMs) {
  long total = 0;
  char buffer[65536];
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    if (::poll(&fd, 1, quietMs) <= 0) break;
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    total += got;
  }
  return total;
}

}  // namespace bench
