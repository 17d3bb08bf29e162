// What the real terminal code sends for the frames of a game: the frames are
// taken from a headless run, then presented by CursesTerminal to a pseudo-
// terminal (TERM=xterm-256color), where every byte is counted. The counters
// set the bytes against the cells that really changed and against a minimal
// encoding of those cells, and count the writes a frame takes (one is the
// aim: over a network a frame is then one packet).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <csignal>
#include <map>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_game.h"
#include "least_bytes.h"
#include "terminal_replay.h"
#include "pty_drain.h"
#include "support/stdio_pseudo_terminal.h"
#include "terminal/cell.h"
#include "terminal/curses/curses_terminal.h"
#include "text/colours.h"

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
        gap += Utf8Length(after.At(row, c).Char);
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
      bytes += Utf8Length(cell.Char);
      lastSent = column;
    }
  }
  return bytes;
}

// Standard input and output on the slave side of a pseudo-terminal of 80x25
// while it lives; the master side counts what arrives.
class PseudoTerminal {
public:
  // Reads until nothing more arrives within `quietMs`; gives the bytes read.
  long Drain(int quietMs) { return bench::DrainUntilQuiet(Pty.Master(), quietMs); }
  int Master() { return Pty.Master(); }

  // The terminal's size changed; the program hears of it as from a terminal.
  void Resize(int lines, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(lines);
    size.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(Pty.Slave(), TIOCSWINSZ, &size);
    std::raise(SIGWINCH);
  }

private:
  bw::test::StdioPseudoTerminal Pty;
};

void UseXterm() {
  ::setenv("TERM", "xterm-256color", 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
}

constexpr int kQuietMs = 30;

void SetCounters(benchmark::State& state, long bytes, std::size_t writes,
                 const bw::ScreenModel& before, const bw::ScreenModel& after) {
  const long minimal = MinimalEncodingBytes(before, after);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["writes"] = static_cast<double>(writes);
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
  std::size_t writes = 0;
  {
    bw::CursesTerminal terminal;
    terminal.Present(before);
    pty.Drain(kQuietMs);
    const std::size_t writesBefore = terminal.Writes();
    terminal.Present(after);
    writes = terminal.Writes() - writesBefore;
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
  SetCounters(state, bytes, writes, before, after);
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
// blank screen. Its writes include those of the take-over (curses' own start
// and the mouse switched on) before the frame.
void BM_TerminalFirstFrame(benchmark::State& state) {
  UseXterm();
  const bw::ScreenModel& first = GameFrames()[0];
  PseudoTerminal pty;
  long bytes = 0;
  std::size_t writes = 0;
  for (auto _ : state) {
    auto terminal = std::make_unique<bw::CursesTerminal>();
    terminal->Present(first);
    state.PauseTiming();
    writes = terminal->Writes();
    bytes = pty.Drain(kQuietMs);
    terminal->Restore();
    terminal.reset();
    pty.Drain(kQuietMs);
    state.ResumeTiming();
  }
  SetCounters(state, bytes, writes, bw::ScreenModel{}, first);
}
BENCHMARK(BM_TerminalFirstFrame)->Iterations(20)->Unit(benchmark::kMicrosecond);

// Every kind of key, each with the frames the program presents for it: the
// bytes sent against the least bytes that would do (bench/least_bytes.h),
// and the writes. The run starts from a save file of 60 advances. Every byte
// is played into a terminal of the benchmark's own (bench/terminal_replay.h):
// a frame whose bytes it cannot play, or that do not give the frame, stops
// the benchmark, as does a frame with no least to set its bytes against.
// `ratio` is what the aim is judged by (the label says whether it is met):
// the bytes over the least from the terminal's real state to the picture a
// terminal that keeps cells holds; `ratio_seen` the same for the picture
// seen, `ratio_floor` against the earlier floor (best style granted).
struct ScriptKey {
  const char* Kind;
  bw::KeyPress Key;
};
constexpr bw::KeyPress kCtrlRight{bw::scan::CtrlRight, 0, bw::kShiftCtrl};
constexpr bw::KeyPress kPgUp{bw::scan::PgUp, 0, 0};
constexpr bw::KeyPress kEnd{bw::scan::End, 0, 0};
constexpr bw::KeyPress kF1{bw::scan::F1, 0, 0};
constexpr bw::KeyPress kF2{bw::scan::F2, 0, 0};
constexpr bw::KeyPress kSpace{bw::scan::Space, ' ', 0};
constexpr ScriptKey kScript[] = {
    {"down", bench::kDown},          {"right", bench::kRight},
    {"step", bench::kEnter},         {"undo", bench::kBackspace},
    {"redo", kCtrlRight},            {"full_mode", bench::kF5},
    {"brief_mode", bench::kF5},      {"name", kSpace},
    {"strip_back", kPgUp},           {"strip_end", kEnd},
    {"help", kF1},                   {"help_close", bench::kEsc},
    {"prompt", {30, 'a', 0}},        {"prompt_letter", {48, 'b', 0}},
    {"prompt_backspace", bench::kBackspace}, {"prompt_close", bench::kEsc},
    {"goal_editor", kF2},            {"goal_close", bench::kEsc},
};
constexpr std::size_t kScriptKeys = std::size(kScript);

// The frames presented before the first key, then after each key.
std::vector<std::vector<bw::ScreenModel>> RecordScript() {
  const bench::GameDirectory directory(60);
  std::vector<std::vector<bw::ScreenModel>> frames(1);
  std::size_t typed = 0;
  bench::BenchTerminal terminal([&]() -> bw::KeyPress {
    if (typed == kScriptKeys) throw bench::StopRun{};
    frames.emplace_back();
    return kScript[typed++].Key;
  });
  terminal.OnPresent = [&frames](const bw::ScreenModel& model) { frames.back().push_back(model); };
  bench::RunGame(directory, terminal);
  if (frames.size() != kScriptKeys + 1) throw std::runtime_error("the run ended early");
  // A key that leaves the picture as it was presents nothing (the screen is
  // only presented where it changed); the start always presents one.
  if (frames.front().empty()) throw std::runtime_error("the start presented no frame");
  return frames;
}

struct TerminalKind {
  const char* Name;  // in the benchmark's name
  const char* Term;
  bw::ThemeChoice Theme;
  int Colours, Pairs;  // as the terminal's description gives them
};
constexpr TerminalKind kTerminals[] = {
    {"xterm-256color", "xterm-256color", bw::ThemeChoice::Default, 256, 65536},
    {"xterm", "xterm", bw::ThemeChoice::Default, 8, 64},
    {"xterm-16color", "xterm-16color", bw::ThemeChoice::Default, 16, 256},
    {"dos-colours", "xterm-256color", bw::ThemeChoice::Dos, 256, 65536},
};

// How the terminal shows each attribute, found as the program finds it.
std::array<bench::LookOf, 256> LooksFor(const TerminalKind& kind) {
  const bw::ColourMode mode = bw::ChooseColourMode(true, kind.Colours, kind.Pairs, kind.Theme);
  std::array<bw::ColourPair, 256> byPair{};
  for (const bw::ColourPair& pair : bw::ColourPairTable(mode))
    if (pair.Pair >= 0 && pair.Pair < 256) byPair[static_cast<std::size_t>(pair.Pair)] = pair;
  const std::array<bw::CellStyle, 256> styles = bw::StyleTable(mode);
  std::array<bench::LookOf, 256> looks{};
  for (std::size_t attr = 0; attr < 256; ++attr) {
    const bw::CellStyle& style = styles[attr];
    const bw::ColourPair& pair = byPair[static_cast<std::size_t>(style.Pair) & 0xFF];
    looks[attr] = bench::LookOf{style.Bold, style.Reverse, style.Underline,
                                style.Pair == 0 ? 7 : pair.Foreground,
                                style.Pair == 0 ? 0 : pair.Background};
  }
  return looks;
}

// With BW_DUMP_BYTES set, the bytes of each frame (and the least's, in
// words) go to standard error, escapes and controls readable.
void DumpBytes(const std::string& terminal, const std::string& name, const std::string& sent) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char c : sent) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0x1b) {
      shown += "\\e";
    } else if (byte < 0x20 || byte == 0x7f) {
      shown += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
    } else {
      shown += c;
    }
  }
  std::fprintf(stderr, "%s %s (%zu): %s\n", terminal.c_str(), name.c_str(), sent.size(), shown.c_str());
}

// A frame's bytes against three leasts: from the terminal's real state to
// the picture the program is held to (the one the aim is judged by), the
// same to the picture seen, and the floor that grants the best style.
struct KindFigures {
  long Bytes = 0, Least = 0, SeenLeast = 0, Floor = 0;
  std::size_t Writes = 0, Frames = 0;
};
constexpr int kResizedLines = 30, kResizedColumns = 100;

// Every key of the script on one kind of terminal; then a resize to 100x30.
std::map<std::string, KindFigures> MeasureScript(const TerminalKind& kind) {
  static const std::vector<std::vector<bw::ScreenModel>> frames = RecordScript();
  ::setenv("TERM", kind.Term, 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  const std::array<bench::LookOf, 256> looks = LooksFor(kind);
  std::map<std::string, KindFigures> figures;
  PseudoTerminal pty;
  bw::CursesOptions options;
  options.Theme = kind.Theme;
  bw::CursesTerminal terminal(options);
  // Everything sent is played into a terminal of its own, which gives the
  // state each frame starts from and shows whether the bytes gave the frame.
  bench::TerminalReplay replay(bw::kScreenRows, bw::kScreenColumns);
  const auto play = [&](const std::string& name, const std::string& sent) {
    if (std::getenv("BW_DUMP_BYTES") != nullptr) DumpBytes(kind.Name, name, sent);
    if (!replay.Play(sent))
      throw std::runtime_error(std::string(kind.Name) + " " + name + ": cannot play " + replay.Error());
  };
  terminal.KeyWaiting();  // the take-over, measured apart
  std::string takeOver;
  bench::DrainUntilQuiet(pty.Master(), kQuietMs, &takeOver);
  play("take_over", takeOver);
  figures["take_over"] = KindFigures{static_cast<long>(takeOver.size()), 0, 0, 0, terminal.Writes(), 0};
  const auto present = [&](const std::string& name, const std::vector<bw::ScreenModel>& models,
                           const bench::TerminalGrid* before, const bench::TerminalGrid& after) {
    bench::FrameStart start{replay.CursorLine(), replay.CursorColumn(), true, replay.Style()};
    const bench::TerminalReplay startReplay = replay;
    const std::size_t writes = terminal.Writes();
    for (const bw::ScreenModel& model : models) terminal.Present(model);
    KindFigures& figure = figures[name];
    std::string sent;
    figure.Bytes = bench::DrainUntilQuiet(pty.Master(), kQuietMs, &sent);
    play(name, sent);
    std::string why;
    if (!replay.Shows(looks, after, why))
      throw std::runtime_error(std::string(kind.Name) + " " + name + ": the bytes do not give the frame (" +
                               why + ")");
    figure.Writes = terminal.Writes() - writes;
    figure.Frames = models.size();
    // The least's own bytes, played from the same state, must give the frame too.
    const auto least = [&](bench::Picture picture, long& figureLeast) {
      std::string bytes;
      figureLeast = bench::LeastBytes(looks, before, after, &start, picture, &bytes);
      bench::TerminalReplay own = startReplay;
      std::string wrong;
      if (static_cast<long>(bytes.size()) != figureLeast || !own.Play(bytes) || !own.Shows(looks, after, wrong))
        throw std::runtime_error(std::string(kind.Name) + " " + name + ": the least's bytes do not give the frame (" +
                                 own.Error() + wrong + ")");
      if (std::getenv("BW_DUMP_BYTES") != nullptr && picture == bench::Picture::Kept)
        DumpBytes(kind.Name, name + " least", bytes);
    };
    least(bench::Picture::Kept, figure.Least);
    least(bench::Picture::Seen, figure.SeenLeast);
    figure.Floor = bench::LeastBytes(looks, before, after, nullptr, bench::Picture::Seen);
    if (figure.Bytes > 0 && (figure.Least <= 0 || figure.Floor <= 0))
      throw std::runtime_error(std::string(kind.Name) + " " + name + ": no least to measure against");
  };
  bench::TerminalGrid shown = bench::GridOf(frames[0].back(), bw::kScreenRows, bw::kScreenColumns);
  present("first_frame", frames[0], nullptr, shown);
  for (std::size_t key = 0; key < kScriptKeys; ++key) {
    const bench::TerminalGrid next =
        frames[key + 1].empty()
            ? shown
            : bench::GridOf(frames[key + 1].back(), bw::kScreenRows, bw::kScreenColumns);
    present(kScript[key].Kind, frames[key + 1], &shown, next);
    shown = next;
  }
  pty.Resize(kResizedLines, kResizedColumns);
  replay.Resize(kResizedLines, kResizedColumns);
  while (!terminal.KeyWaiting()) {
  }
  if (!bw::IsSizeReport(terminal.ReadKey())) throw std::runtime_error("no size report");
  present("resize_100x30", {frames.back().back()}, nullptr,
          bench::GridOf(frames.back().back(), kResizedLines, kResizedColumns));
  terminal.Restore();
  pty.Drain(kQuietMs);
  return figures;
}

const std::map<std::string, KindFigures>& FiguresFor(const TerminalKind& kind) {
  static std::map<std::string, std::map<std::string, KindFigures>> measured;
  auto found = measured.find(kind.Name);
  if (found == measured.end()) found = measured.emplace(kind.Name, MeasureScript(kind)).first;
  return found->second;
}

// The aim a kind of frame is judged by: its bytes over the least from the
// terminal's real state to the picture kept (`ratio`), at most 1.25 for a
// key, 1.5 for a whole frame (the first, a resize).
double AimFor(const std::string& name) {
  return name == "first_frame" || name.starts_with("resize") ? 1.5 : 1.25;
}

// One line per kind of key and terminal; the figures are the counters (the
// time is that of reading them), the label says whether the aim is met.
void ReportKind(benchmark::State& state, const TerminalKind& kind, const std::string& name) {
  const KindFigures& figure = FiguresFor(kind).at(name);
  for (auto _ : state) benchmark::DoNotOptimize(figure.Bytes);
  state.counters["bytes"] = static_cast<double>(figure.Bytes);
  state.counters["writes"] = static_cast<double>(figure.Writes);
  state.counters["frames"] = static_cast<double>(figure.Frames);
  if (name == "take_over") return;
  if (figure.Bytes == 0) {
    state.SetLabel("nothing sent");
    return;
  }
  const auto ratio = [&figure](long least) {
    return static_cast<double>(figure.Bytes) / static_cast<double>(least);
  };
  state.counters["least"] = static_cast<double>(figure.Least);
  state.counters["ratio"] = ratio(figure.Least);
  state.counters["seen_least"] = static_cast<double>(figure.SeenLeast);
  state.counters["ratio_seen"] = ratio(figure.SeenLeast);
  state.counters["floor"] = static_cast<double>(figure.Floor);
  state.counters["ratio_floor"] = ratio(figure.Floor);
  const double aim = AimFor(name);
  char label[64];
  std::snprintf(label, sizeof label, "ratio %s %.2f", ratio(figure.Least) <= aim ? "<=" : "OVER", aim);
  state.SetLabel(label);
}

[[maybe_unused]] const bool kRegistered = [] {
  std::vector<std::string> names = {"take_over", "first_frame"};
  for (const ScriptKey& key : kScript) names.emplace_back(key.Kind);
  names.emplace_back("resize_100x30");
  for (const TerminalKind& kind : kTerminals) {
    for (const std::string& name : names) {
      benchmark::RegisterBenchmark(("BM_KeyBytes/" + std::string(kind.Name) + "/" + name).c_str(),
                                   [&kind, name](benchmark::State& state) {
                                     ReportKind(state, kind, name);
                                   })
          ->Iterations(1);
    }
  }
  return true;
}();

}  // namespace
