#pragma once
// Standard input and output on the slave side of a pseudo-terminal of 80x25
// while it lives, so that a terminal backend in this process takes it over;
// the master side is the terminal's, to read what the backend sends and to
// type. POSIX only; free of GoogleTest, so the benchmarks use it too.
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "terminal/cell.h"

namespace bw::test {

class StdioPseudoTerminal {
public:
  StdioPseudoTerminal() {
    winsize size{};
    size.ws_row = kScreenRows;
    size.ws_col = kScreenColumns;
    if (::openpty(&MasterFd, &SlaveFd, nullptr, nullptr, &size) != 0)
      throw std::runtime_error("openpty");
    ::fcntl(MasterFd, F_SETFL, ::fcntl(MasterFd, F_GETFL) | O_NONBLOCK);
    std::fflush(stdout);
    SavedIn = ::dup(0);
    SavedOut = ::dup(1);
    ::dup2(SlaveFd, 0);
    ::dup2(SlaveFd, 1);
  }
  ~StdioPseudoTerminal() {
    std::fflush(stdout);
    ::dup2(SavedIn, 0);
    ::dup2(SavedOut, 1);
    ::close(SavedIn);
    ::close(SavedOut);
    ::close(SlaveFd);
    ::close(MasterFd);
  }
  StdioPseudoTerminal(const StdioPseudoTerminal&) = delete;
  StdioPseudoTerminal& operator=(const StdioPseudoTerminal&) = delete;

  int Master() const { return MasterFd; }  // non-blocking
  int Slave() const { return SlaveFd; }

private:
  int MasterFd = -1;
  int SlaveFd = -1;
  int SavedIn = -1;
  int SavedOut = -1;
};

}  // namespace bw::test
