// What the real terminal code sends for the frames of a game: the frames are
// taken from a headless run, then presented by CursesTerminal to a pseudo-
// terminal (TERM=xterm-256color), where every byte is counted. The counters
// set the bytes against the cells that really changed and against a minimal
// encoding of those cells.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_game.h"
#include "pty_drain.h"
#include "terminal/cell.h"
#include "terminal/curses/curses_terminal.h"
#include "text/cp437.h"

namespace {

// The frames of a run from a save file of `saved` advances: the one presented
// before the first key, then the one after each key.
std::vector<bw::ScreenModel> RecordFrames(int saved, const std::vector<bw::KeyPress>& keys) {
  const bench::GameDirectory directory(saved);
  std::vector<bw::ScreenModel> frames;
  std::size_t typed = 0;
  bench::BenchTerminal* self = nullptr;
  bench::BenchTerminal terminal([&]() -> bw::KeyPress {
    frames.push_back(self->Last);
    if (typed == keys.size()) throw bench::StopRun{};
    return keys[typed++];
  });
  self = &terminal;
  bench::RunGame(directory, terminal);
  if (frames.size() != keys.size() + 1) throw std::runtime_error("the run ended early");
  return frames;
}

int CountChangedCells(const bw::ScreenModel& before, const bw::ScreenModel& after) {
  int changed = 0;
  for (std::size_t i = 0; i < before.Cells.size(); ++i)
    changed += before.Cells[i] == after.Cells[i] ? 0 : 1;
  return changed;
}

int Utf8Length(char32_t code) {
  return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}
int Digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// SGR for one DOS colour as foreground or background on a 16-colour
// terminal: 30..37 / 90..97, 40..47 / 100..107.
int SgrParameterLength(int dosColour, bool background) {
  const int bright = dosColour >= 8 ? 1 : 0;
  return background && bright ? 3 : 2;
}

// The bytes a minimal encoder would send to turn `before` into `after`: for
// each run of changed cells on a row a cursor address (ESC [ r ; c H), unless
// rewriting the unchanged cells in between is shorter; the UTF-8 of every
// glyph; and an SGR (ESC [ fg ; bg m, or only the half that changes) wherever
// the colours differ from the previous cell sent.
long MinimalEncodingBytes(const bw::ScreenModel& before, const bw::ScreenModel& after) {
  long bytes = 0;
  int lastForeground = -1;
  int lastBackground = -1;
  for (int row = 1; row <= bw::kScreenRows; ++row) {
    int lastSent = -100;  // column of the last cell sent on this row
    for (int column = 1; column <= bw::kScreenColumns; ++column) {
      if (before.At(row, column) == after.At(row, column)) continue;
      const int jump = 4 + Digits(row) + Digits(column);
      int gap = 0;
      for (int c = lastSent + 1; c < column && c >= 1; ++c)
        gap += Utf8Length(bw::Cp437ToUnicode(after.At(row, c).Char));
      bytes += lastSent > 0 && gap <= jump ? gap : jump;
      const bw::Cell& cell = after.At(row, column);
      const int foreground = cell.Attr & 15;
      const int background = cell.Attr >> 4;
      const bool fgChanges = foreground != lastForeground;
      const bool bgChanges = background != lastBackground;
      if (fgChanges || bgChanges) {
        bytes += 3;  // ESC [ ... m
        if (fgChanges) bytes += SgrParameterLength(foreground, false);
        if (bgChanges) bytes += SgrParameterLength(background, true);
        if (fgChanges && bgChanges) bytes += 1;  // ;
      }
      lastForeground = foreground;
      lastBackground = background;
      bytes += Utf8Length(bw::Cp437ToUnicode(cell.Char));
      lastSent = column;
    }
  }
  return bytes;
}

// Standard input and output on the slave side of a pseudo-terminal of 80x25
// while it lives; the master side counts what arrives.
class PseudoTerminal {
public:
  PseudoTerminal() {
    winsize size{};
    size.ws_row = bw::kScreenRows;
    size.ws_col = bw::kScreenColumns;
    if (::openpty(&Master, &Slave, nullptr, nullptr, &size) != 0)
      throw std::runtime_error("openpty");
    ::fcntl(Master, F_SETFL, ::fcntl(Master, F_GETFL) | O_NONBLOCK);
    std::fflush(stdout);
    SavedIn = ::dup(0);
    SavedOut = ::dup(1);
    ::dup2(Slave, 0);
    ::dup2(Slave, 1);
  }
  ~PseudoTerminal() {
    std::fflush(stdout);
    ::dup2(SavedIn, 0);
    ::dup2(SavedOut, 1);
    ::close(SavedIn);
    ::close(SavedOut);
    ::close(Slave);
    ::close(Master);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // Reads until nothing more arrives within `quietMs`; gives the bytes read.
  long Drain(int quietMs) { return bench::DrainUntilQuiet(Master, quietMs); }

private:
  int Master = -1;
  int Slave = -1;
  int SavedIn = -1;
  int SavedOut = -1;
};

void UseXterm() {
  ::setenv("TERM", "xterm-256color", 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
}

constexpr int kQuietMs = 30;

void SetCounters(benchmark::State& state, long bytes, const bw::ScreenModel& before,
                 const bw::ScreenModel& after) {
  const long minimal = MinimalEncodingBytes(before, after);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["changed_cells"] = CountChangedCells(before, after);
  state.counters["minimal_bytes"] = static_cast<double>(minimal);
  state.counters["bytes_per_minimal"] =
      minimal > 0 ? static_cast<double>(bytes) / static_cast<double>(minimal) : 0.0;
}

// The bytes of presenting `after` over `before` and, timed, the present.
void PresentChange(benchmark::State& state, const bw::ScreenModel& before,
                   const bw::ScreenModel& after) {
  UseXterm();
  PseudoTerminal pty;
  long bytes = 0;
  {
    bw::CursesTerminal terminal;
    terminal.Present(before);
    pty.Drain(kQuietMs);
    terminal.Present(after);
    bytes = pty.Drain(kQuietMs);
    for (auto _ : state) {
      state.PauseTiming();
      terminal.Present(before);
      pty.Drain(0);
      state.ResumeTiming();
      terminal.Present(after);
    }
    terminal.Restore();
    pty.Drain(kQuietMs);
  }
  SetCounters(state, bytes, before, after);
}

// Keys of the recorded run: a cursor move, a step, F5.
const std::vector<bw::ScreenModel>& GameFrames() {
  static const std::vector<bw::ScreenModel> frames =
      RecordFrames(60, {bench::kDown, bench::kEnter, bench::kF5});
  return frames;
}
const std::vector<bw::ScreenModel>& LongGameFrames() {
  static const std::vector<bw::ScreenModel> frames = RecordFrames(140, {bench::kF5});
  return frames;
}

void BM_TerminalCursorMove(benchmark::State& state) {
  PresentChange(state, GameFrames()[0], GameFrames()[1]);
}
BENCHMARK(BM_TerminalCursorMove)->Iterations(200);

void BM_TerminalStep(benchmark::State& state) {
  PresentChange(state, GameFrames()[1], GameFrames()[2]);
}
BENCHMARK(BM_TerminalStep)->Iterations(200);

void BM_TerminalSwitchMode140(benchmark::State& state) {
  PresentChange(state, LongGameFrames()[0], LongGameFrames()[1]);
}
BENCHMARK(BM_TerminalSwitchMode140)->Iterations(200);

// The first frame of a run, the terminal taken over; measured against a
// blank screen.
void BM_TerminalFirstFrame(benchmark::State& state) {
  UseXterm();
  const bw::ScreenModel& first = GameFrames()[0];
  PseudoTerminal pty;
  long bytes = 0;
  for (auto _ : state) {
    auto terminal = std::make_unique<bw::CursesTerminal>();
    terminal->Present(first);
    state.PauseTiming();
    bytes = pty.Drain(kQuietMs);
    terminal->Restore();
    terminal.reset();
    pty.Drain(kQuietMs);
    state.ResumeTiming();
  }
  SetCounters(state, bytes, bw::ScreenModel{}, first);
}
BENCHMARK(BM_TerminalFirstFrame)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
