// The research planner on the example rules: single targets from the start of
// a game, every target from the start, and every target from mid-game states;
// several targets at once; and the goal view's question (AnswerGoal: the
// shortest plan beginning with each offered advance) on the same states.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "game/candidates.h"
#include "planner/goal_query.h"
#include "planner/planner.h"
#include "support/hand_catalogue.h"

namespace {

std::filesystem::path ExampleRules() {
  if (const char* given = std::getenv("BW_RULES")) return given;
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "examples" / "rules.txt";
}

const bw::Catalogue& Rules() {
  static const bw::Catalogue* rules = [] {
    auto* catalogue = new bw::Catalogue;
    std::string error;
    if (!bw::ReadCatalogue(ExampleRules(), *catalogue, error)) {
      std::fprintf(stderr, "%s (set BW_RULES to the example rules.txt)\n", error.c_str());
      std::exit(1);
    }
    return catalogue;
  }();
  return *rules;
}

bw::AdvanceIndex Find(const char* abbreviation) {
  bw::AdvanceIndex index = 0;
  if (!bw::FindAbbreviation(Rules(), abbreviation, index)) {
    std::fprintf(stderr, "no advance %s in the example rules\n", abbreviation);
    std::exit(1);
  }
  return index;
}

void PlanFromStart(benchmark::State& state, const char* abbreviation) {
  const bw::AdvanceIndex target = Find(abbreviation);
  std::int64_t nodes = 0;
  std::size_t steps = 0;
  for (auto _ : state) {
    const bw::ResearchPlan plan = bw::PlanResearch(Rules(), bw::AdvanceSet{}, 1, target);
    benchmark::DoNotOptimize(plan.Steps.data());
    nodes = plan.SearchNodes;
    steps = plan.Steps.size();
  }
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["nodes"] = static_cast<double>(nodes);
}

// Future Technology needs the most advances; Mobile Warfare, Plastics and
// Future Technology all have last steps that the hiding rule blocks at the
// lower bound; Stealth was the slowest target from the start when measured.
BENCHMARK_CAPTURE(PlanFromStart, FutureTechnology, "...")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlanFromStart, MobileWarfare, "Mob")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlanFromStart, Plastics, "Pla")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlanFromStart, Stealth, "Sth")->Unit(benchmark::kMicrosecond);

void PlanEveryTargetFromStart(benchmark::State& state) {
  const bw::Catalogue& rules = Rules();
  for (auto _ : state) {
    for (int t = rules.FirstIndex; t <= rules.LastIndex; ++t) {
      const bw::ResearchPlan plan =
          bw::PlanResearch(rules, bw::AdvanceSet{}, 1, static_cast<bw::AdvanceIndex>(t));
      benchmark::DoNotOptimize(plan.Steps.data());
    }
  }
  state.counters["targets"] = rules.LastIndex - rules.FirstIndex + 1;
}
BENCHMARK(PlanEveryTargetFromStart)->Unit(benchmark::kMillisecond);

struct GameState {
  bw::AdvanceSet Known;
  int StepCount = 1;
};

// Games played at random: mostly offered advances, now and then one typed in
// out of turn, as goody huts and treaties give them.
std::vector<GameState> MidGames() {
  const bw::Catalogue& rules = Rules();
  std::mt19937 random(65);
  std::vector<GameState> games;
  for (int g = 0; g < 40; ++g) {
    GameState game;
    game.StepCount = 1 - static_cast<int>(random() % 6);
    const int steps = 10 + static_cast<int>(random() % 60);
    for (int s = 0; s < steps; ++s) {
      bw::AdvanceSet offered;
      bw::AdvanceSet researchable;
      bw::ComputeCandidatesFor(rules, game.Known, game.StepCount, offered, researchable);
      std::vector<bw::AdvanceIndex> choices;
      for (bw::AdvanceIndex a : offered) {
        if (!game.Known.Contains(a)) choices.push_back(a);
      }
      if (random() % 10 == 0) {
        const auto a = static_cast<bw::AdvanceIndex>(random() % (rules.LastIndex + 1u));
        if (!game.Known.Contains(a)) choices.assign(1, a);
      }
      if (choices.empty()) break;
      game.Known.Insert(choices[random() % choices.size()]);
      ++game.StepCount;
    }
    games.push_back(game);
  }
  return games;
}

void PlanEveryTargetMidGame(benchmark::State& state) {
  const bw::Catalogue& rules = Rules();
  const std::vector<GameState> games = MidGames();
  for (auto _ : state) {
    for (const GameState& game : games) {
      for (int t = rules.FirstIndex; t <= rules.LastIndex; ++t) {
        const bw::ResearchPlan plan =
            bw::PlanResearch(rules, game.Known, game.StepCount, static_cast<bw::AdvanceIndex>(t));
        benchmark::DoNotOptimize(plan.Steps.data());
      }
    }
  }
  state.counters["plans"] =
      static_cast<double>(games.size()) * (rules.LastIndex - rules.FirstIndex + 1);
}
BENCHMARK(PlanEveryTargetMidGame)->Unit(benchmark::kMillisecond);

// A save file may record advances without their prerequisites (typed in by
// hand, or from another set of rules). The plan's detours then tend to fall
// at its end, where only a chain of needed advances is left.
void PlanFromSave(benchmark::State& state, const std::vector<const char*>& recorded, int stepCount,
                  const char* abbreviation) {
  bw::AdvanceSet known;
  for (const char* entry : recorded) known.Insert(Find(entry));
  const bw::AdvanceIndex target = Find(abbreviation);
  std::int64_t nodes = 0;
  std::size_t steps = 0;
  for (auto _ : state) {
    const bw::ResearchPlan plan = bw::PlanResearch(Rules(), known, stepCount, target);
    benchmark::DoNotOptimize(plan.Steps.data());
    nodes = plan.SearchNodes;
    steps = plan.Steps.size();
  }
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["nodes"] = static_cast<double>(nodes);
}

// 23 advances known out of order, Plastics at step 35: three detours. Once
// the slowest case found (some 770,000 states searched).
void PlanFromUnorderedSave(benchmark::State& state) {
  PlanFromSave(state,
               {"Alp", "Amp", "Bri", "Bro", "Cmn", "Cor", "Eco", "Esp", "Fun", "Gue", "Lit", "Mat",
                "Med", "Nav", "NP",  "Phi", "Rob", "Roc", "Sup", "ToG", "Tra", "X5",  "X6"},
               35, "Pla");
}
BENCHMARK(PlanFromUnorderedSave)->Unit(benchmark::kMillisecond);

// 15 advances known out of order, Environmentalism at step 12: three
// detours. The slowest case found over some 3,000 random such files (251,194
// states searched) until the blockers a detour opens were counted (52).
void PlanFromSlowestUnorderedSave(benchmark::State& state) {
  PlanFromSave(state,
               {"Cmn", "FP", "Gun", "Las", "Too", "Mat", "NF", "NP", "Rad", "Rec", "Ref", "Roc",
                "War", "U3", "X1"},
               12, "Env");
}
BENCHMARK(PlanFromSlowestUnorderedSave)->Unit(benchmark::kMillisecond);

bw::AdvanceSet TargetsOf(const std::vector<const char*>& abbreviations) {
  bw::AdvanceSet targets;
  for (const char* a : abbreviations) targets.Insert(Find(a));
  return targets;
}

void PlanSeveralTargets(benchmark::State& state, const std::vector<const char*>& abbreviations) {
  const bw::AdvanceSet targets = TargetsOf(abbreviations);
  std::int64_t nodes = 0;
  std::size_t steps = 0;
  for (auto _ : state) {
    const bw::ResearchPlan plan = bw::PlanResearch(Rules(), bw::AdvanceSet{}, 1, targets);
    benchmark::DoNotOptimize(plan.Steps.data());
    nodes = plan.SearchNodes;
    steps = plan.Steps.size();
  }
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK_CAPTURE(PlanSeveralTargets, MonarchyPhilosophy, {"Mon", "Phi"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlanSeveralTargets, EnvironmentalismPlasticsRobotics, {"Env", "Pla", "Rob"})
    ->Unit(benchmark::kMicrosecond);

void Answer(benchmark::State& state, const bw::AdvanceSet& known, int stepCount,
            const bw::AdvanceSet& targets) {
  std::int64_t nodes = 0;
  std::size_t choices = 0;
  for (auto _ : state) {
    const bw::GoalAnswer answer = bw::AnswerGoal(Rules(), known, stepCount, targets);
    benchmark::DoNotOptimize(answer.Choices.data());
    nodes = answer.Best.SearchNodes;
    choices = answer.Choices.size();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["choices"] = static_cast<double>(choices);
}

void AnswerFromStart(benchmark::State& state, const char* abbreviation) {
  Answer(state, bw::AdvanceSet{}, 1, TargetsOf({abbreviation}));
}
BENCHMARK_CAPTURE(AnswerFromStart, FutureTechnology, "...")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AnswerFromStart, Stealth, "Sth")->Unit(benchmark::kMicrosecond);

void AnswerFromSlowestUnorderedSave(benchmark::State& state) {
  Answer(state,
         TargetsOf({"Cmn", "FP", "Gun", "Las", "Too", "Mat", "NF", "NP", "Rad", "Rec", "Ref", "Roc",
                    "War", "U3", "X1"}),
         12, TargetsOf({"Env"}));
}
BENCHMARK(AnswerFromSlowestUnorderedSave)->Unit(benchmark::kMicrosecond);

// Every fifth target from each mid-game state: what a goal view costs after
// a step, on the whole.
void AnswerMidGame(benchmark::State& state) {
  const bw::Catalogue& rules = Rules();
  const std::vector<GameState> games = MidGames();
  std::int64_t most = 0;
  int queries = 0;
  for (auto _ : state) {
    queries = 0;
    for (const GameState& game : games) {
      for (int t = rules.FirstIndex; t <= rules.LastIndex; t += 5) {
        bw::AdvanceSet targets;
        targets.Insert(static_cast<bw::AdvanceIndex>(t));
        const bw::GoalAnswer answer = bw::AnswerGoal(rules, game.Known, game.StepCount, targets);
        benchmark::DoNotOptimize(answer.Choices.data());
        most = std::max(most, answer.Best.SearchNodes);
        ++queries;
      }
    }
  }
  state.counters["queries"] = queries;
  state.counters["most_nodes"] = static_cast<double>(most);
}
BENCHMARK(AnswerMidGame)->Unit(benchmark::kMillisecond);

// The game built to defeat the bounds (tests/support/hand_catalogue.h): how
// long a search takes to stop at the node budget, and the goal's answer there.
void OverBudget(benchmark::State& state, bool answer) {
  const bw::test::HandGame& game = bw::test::BoundDefeatingGame();
  const bw::Catalogue catalogue = bw::test::MakeCatalogue(game.Advances);
  bw::AdvanceSet known;
  for (int k : game.Known) known.Insert(static_cast<bw::AdvanceIndex>(k));
  bw::AdvanceSet targets;
  for (int t : game.Targets) targets.Insert(static_cast<bw::AdvanceIndex>(t));
  std::int64_t nodes = 0;
  bool proven = false;
  for (auto _ : state) {
    if (answer) {
      const bw::GoalAnswer goal = bw::AnswerGoal(catalogue, known, game.StepCount, targets);
      benchmark::DoNotOptimize(goal.Choices.data());
      nodes = goal.Best.SearchNodes;
      proven = goal.Best.Proven;
    } else {
      const bw::ResearchPlan plan = bw::PlanResearch(catalogue, known, game.StepCount, targets);
      benchmark::DoNotOptimize(plan.Steps.data());
      nodes = plan.SearchNodes;
      proven = plan.Proven;
    }
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["proven"] = proven ? 1 : 0;
}
BENCHMARK_CAPTURE(OverBudget, Plan, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OverBudget, Answer, true)->Unit(benchmark::kMillisecond);

}  // namespace
