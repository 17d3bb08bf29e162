// Peak resident memory of the real program in a pseudo-terminal: start-up
// with a save file of 141 lines (every step replayed with its block), F5
// twice, then F10 and Y. Reported as the child's ru_maxrss.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <string>
#include <string_view>

#include "bench_game.h"
#include "pty_drain.h"

namespace {

// A partial write counts as a failure too, because a key sequence cut short would reach the
// program as different keys.
void Type(int master, std::string_view bytes) {
  if (::write(master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("write to the pseudo-terminal");
  }
}

void BM_PeakMemory141(benchmark::State& state) {
  // 140 advances below the count line make the 141 lines of the save file.
  const bench::GameDirectory directory(140);
  long peakKib = 0;
  int exitCode = -1;
  for (auto _ : state) {
    winsize size{};
    size.ws_row = bw::kScreenRows;
    size.ws_col = bw::kScreenColumns;
    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) {
      state.SkipWithError("forkpty failed");
      return;
    }
    if (child == 0) {
      // The relative name game.sav resolves only from here. _exit keeps the child from running the
      // parent's exit handlers or flushing its copied buffers.
      if (::chdir(directory.Path.c_str()) != 0) ::_exit(126);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      ::execl(BW_BINARY, "brindlewortheram", "game.sav", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The output has to be read between keys: a child that fills the pseudo-terminal's buffer
    // blocks, and wait4 would then wait forever.
    bench::DrainUntilQuiet(master, 500);
    Type(master, "\x1b[15~");  // F5 on xterm
    bench::DrainUntilQuiet(master, 200);
    Type(master, "\x1b[15~");
    bench::DrainUntilQuiet(master, 200);
    Type(master, "\x1b[21~");  // F10
    bench::DrainUntilQuiet(master, 200);
    Type(master, "y");
    bench::DrainUntilQuiet(master, 200);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where RUSAGE_CHILDREN would give the largest of all
    // children waited for.
    if (::wait4(child, &status, 0, &usage) != child) {
      state.SkipWithError("wait4 failed");
      ::close(master);
      return;
    }
    ::close(master);
    peakKib = usage.ru_maxrss;
    // Death by a signal becomes 128 plus its number, as in a shell: signal 9 gives 137.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  if (exitCode != 0)
    state.SkipWithError(("the program ended with " + std::to_string(exitCode)).c_str());
  state.counters["peak_rss_kib"] = static_cast<double>(peakKib);
  state.counters["exit_code"] = exitCode;
}
// The counters keep only the last run's values, so one iteration is enough.
BENCHMARK(BM_PeakMemory141)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
