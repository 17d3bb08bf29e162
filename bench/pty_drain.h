#pragma once
// Reading what a program sends to the master side of a pseudo-terminal.
#include <poll.h>
#include <unistd.h>
#include <cstddef>
#include <string>

namespace bench {

// Reads until nothing more arrives within `quietMs`; gives the bytes read,
// and appends them to `sent` when given.
inline long DrainUntilQuiet(int master, int quietMs, std::string* sent = nullptr) {
  long total = 0;
  char buffer[65536];
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    if (::poll(&fd, 1, quietMs) <= 0) break;
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    total += got;
    if (sent != nullptr) sent->append(buffer, static_cast<std::size_t>(got));
  }
  return total;
}

}  // namespace bench
