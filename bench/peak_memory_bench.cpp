// Peak resident memory of the real program in a pseudo-terminal: start-up
// with a save file of 141 lines (every step replayed with its block), F5
// twice, then F10 and Y. Reported as the program's own high-water mark
// (VmHWM, read while it asks "Exit?"): the ru_maxrss a parent gets from wait4
// also counts what the forked child held of the benchmark process before its
// exec.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.h"
#include "pty_program.h"

namespace {

void BM_PeakMemory141(benchmark::State& state) {
  const bench::GameDirectory directory(140);
  bench::ProcessMemory memory;
  int exitCode = -1;
  for (auto _ : state) {
    bench::PtyProgram program(directory.Path, {"game.sav"});
    program.Drain(500);
    program.Type("\x1b[15~");  // F5 on xterm
    program.Drain(200);
    program.Type("\x1b[15~");
    program.Drain(200);
    program.Type("\x1b[21~");  // F10
    program.Drain(200);
    if (!program.Memory(memory)) {
      state.SkipWithError("/proc does not tell the program's memory");
      return;
    }
    program.Type("y");
    program.Drain(200);
    exitCode = program.Wait();
  }
  if (exitCode != 0) {
    state.SkipWithError(("the program ended with " + std::to_string(exitCode)).c_str());
  }
  state.counters["peak_rss_kib"] = static_cast<double>(memory.PeakKib);
  state.counters["exit_code"] = exitCode;
}
BENCHMARK(BM_PeakMemory141)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
