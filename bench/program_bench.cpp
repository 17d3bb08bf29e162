// The whole program on a full game: the catalogue read, one key in a step,
// one research step, F5 over a long history and the start-up replay. Every
// key is timed from the moment the program asks for it to the moment it asks
// for the next one, the frame presented in between.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_game.h"
#include "catalogue/catalogue_reader.h"
#include "terminal/cell.h"

namespace {

using bench::BenchTerminal;
using bench::GameDirectory;
using bench::StopRun;

void BM_ReadCatalogue119(benchmark::State& state) {
  const GameDirectory directory;
  auto catalogue = std::make_unique<bw::Catalogue>();
  std::string error;
  for (auto _ : state) {
    *catalogue = bw::Catalogue{};
    if (!bw::ReadCatalogue(directory.Path / "rules.txt", *catalogue, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(catalogue->LastIndex);
  }
  state.counters["advances"] = catalogue->LastIndex + 1;
}
BENCHMARK(BM_ReadCatalogue119);

// Alternates two keys that each change the screen, timing both. The run
// starts from a save file of `savedAdvances`, in full mode when asked.
void TimeAlternatingKeys(benchmark::State& state, int savedAdvances, bool fullMode,
                         bw::KeyPress first, bw::KeyPress second) {
  const GameDirectory directory(savedAdvances);
  bool modeSet = !fullMode;
  long typed = 0;
  BenchTerminal terminal([&]() -> bw::KeyPress {
    if (!modeSet) {
      modeSet = true;
      return bench::kF5;
    }
    if (!state.KeepRunning()) throw StopRun{};
    return typed++ % 2 == 0 ? first : second;
  });
  bench::RunGame(directory, terminal);
  state.counters["presents_per_key"] = benchmark::Counter(static_cast<double>(terminal.Presents),
                                                          benchmark::Counter::kAvgIterations);
}

// In brief mode a block is one column, so the cursor moves up and down; in
// full mode the grid spreads across the screen and it moves sideways.
void BM_CursorMove(benchmark::State& state) {
  if (state.range(0) == 1) {
    TimeAlternatingKeys(state, 60, true, bench::kRight, bench::kLeft);
  } else {
    TimeAlternatingKeys(state, 60, false, bench::kDown, bench::kUp);
  }
}
BENCHMARK(BM_CursorMove)->ArgName("full")->Arg(0)->Arg(1);

// The step's frame drawn whole from the state with nothing changed: a
// wake-up that brings no work makes the loop draw every window again and
// compare the picture with the one presented, which it then need not send.
// What every key pays before its own change; `presents_per_wake` near 0
// says the picture came out the same.
void BM_StepFrameRedrawn(benchmark::State& state) {
  const GameDirectory directory(60);
  bool modeSet = state.range(0) == 0;
  long presentsBefore = -1;
  constexpr bw::KeyPress kWake{.Scan = bw::scan::Wake};
  BenchTerminal terminal([&]() -> bw::KeyPress {
    if (!modeSet) {
      modeSet = true;
      return bench::kF5;
    }
    if (presentsBefore < 0) presentsBefore = terminal.Presents;
    if (!state.KeepRunning()) throw StopRun{};
    return kWake;
  });
  bench::RunGame(directory, terminal);
  state.counters["presents_per_wake"] =
      benchmark::Counter(static_cast<double>(terminal.Presents - presentsBefore),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepFrameRedrawn)->ArgName("full")->Arg(0)->Arg(1);

// One research step: Enter records the advance under the cursor, the main
// loop stores its block and the next step's grid is drawn and presented.
// The Backspace that takes it back again, so every Enter meets the same
// step, is not timed.
void BM_ResearchStep(benchmark::State& state) {
  const GameDirectory directory(60);
  bool modeSet = state.range(0) == 0;
  bool undoNext = false;
  bool paused = false;
  BenchTerminal terminal([&]() -> bw::KeyPress {
    if (!modeSet) {
      modeSet = true;
      return bench::kF5;
    }
    if (undoNext) {
      undoNext = false;
      state.PauseTiming();
      paused = true;
      return bench::kBackspace;
    }
    if (paused) {
      state.ResumeTiming();
      paused = false;
    }
    if (!state.KeepRunning()) throw StopRun{};
    undoNext = true;
    return bench::kEnter;
  });
  bench::RunGame(directory, terminal);
}
BENCHMARK(BM_ResearchStep)->ArgName("full")->Arg(0)->Arg(1);

// The same step, each time with another advance than the one before, so
// that every step changes the history and writes the save file (a new file
// flushed to disk and renamed over it, once the frame is presented). The
// Backspace and the cursor move between two steps are not timed.
void BM_ResearchStepSaved(benchmark::State& state) {
  const GameDirectory directory(60);
  const bw::KeyPress cycle[] = {bench::kEnter, bench::kBackspace, bench::kDown,
                                bench::kEnter, bench::kBackspace, bench::kUp};
  std::size_t next = 0;
  bool paused = false;
  BenchTerminal terminal([&]() -> bw::KeyPress {
    const bw::KeyPress key = cycle[next++ % std::size(cycle)];
    const bool timed = key == bench::kEnter;
    if (timed && paused) {
      state.ResumeTiming();
      paused = false;
    }
    if (timed && !state.KeepRunning()) throw StopRun{};
    if (!timed && !paused) {
      state.PauseTiming();
      paused = true;
    }
    return key;
  });
  bench::RunGame(directory, terminal);
}
BENCHMARK(BM_ResearchStepSaved)->Unit(benchmark::kMicrosecond);

// F5 rebuilds the block of every recorded step in the other mode.
void BM_SwitchMode140(benchmark::State& state) {
  const GameDirectory directory(140);
  BenchTerminal terminal([&]() -> bw::KeyPress {
    if (!state.KeepRunning()) throw StopRun{};
    return bench::kF5;
  });
  bench::RunGame(directory, terminal);
}
BENCHMARK(BM_SwitchMode140)->Unit(benchmark::kMicrosecond);

// From the start of the run to the first frame: rules.txt read, the save
// file read and every step replayed with its block. Without a save file for
// the fixed part of the cost.
void BM_StartUp(benchmark::State& state) {
  const GameDirectory directory(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    BenchTerminal terminal([]() -> bw::KeyPress { throw StopRun{}; });
    bench::RunGame(directory, terminal);
    benchmark::DoNotOptimize(terminal.Last.Cells.data());
  }
}
BENCHMARK(BM_StartUp)->ArgName("saved")->Arg(-1)->Arg(140)->Unit(benchmark::kMicrosecond);

}  // namespace
