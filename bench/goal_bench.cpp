// The research goal on the example rules: the goal's view worked out afresh
// at each step of a game that follows the marks, and the whole program with a
// goal set, for a key that changes nothing (no search) and for a research
// step (a new search), each from key to presented frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "bench_game.h"
#include "pty_program.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "catalogue/target_names.h"
#include "game/candidates.h"
#include "planner/goal_view.h"
#include "support/hand_catalogue.h"
#include "support/hand_game_files.h"

namespace {

std::filesystem::path ExampleRules() {
  if (const char* given = std::getenv("BW_RULES")) return given;
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "examples" / "rules.txt";
}

std::string ExampleRulesText() {
  std::ifstream in(ExampleRules(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const bw::Catalogue& Rules() {
  static const bw::Catalogue* rules = [] {
    auto* catalogue = new bw::Catalogue;
    std::string error;
    if (!bw::ReadCatalogueText(ExampleRulesText(), *catalogue, error)) {
      std::fprintf(stderr, "%s (set BW_RULES to the example rules.txt)\n", error.c_str());
      std::exit(1);
    }
    return catalogue;
  }();
  return *rules;
}

std::vector<bw::AdvanceIndex> Goal(const char* text) {
  const bw::TargetList list = bw::LookUpTargets(Rules(), text);
  if (!list.Ok) {
    std::fprintf(stderr, "%s\n", list.Problem.c_str());
    std::exit(1);
  }
  return list.Targets;
}

struct GoalState {
  bw::AdvanceSet Known;
  int StepCount = 1;
};

// Every state of a game from the start that takes a marked advance at each
// step until the goal is reached.
std::vector<GoalState> StatesToTheGoal(const std::vector<bw::AdvanceIndex>& goal) {
  std::vector<GoalState> states{GoalState{}};
  for (;;) {
    const GoalState& now = states.back();
    const bw::GoalView view = bw::ViewGoal(Rules(), now.Known, now.StepCount, goal);
    if (view.Status != bw::GoalStatus::Planned || view.Marked.Empty()) break;
    GoalState next = now;
    next.Known.Insert(static_cast<bw::AdvanceIndex>(view.Marked.Lowest()));
    ++next.StepCount;
    states.push_back(next);
  }
  return states;
}

// The view a step asks for once its history changed, at each state on the
// way; "nodes_max" is the most states one search looked at, "slowest_view_us"
// the longest one view took.
void GoalViewOnTheWay(benchmark::State& state, const char* goalText) {
  const std::vector<bw::AdvanceIndex> goal = Goal(goalText);
  const std::vector<GoalState> states = StatesToTheGoal(goal);
  std::int64_t most = 0;
  double slowest = 0;
  for (auto _ : state) {
    for (const GoalState& s : states) {
      const auto start = std::chrono::steady_clock::now();
      const bw::GoalView view = bw::ViewGoal(Rules(), s.Known, s.StepCount, goal);
      benchmark::DoNotOptimize(view.Marked);
      const std::chrono::duration<double, std::micro> took =
          std::chrono::steady_clock::now() - start;
      slowest = std::max(slowest, took.count());
      most = std::max(most, view.SearchNodes);
    }
  }
  state.counters["slowest_view_us"] = slowest;
  state.counters["views"] = static_cast<double>(states.size());
  state.counters["per_view_us"] = benchmark::Counter(
      static_cast<double>(states.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["nodes_max"] = static_cast<double>(most);
}
BENCHMARK_CAPTURE(GoalViewOnTheWay, Monarchy, "Mon")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GoalViewOnTheWay, SanitationEconomics, "San, Eco")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GoalViewOnTheWay, Computers, "Computers")->Unit(benchmark::kMillisecond);

// The slowest states the climber (bench/climb) found on the example rules, as
// save files (newest first, after the free advances) and goals: the goal's
// first pass before the frame, and the proof that goes on in the background.
struct ClimbedState {
  const char* Save;
  const char* Goal;
  const char* Avoid = "";  // advances the plan never chooses, by abbreviation
};
constexpr ClimbedState kSlowFirstPass{
    "0 Nav Inv Phi Cur Sea Ast Cmp Rec Dem Pol Cst Mas Cer Pot Bro War Map Alp",
    "Env, Pla, Mag"};
constexpr ClimbedState kLongProof{"3 Inv E2 Min Alp MP FP Bro Map Mat Tra Lit CoL Mas", "Pla, Env"};
// The same with two advances avoided that the goals do not need, so that
// every state the search looks at leaves them out of its detours.
constexpr ClimbedState kSlowFirstPassAvoiding{kSlowFirstPass.Save, kSlowFirstPass.Goal, "Fun Esp"};
constexpr ClimbedState kLongProofAvoiding{kLongProof.Save, kLongProof.Goal, "Fun Esp"};

// The lines of the save file: the free advances, then the advances newest first.
std::vector<std::string> SaveWords(const ClimbedState& climbed) {
  std::vector<std::string> words;
  std::string word;
  for (const char* c = climbed.Save;; ++c) {
    if (*c == ' ' || *c == 0) {
      if (!word.empty()) words.push_back(word);
      word.clear();
      if (*c == 0) break;
    } else {
      word += *c;
    }
  }
  return words;
}

GoalState StateOf(const ClimbedState& climbed) {
  const std::vector<std::string> words = SaveWords(climbed);
  GoalState s;
  int recorded = 0;
  for (std::size_t i = 1; i < words.size(); ++i) {
    bw::AdvanceIndex a = 0;
    if (!bw::FindAbbreviation(Rules(), words[i], a)) {
      std::fprintf(stderr, "no advance %s\n", words[i].c_str());
      std::exit(1);
    }
    if (!s.Known.Contains(a)) ++recorded;
    s.Known.Insert(a);
  }
  s.StepCount = 1 - std::atoi(words.front().c_str()) + recorded;
  return s;
}

// Which budget a view is worked out with: the first pass's without a screen,
// the first pass's before a frame while a proof can follow, or the proof's.
enum class Budget { First, Frame, Proof };

bw::PlanLimits LimitsOf(Budget budget) {
  bw::PlanLimits limits;
  if (budget == Budget::Frame) limits.NodeBudget = bw::kFramePassNodeBudget;
  if (budget == Budget::Proof) limits = bw::ProofLimits();
  return limits;
}

// The goal's view of a climbed state with one of those budgets; "proven"
// tells whether it settled everything.
void ClimbedView(benchmark::State& state, const ClimbedState& climbed, Budget budget) {
  const GoalState s = StateOf(climbed);
  const std::vector<bw::AdvanceIndex> goal = Goal(climbed.Goal);
  bw::PlanLimits limits = LimitsOf(budget);
  for (const std::string& word : SaveWords({climbed.Avoid, ""})) {
    bw::AdvanceIndex a = 0;
    if (!bw::FindAbbreviation(Rules(), word, a)) std::exit(1);
    limits.Avoided.Insert(a);
  }
  bw::GoalView view;
  for (auto _ : state) {
    view = bw::ViewGoal(Rules(), s.Known, s.StepCount, goal, limits);
    benchmark::DoNotOptimize(view.Marked);
  }
  state.counters["nodes"] = static_cast<double>(view.SearchNodes);
  state.counters["proven"] = view.Status == bw::GoalStatus::Planned ? 1 : 0;
}
BENCHMARK_CAPTURE(ClimbedView, FirstPassSlowest, kSlowFirstPass, Budget::First)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClimbedView, FramePassSlowest, kSlowFirstPass, Budget::Frame)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClimbedView, ProofOfSlowestFirstPass, kSlowFirstPass, Budget::Proof)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClimbedView, FirstPassLongProof, kLongProof, Budget::First)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClimbedView, FramePassLongProof, kLongProof, Budget::Frame)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClimbedView, ProofLongest, kLongProof, Budget::Proof)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClimbedView, FirstPassSlowestAvoiding, kSlowFirstPassAvoiding, Budget::First)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClimbedView, ProofOfSlowestFirstPassAvoiding, kSlowFirstPassAvoiding,
                  Budget::Proof)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClimbedView, FirstPassLongProofAvoiding, kLongProofAvoiding, Budget::First)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClimbedView, ProofLongestAvoiding, kLongProofAvoiding, Budget::Proof)
    ->Unit(benchmark::kMillisecond);

// A state whose background proof is long: on the example rules the frame's
// first pass settles every climbed state, so it is the game built to defeat
// the planner's bounds (tests/support/hand_catalogue.h) with 20 advances more
// that need nothing, each a detour the proof must rule out: some 1,100,000
// states, over a second, where the game alone takes 110,000.
const bw::test::HandGame& LongProofGame() {
  static const bw::test::HandGame game = [] {
    bw::test::HandGame longer = bw::test::BoundDefeatingGame();
    const auto first = static_cast<int>(longer.Advances.size());
    for (int i = first; i < first + 20; ++i) longer.Advances.push_back({"A" + std::to_string(i)});
    return longer;
  }();
  return game;
}

const bw::test::BoundDefeatingFiles& LongProof() {
  static const bw::test::BoundDefeatingFiles files = bw::test::HandGameFiles(LongProofGame());
  return files;
}

// That proof alone, as the background worker runs it; "proven" tells whether
// it settled everything before its time ran out.
void BM_LongProof(benchmark::State& state) {
  const bw::test::HandGame& game = LongProofGame();
  const bw::Catalogue catalogue = bw::test::MakeCatalogue(game.Advances);
  bw::GoalView view;
  for (auto _ : state) {
    view = bw::ViewGoal(catalogue, game.KnownSet(), game.StepCount, game.TargetList(),
                        bw::ProofLimits());
    benchmark::DoNotOptimize(view.Marked);
  }
  state.counters["nodes"] = static_cast<double>(view.SearchNodes);
  state.counters["proven"] = view.Status == bw::GoalStatus::Planned ? 1 : 0;
}
BENCHMARK(BM_LongProof)->Iterations(1)->Unit(benchmark::kMillisecond);

// A game directory on the example rules, its save file `steps` choices of
// the lowest offered advance long.
struct ExampleGame {
  explicit ExampleGame(const ClimbedState& climbed) {
    Temp.Write("rules.txt", ExampleRulesText());
    std::string text;
    for (const std::string& w : SaveWords(climbed)) text += w + "\r\n";
    Temp.Write("game.sav", text);
  }
  // The game built to defeat the planner's bounds, its rules instead of the
  // example's.
  explicit ExampleGame(const bw::test::BoundDefeatingFiles& files) {
    Temp.Write("rules.txt", files.Rules);
    Temp.Write("game.sav", files.Save);
  }
  explicit ExampleGame(int steps) {
    Temp.Write("rules.txt", ExampleRulesText());
    bw::AdvanceSet known;
    std::vector<std::string> lines;
    for (int step = 1; step <= steps; ++step) {
      bw::AdvanceSet offered;
      bw::AdvanceSet researchable;
      bw::ComputeCandidatesFor(Rules(), known, step, offered, researchable);
      const auto pick = static_cast<bw::AdvanceIndex>(offered.Without(known).Lowest());
      known.Insert(pick);
      lines.push_back(bw::AbbreviationOf(Rules(), pick));
    }
    std::string text = "0\r\n";
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) text += *line + "\r\n";
    Temp.Write("game.sav", text);
  }
  bw::test::TempDirectory Temp{"goalbench"};
};

// The program with a goal, keys from `next`, and the proof's budget if given
// (as --budget gives it); gives how often the goal's view was worked out.
int RunWithGoal(const ExampleGame& game, const char* goal, bench::BenchTerminal& terminal,
                const std::function<void(bw::Program&)>& before = {},
                std::optional<std::int64_t> proofBudget = std::nullopt) {
  bench::FixedRandom random;
  std::ofstream sink("/dev/null");
  bw::ProgramEnvironment env{terminal, sink, sink, game.Temp.Path(), random, {}, goal};
  env.proofBudget = proofBudget;
  auto program = std::make_unique<bw::Program>(terminal);
  if (before) before(*program);
  try {
    bw::RunProgramOn(*program, {"game.sav"}, env);
  } catch (const bench::StopRun&) {
  }
  return program->Game.GoalSearches();
}

// Cursor moves in a step 30 with the goal set: the view is kept, no search.
void BM_CursorMoveWithGoal(benchmark::State& state) {
  const ExampleGame game(30);
  long typed = 0;
  bench::BenchTerminal terminal([&]() -> bw::KeyPress {
    if (!state.KeepRunning()) throw bench::StopRun{};
    return typed++ % 2 == 0 ? bench::kDown : bench::kUp;
  });
  const int searches = RunWithGoal(game, "Sanitation, Economics", terminal);
  state.counters["searches"] = searches;
}
BENCHMARK(BM_CursorMoveWithGoal);

// The same cursor moves while the goal's proof runs on its worker (a state
// whose proof takes the whole budget, given more states here): a key is
// never held up by it. A fixed number of keys, far fewer than the proof
// takes to end (a key draws the whole frame, some microseconds, and the
// proof ends after about half a second on a loaded machine), and the proof
// must still run at the last of them: when it does not, the figure is not
// what the name says and the run fails.
void BM_CursorMoveWhileProving(benchmark::State& state) {
  const ExampleGame game(LongProof());
  long typed = 0;
  long reads = 0;         // the program asked for a key
  long provingReads = 0;  // and the proof was under way then
  bw::Program* running = nullptr;
  bench::BenchTerminal terminal([&]() -> bw::KeyPress {
    ++reads;
    if (running != nullptr && running->Game.ProofSearching()) ++provingReads;
    if (!state.KeepRunning()) throw bench::StopRun{};
    return typed++ % 2 == 0 ? bench::kDown : bench::kUp;
  });
  RunWithGoal(
      game, LongProof().Targets.c_str(), terminal, [&](bw::Program& program) { running = &program; },
      std::int64_t{1} << 40);
  // From the start's frame to the last key's, the proof was under way.
  if (provingReads < reads) {
    state.SkipWithError(("the proof ended before the keys did: " + std::to_string(provingReads) +
                         " of " + std::to_string(reads) + " reads met it")
                            .c_str());
  }
  state.counters["proving"] = reads > 0 && provingReads == reads ? 1 : 0;
}
BENCHMARK(BM_CursorMoveWhileProving)->Iterations(20000);

// Times a key from the moment the benchmark hands it to the program to the
// first frame presented after it (the save that follows the frame is not
// in it), as the iteration's manual time.
class KeyToFrame {
public:
  KeyToFrame(benchmark::State& state, bench::BenchTerminal& terminal) : State(state) {
    terminal.OnPresent = [this](const bw::ScreenModel&) {
      if (!Waiting) return;
      Waiting = false;
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - Typed;
      State.SetIterationTime(took.count());
      Slowest = std::max(Slowest, took.count());
    };
  }
  // Called as the timed key is handed over.
  void Typing() {
    Waiting = true;
    Typed = std::chrono::steady_clock::now();
  }
  double SlowestMs() const { return Slowest * 1000; }

private:
  benchmark::State& State;
  bool Waiting = false;
  std::chrono::steady_clock::time_point Typed;
  double Slowest = 0;
};

// A key that changes the history (Backspace, undo) on the state of the
// longest proof, key to frame, with the proof under way for `provedMs`
// before it (a stop, then the undo's own first pass), or, with provedMs 0,
// once the proof has ended: the same key and state with no proof to stop.
// The Ctrl+Right that redoes it (and starts the proof again) is not timed.
// A key that did not meet the proof as meant (under way, or ended) fails the
// run.
void HistoryKeyAndProof(benchmark::State& state, int provedMs) {
  const ExampleGame game(LongProof());
  bw::Program* running = nullptr;
  bool undoDone = false;
  long asMeant = 0;
  long keys = 0;
  constexpr bw::KeyPress kCtrlRight{bw::scan::CtrlRight, 0, bw::kShiftCtrl};
  bench::BenchTerminal terminal({});
  KeyToFrame timer(state, terminal);
  terminal.NextKey = [&]() -> bw::KeyPress {
    if (undoDone) {
      undoDone = false;
      return kCtrlRight;
    }
    if (!state.KeepRunning()) throw bench::StopRun{};
    const bw::Session& memo = running->Game;
    if (provedMs > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(provedMs));
      if (memo.ProofSearching()) ++asMeant;
    } else {
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (memo.ProofSearching() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      if (!memo.ProofSearching()) ++asMeant;
    }
    ++keys;
    undoDone = true;
    timer.Typing();
    return bench::kBackspace;
  };
  RunWithGoal(game, LongProof().Targets.c_str(), terminal, [&](bw::Program& program) { running = &program; });
  if (asMeant < keys) {
    state.SkipWithError(provedMs > 0 ? "the proof had ended before the key"
                                     : "the proof did not end before the key");
  }
  state.counters["proving"] = provedMs > 0 && keys > 0 && asMeant == keys ? 1 : 0;
  state.counters["slowest_ms"] = timer.SlowestMs();
}
BENCHMARK_CAPTURE(HistoryKeyAndProof, WhileProving400ms, 400)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HistoryKeyAndProof, ProofEnded, 0)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Undo and redo, each timed from key to frame, on the state of the slowest
// first pass: the frame must not wait for the goal's search.
void BM_StepOnHardGoalState(benchmark::State& state) {
  const ExampleGame game(kSlowFirstPass);
  long typed = 0;
  constexpr bw::KeyPress kCtrlRight{bw::scan::CtrlRight, 0, bw::kShiftCtrl};
  bench::BenchTerminal terminal({});
  KeyToFrame timer(state, terminal);
  terminal.NextKey = [&]() -> bw::KeyPress {
    if (!state.KeepRunning()) throw bench::StopRun{};
    timer.Typing();
    return typed++ % 2 == 0 ? bench::kBackspace : kCtrlRight;
  };
  RunWithGoal(game, kSlowFirstPass.Goal, terminal);
  state.counters["slowest_ms"] = timer.SlowestMs();
}
BENCHMARK(BM_StepOnHardGoalState)->UseManualTime()->Unit(benchmark::kMillisecond);

// From the start of the run to its first frame on that state, the goal set.
void BM_StartUpOnHardGoalState(benchmark::State& state) {
  const ExampleGame game(kSlowFirstPass);
  double slowest = 0;
  for (auto _ : state) {
    bench::BenchTerminal terminal([]() -> bw::KeyPress { throw bench::StopRun{}; });
    const auto start = std::chrono::steady_clock::now();
    std::chrono::duration<double> took{0};
    terminal.OnPresent = [&](const bw::ScreenModel&) {
      if (took.count() == 0) took = std::chrono::steady_clock::now() - start;
    };
    RunWithGoal(game, kSlowFirstPass.Goal, terminal);
    state.SetIterationTime(took.count());
    slowest = std::max(slowest, took.count());
  }
  state.counters["slowest_ms"] = slowest * 1000;
}
BENCHMARK(BM_StartUpOnHardGoalState)->UseManualTime()->Unit(benchmark::kMillisecond);

// The real program in a pseudo-terminal on the state of the longest proof:
// resident memory once the proof has ended (the program then uses no
// processor time), and the peak during the run; with no goal for the
// figures without a proof. A run with the goal whose first frame does not
// say "proving", or whose proof never ends, fails.
void ProofMemory(benchmark::State& state, bool withGoal) {
  const ExampleGame game(LongProof());
  bench::ProcessMemory memory;
  int exitCode = -1;
  for (auto _ : state) {
    std::vector<std::string> args{"game.sav"};
    if (withGoal) args.insert(args.begin(), {"--goal", LongProof().Targets});
    bench::PtyProgram program(game.Temp.Path(), args);
    std::string sent = program.Drain(300);
    if (withGoal && sent.find("proving") == std::string::npos) {
      state.SkipWithError("the first frame does not say \"proving\": no proof to measure");
      return;
    }
    const std::size_t firstFrame = sent.size();
    if (!program.WaitUntilIdle(300, std::chrono::seconds(60), sent)) {
      state.SkipWithError("the program did not come to rest");
      return;
    }
    if (withGoal && sent.size() == firstFrame) {
      state.SkipWithError("the proof's answer never reached the screen");
      return;
    }
    if (!program.Memory(memory)) {
      state.SkipWithError("/proc does not tell the program's memory");
      return;
    }
    program.Type("\x1b[21~");  // F10 on xterm
    program.Drain(200);
    program.Type("y");
    program.Drain(200);
    exitCode = program.Wait();
  }
  if (exitCode != 0) {
    state.SkipWithError(("the program ended with " + std::to_string(exitCode)).c_str());
  }
  state.counters["resident_kib"] = static_cast<double>(memory.ResidentKib);
  state.counters["peak_kib"] = static_cast<double>(memory.PeakKib);
}
BENCHMARK_CAPTURE(ProofMemory, AfterProof, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProofMemory, NoGoal, false)->Iterations(1)->Unit(benchmark::kMillisecond);

// A research step with the goal set: Enter records the advance, and the next
// step works the goal's view out afresh before its frame. The Backspace that
// takes it back (another search) is not timed.
void BM_ResearchStepWithGoal(benchmark::State& state) {
  const ExampleGame game(30);
  bool undoNext = false;
  bool paused = false;
  bench::BenchTerminal terminal([&]() -> bw::KeyPress {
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
    if (!state.KeepRunning()) throw bench::StopRun{};
    undoNext = true;
    return bench::kEnter;
  });
  RunWithGoal(game, "Sanitation, Economics", terminal);
}
BENCHMARK(BM_ResearchStepWithGoal)->Unit(benchmark::kMicrosecond);

}  // namespace
