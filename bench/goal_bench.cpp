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
#include <vector>

#include "app/program.h"
#include "bench_game.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "catalogue/target_names.h"
#include "game/candidates.h"
#include "planner/goal_view.h"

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
};
constexpr ClimbedState kSlowFirstPass{
    "0 Nav Inv Phi Cur Sea Ast Cmp Rec Dem Pol Cst Mas Cer Pot Bro War Map Alp",
    "Env, Pla, Mag"};
constexpr ClimbedState kLongProof{"3 Inv E2 Min Alp MP FP Bro Map Mat Tra Lit CoL Mas", "Pla, Env"};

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

// The goal's view of a climbed state with the screen's first budget or with
// the proof's; "proven" tells whether it settled everything.
void ClimbedView(benchmark::State& state, const ClimbedState& climbed, bool proof) {
  const GoalState s = StateOf(climbed);
  const std::vector<bw::AdvanceIndex> goal = Goal(climbed.Goal);
  const bw::PlanLimits limits = proof ? bw::ProofLimits() : bw::PlanLimits{};
  bw::GoalView view;
  for (auto _ : state) {
    view = bw::ViewGoal(Rules(), s.Known, s.StepCount, goal, limits);
    benchmark::DoNotOptimize(view.Marked);
  }
  state.counters["nodes"] = static_cast<double>(view.SearchNodes);
  state.counters["proven"] = view.Status == bw::GoalStatus::Planned ? 1 : 0;
}
BENCHMARK_CAPTURE(ClimbedView, FirstPassSlowest, kSlowFirstPass, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClimbedView, ProofOfSlowestFirstPass, kSlowFirstPass, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClimbedView, FirstPassLongProof, kLongProof, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClimbedView, ProofLongest, kLongProof, true)->Unit(benchmark::kMillisecond);

// A game directory on the example rules, its save file `steps` choices of
// the lowest offered advance long.
struct ExampleGame {
  explicit ExampleGame(const ClimbedState& climbed) {
    Temp.Write("rules.txt", ExampleRulesText());
    std::string text;
    for (const std::string& w : SaveWords(climbed)) text += w + "\r\n";
    Temp.Write("game.sav", text);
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

// The program with a goal, keys from `next`, and the proof's budget if given;
// gives how often the goal's view was worked out.
int RunWithGoal(const ExampleGame& game, const char* goal, bench::BenchTerminal& terminal,
                const std::function<void(bw::Program&)>& before = {},
                std::optional<std::int64_t> proofBudget = std::nullopt) {
  bench::FixedRandom random;
  std::ofstream sink("/dev/null");
  bw::ProgramEnvironment env{terminal, sink, sink, game.Temp.Path(), random, {}, goal,
                             proofBudget};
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
// whose proof takes the whole budget, given more states here so that it runs
// for all of the measuring): a key is never held up by it. "proving" is 1
// when the proof was still under way at the last key.
void BM_CursorMoveWhileProving(benchmark::State& state) {
  const ExampleGame game(kLongProof);
  long typed = 0;
  bw::Program* running = nullptr;
  bool proving = false;
  bench::BenchTerminal terminal([&]() -> bw::KeyPress {
    proving = running != nullptr && running->Game.Proving();
    if (!state.KeepRunning()) throw bench::StopRun{};
    return typed++ % 2 == 0 ? bench::kDown : bench::kUp;
  });
  RunWithGoal(
      game, kLongProof.Goal, terminal, [&](bw::Program& program) { running = &program; },
      std::int64_t{1} << 40);
  state.counters["proving"] = proving ? 1 : 0;
}
BENCHMARK(BM_CursorMoveWhileProving);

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
