// The planner's bounds on the example rules: fixed node-count ceilings on the
// slow cases known, so that a change which weakens a pruning fails here on
// every machine (the benchmarks measure the time); and the node budget, which
// stops a search that would run long and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "game/candidates.h"
#include "planner/detail/plan_run.h"
#include "planner/detail/plan_search.h"
#include "planner/detail/plan_tail.h"
#include "planner/goal_query.h"
#include "planner/planner.h"
#include "support/breadth_first_plans.h"
#include "support/example_rules.h"
#include "support/hand_catalogue.h"

namespace bw {
namespace {

using test::ExampleRules;

AdvanceIndex Find(const char* abbreviation) {
  AdvanceIndex index = 0;
  EXPECT_TRUE(FindAbbreviation(ExampleRules(), abbreviation, index)) << abbreviation;
  return index;
}

AdvanceSet Known(const std::vector<const char*>& abbreviations) {
  AdvanceSet known;
  for (const char* a : abbreviations) known.Insert(Find(a));
  return known;
}

AdvanceSet Targets(const std::vector<const char*>& abbreviations) { return Known(abbreviations); }

// Save files whose advances were typed in out of prerequisite order (as goody
// huts and treaties give them): once the slowest cases found, at 770,000 and
// 251,000 nodes.
struct SlowCase {
  const char* what;
  std::vector<const char*> known;
  int stepCount;
  std::vector<const char*> targets;
  std::size_t steps;           // the shortest plan
  std::int64_t planCeiling;    // nodes
  std::int64_t answerCeiling;  // nodes of AnswerGoal
};

const std::vector<SlowCase>& SlowCases() {
  static const std::vector<SlowCase> cases = {
      {"Plastics at step 35",
       {"Alp", "Amp", "Bri", "Bro", "Cmn", "Cor", "Eco", "Esp", "Fun", "Gue", "Lit", "Mat",
        "Med", "Nav", "NP",  "Phi", "Rob", "Roc", "Sup", "ToG", "Tra", "X5",  "X6"},
       35,
       {"Pla"},
       47,
       100,
       1000},
      {"Environmentalism at step 12",
       {"Cmn", "FP", "Gun", "Las", "Too", "Mat", "NF", "NP", "Rad", "Rec", "Ref", "Roc", "War",
        "U3", "X1"},
       12,
       {"Env"},
       49,
       100,
       1000},
      // Found by a random search over such games: 6259 nodes until the window
      // bound was also taken with no slack at the state a length starts from.
      {"Future Technology from 120 free advances",
       {"Alp", "Amp", "Bro", "CoL", "CA",  "Cmp", "Esp", "Fli", "FP",  "Iro", "Las", "Map",
        "MP",  "NP",  "Pla", "Pot", "Rad", "RR",  "Stl", "Sup", "The", "Tra", "War", "Wri"},
       -88,
       {"..."},
       32,
       100,
       300},
      // No detour at all, and the fixed steps cut 17 of 52 states deeper
      // down (the case found where they cut most).
      {"Magnetism, Steel and Theory of Gravity at step -1",
       {"Alp", "Mas", "Pot"},
       -1,
       {"Mag", "Stl", "ToG"},
       32,
       45,
       280},
      // The most nodes found over 12,000 random games: a length with one
      // detour to spare takes a search to refute.
      {"Chivalry, Mobile Warfare and Monarchy at step 43",
       {"Alp", "Ast", "Ban", "Bro", "Cer", "Che", "Chi", "CoL", "Cst", "Cur", "Eco",
        "E1",  "Eng", "Env", "Feu", "Hor", "Iro", "Lab", "Lit", "Mag", "Map", "Mas",
        "Mat", "Med", "Met", "Min", "Mon", "Mys", "Nav", "NP",  "Phi", "Phy", "Pol",
        "Pot", "Rep", "Sea", "Sth", "Tra", "Uni", "War", "Whe", "Wri"},
       43,
       {"Chi", "Mob", "Mon"},
       19,
       2500,
       2500},
  };
  return cases;
}

TEST(PlanBounds, TheSlowSaveFilesStayUnderTheirNodeCeilings) {
  for (const SlowCase& c : SlowCases()) {
    SCOPED_TRACE(c.what);
    const AdvanceSet known = Known(c.known);
    const AdvanceSet targets = Targets(c.targets);
    const ResearchPlan plan = PlanResearch(ExampleRules(), known, c.stepCount, targets);
    ASSERT_EQ(plan.Outcome, PlanOutcome::Planned);
    EXPECT_EQ(plan.Steps.size(), c.steps);
    EXPECT_LE(plan.SearchNodes, c.planCeiling);
    const GoalAnswer answer = AnswerGoal(ExampleRules(), known, c.stepCount, targets);
    ASSERT_EQ(answer.Best.Outcome, PlanOutcome::Planned);
    EXPECT_EQ(answer.Best.Steps.size(), c.steps);
    EXPECT_LE(answer.Best.SearchNodes, c.answerCeiling);
  }
}

TEST(PlanBounds, EveryTargetFromTheStartStaysUnderItsNodeCeiling) {
  const Catalogue& rules = ExampleRules();
  std::int64_t total = 0;
  std::int64_t most = 0;
  std::int64_t answers = 0;
  for (int t = rules.FirstIndex; t <= rules.LastIndex; ++t) {
    const auto target = static_cast<AdvanceIndex>(t);
    const ResearchPlan plan = PlanResearch(rules, AdvanceSet{}, 1, target);
    total += plan.SearchNodes;
    most = std::max(most, plan.SearchNodes);
    AdvanceSet targets;
    targets.Insert(target);
    answers += AnswerGoal(rules, AdvanceSet{}, 1, targets).Best.SearchNodes;
  }
  EXPECT_LE(most, 100);
  EXPECT_LE(total, 3500);
  EXPECT_LE(answers, 17000);
}

// States a hill-climb on the goal's node count found (bench/climb): saves of
// advances typed in far out of order, with distant goals. Before the tail
// bound the first budget did not settle them and the proof took up to a
// million states; now the first pass proves each within its ceiling.
struct ClimbedCase {
  const char* what;
  int freeAdvances;
  std::vector<const char*> recorded;  // newest first, as the save file lists them
  std::vector<const char*> targets;
  std::size_t steps;           // the shortest plan
  std::int64_t firstCeiling;   // nodes of the first pass, which proves it
};

TEST(PlanBounds, ClimbedSaveFilesAreSettledByTheFirstPassUnderTheirNodeCeilings) {
  const std::vector<ClimbedCase> cases = {
      {"Environmentalism, Plastics and Magnetism (once the slowest first pass, 163,830 nodes "
       "with the proof)",
       0,
       {"Nav", "Inv", "Phi", "Cur", "Sea", "Ast", "Cmp", "Rec", "Dem", "Pol", "Cst", "Mas",
        "Cer", "Pot", "Bro", "War", "Map", "Alp"},
       {"Env", "Pla", "Mag"},
       43,
       400},  // 263 when the tail bound came
      {"Plastics and Environmentalism from 13 advances (once the longest proof, 1,081,691 "
       "nodes)",
       3,
       {"Inv", "E2", "Min", "Alp", "MP", "FP", "Bro", "Map", "Mat", "Tra", "Lit", "CoL", "Mas"},
       {"Pla", "Env"},
       50,
       500},  // 353
      {"Environmentalism and Plastics with the repeatable advance known (201,790 nodes)",
       2,
       {"Mys", "...", "MP",  "Mob", "Mag", "Bri", "The", "Min", "Mat", "Pol", "Rep", "Sea",
        "Map", "Lit", "Wri", "Cur", "Iro", "Whe", "CoL", "Alp", "Pot", "Hor", "Bro", "War"},
       {"Env", "Pla"},
       41,
       400},  // 211
      {"Future Technology from 32 advances (46,191 nodes)",
       5,
       {"Pol", "Uni", "E2", "AFl", "Cer", "Esp", "Alp", "Tac", "Cmp", "Sth", "Dem",
        "SFl", "Nav", "Mob", "Fun", "Med", "Bri", "MT",  "Phi", "Cst", "Lit", "Tra",
        "Iro", "War", "Map", "Cur", "Whe", "Wri", "Mys", "Pot", "Hor", "Bro"},
       {"..."},
       35,
       450},  // 303
  };
  for (const ClimbedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const AdvanceSet known = Known(c.recorded);
    const int stepCount = 1 - c.freeAdvances + static_cast<int>(c.recorded.size());
    const AdvanceSet targets = Targets(c.targets);
    const GoalAnswer first = AnswerGoal(ExampleRules(), known, stepCount, targets);
    ASSERT_TRUE(first.Proven);
    EXPECT_EQ(first.Best.Steps.size(), c.steps);
    EXPECT_LE(first.Best.SearchNodes, c.firstCeiling);
    for (const FirstChoice& choice : first.Choices) EXPECT_TRUE(choice.Proven);
  }
}

// A random small catalogue (the repeatable advance among it now and then),
// advances known out of order, a step and one or two targets.
struct SmallGame {
  Catalogue Rules;
  AdvanceSet Known;
  int Step = 1;
  AdvanceSet Targets;
};

SmallGame DrawSmallGame(std::mt19937& random) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  SmallGame game;
  const int count = pick(6, 14);
  const int repeatable = pick(0, 2) == 0 ? pick(0, count - 1) : -1;
  std::vector<test::HandAdvance> advances;
  for (int i = 0; i < count; ++i) {
    auto prereq = [&] { return pick(0, 99) < 35 ? -1 : pick(0, count - 1); };
    advances.push_back({i == repeatable ? "..." : "A" + std::to_string(i), prereq(), prereq()});
  }
  game.Rules = test::MakeCatalogue(advances);
  for (int i = 0; i < count; ++i) {
    if (pick(0, 99) < 20) game.Known.Insert(static_cast<AdvanceIndex>(i));
  }
  game.Step = pick(-4, 6);
  for (int t = pick(1, 2); t > 0; --t) {
    game.Targets.Insert(static_cast<AdvanceIndex>(pick(0, count - 1)));
  }
  return game;
}

// The tail bound against the breadth-first reference: from random states of
// random small catalogues (the repeatable advance among them now and then,
// advances known out of order), the fewest steps it allows is never more
// than the shortest plan, whatever the end's place among the groups.
TEST(PlanBounds, TheTailBoundNeverExceedsTheShortestPlan) {
  std::mt19937 random(3141);
  int checked = 0;
  int aboveNeeded = 0;  // the bound says more than the needed count
  int exact = 0;        // and as much as the shortest plan
  for (int round = 0; round < 6000; ++round) {
    const SmallGame game = DrawSmallGame(random);
    const Catalogue& catalogue = game.Rules;
    const AdvanceSet& known = game.Known;
    const int step = game.Step;
    const AdvanceSet& targets = game.Targets;
    SCOPED_TRACE("round " + std::to_string(round));
    ResearchPlan plan;
    PlanRun run;
    if (!PreparePlanRun(catalogue, known, step, targets, {}, plan, run)) continue;
    const std::optional<int> shortest = test::ReferenceShortest(catalogue, known, step, targets);
    if (!shortest) continue;
    const AdvanceSet left = run.Needed.Without(known);
    TailCosts costs;
    TailScratch scratch;
    const int fewest = BoundByTail(catalogue, *run.Graph, known, left, left.Count(), step,
                                   run.Longest, costs, scratch);
    EXPECT_LE(fewest, *shortest);
    ++checked;
    if (fewest > left.Count()) ++aboveNeeded;
    if (fewest > left.Count() && fewest == *shortest) ++exact;
    // The shortest plan's own end on its own: its detours are enough.
    const int spare = *shortest - left.Count();
    EXPECT_LE(TailDetours(catalogue, *run.Graph, known, left, step + *shortest - 1, spare, scratch),
              spare);
  }
  // The rounds must reach states where the bound says something.
  EXPECT_GT(checked, 1500);
  EXPECT_GT(aboveNeeded, 300);
  EXPECT_GT(exact, 300);
}

// The look along the first moves with the cheap cuts alone (step 14)
// against the search with every bound, from random states of random small
// catalogues at every length up to the shortest plan's: a plan it finds is
// the one the search finds first; where it ends with states to spare it is
// exact, so no plan means none; cut off (a few states allowed) it claims
// nothing. And --plan, which looks so before each search, plans as the
// breadth-first reference does.
TEST(PlanBounds, TheLookAlongTheFirstMovesFindsThePlanTheSearchFindsFirst) {
  std::mt19937 random(2718);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  int found = 0;     // the look found the plan
  int refuted = 0;   // it refuted a length, states to spare
  int cut = 0;       // it ran out of states
  int detours = 0;   // it found a plan with a detour
  for (int round = 0; round < 6000; ++round) {
    const auto [catalogue, known, step, targets] = DrawSmallGame(random);
    SCOPED_TRACE("round " + std::to_string(round));
    ResearchPlan plan;
    PlanRun run;
    if (!PreparePlanRun(catalogue, known, step, targets, {}, plan, run)) continue;
    ResearchPlan looking;
    PlanRun look;
    ASSERT_TRUE(PreparePlanRun(catalogue, known, step, targets, {}, looking, look));
    const bool few = pick(0, 3) == 0;
    for (int length = plan.NeededCount; length <= run.Longest; ++length) {
      const bool planned = PlanWithin(catalogue, run, known, step, length);
      std::int64_t allowance =
          few ? pick(1, 8) : kProbeStatesBase + kProbeStatesPerStep * std::int64_t{length};
      look.Search->Path.clear();
      const bool lookPlanned =
          ProbeWithin(catalogue, *look.Graph, *look.Search, known, step, length, allowance);
      if (lookPlanned) {
        ASSERT_TRUE(planned) << "length " << length;
        EXPECT_EQ(look.Search->Path, run.Search->Path) << "length " << length;
        ++found;
        if (length > plan.NeededCount) ++detours;
      } else if (allowance >= 0) {
        EXPECT_FALSE(planned) << "length " << length;
        EXPECT_TRUE(look.Search->Path.empty());
        ++refuted;
      } else {
        EXPECT_TRUE(look.Search->Path.empty());
        ++cut;
      }
      if (planned) break;
    }
    PlanLimits planOnly;
    planOnly.EveryChoice = false;
    const GoalAnswer answer = AnswerGoal(catalogue, known, step, targets, planOnly);
    const std::optional<int> shortest = test::ReferenceShortest(catalogue, known, step, targets);
    if (answer.Best.Outcome == PlanOutcome::Planned) {
      EXPECT_EQ(static_cast<int>(answer.Best.Steps.size()), shortest);
    } else {
      EXPECT_FALSE(shortest.has_value() && *shortest > 0);
    }
  }
  // The rounds must reach each way the look ends.
  EXPECT_GT(found, 1000);
  EXPECT_GT(detours, 100);
  EXPECT_GT(refuted, 300);
  EXPECT_GT(cut, 100);
}

// The search works out a choice's offered and researchable sets from its
// parent's: along random walks through random small catalogues (the
// repeatable advance, advances that need themselves, known out of order,
// steps below one) and the example rules, they are the rule's own at every
// step, whichever advance not known is taken.
TEST(PlanBounds, CandidatesWorkedOutFromTheParentAreTheRulesOwn) {
  std::mt19937 random(1618);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  int steps = 0;
  for (int round = 0; round < 3000; ++round) {
    SmallGame game = DrawSmallGame(random);
    if (round % 10 == 0) {
      game.Rules = ExampleRules();
      game.Known = AdvanceSet{};
      for (int i = game.Rules.FirstIndex; i <= game.Rules.LastIndex; ++i) {
        if (pick(0, 99) < 30) game.Known.Insert(static_cast<AdvanceIndex>(i));
      }
    }
    const Catalogue& catalogue = game.Rules;
    NeedGraph graph;
    MakeNeedGraph(catalogue, AdvanceSet{}, graph);
    AdvanceSet known = game.Known;
    int step = game.Step;
    AdvanceSet offered;
    AdvanceSet researchable;
    ComputeCandidatesFor(catalogue, known, step, offered, researchable);
    SCOPED_TRACE("round " + std::to_string(round));
    for (;;) {
      // Mostly a researchable advance, as the search takes; now and then any
      // advance not known.
      const AdvanceSet unknown =
          AdvanceSet::Span(catalogue.FirstIndex, catalogue.LastIndex + 1).Without(known);
      const AdvanceSet from = pick(0, 4) == 0 ? unknown : researchable.Without(known);
      if (from.Empty()) break;
      const std::vector<int> members = test::MembersOf(from);
      const int drawn = pick(0, static_cast<int>(members.size()) - 1);
      const auto chosen = static_cast<AdvanceIndex>(members[static_cast<std::size_t>(drawn)]);
      const AdvanceSet before = researchable;
      known.Insert(chosen);
      ++step;
      CandidatesAfter(catalogue, graph, before, chosen, known, step, offered, researchable);
      AdvanceSet offeredByRule;
      AdvanceSet researchableByRule;
      ComputeCandidatesFor(catalogue, known, step, offeredByRule, researchableByRule);
      ASSERT_EQ(test::MembersOf(researchable), test::MembersOf(researchableByRule))
          << "after " << int{chosen} << " at step " << step;
      ASSERT_EQ(test::MembersOf(offered), test::MembersOf(offeredByRule))
          << "after " << int{chosen} << " at step " << step;
      ++steps;
    }
  }
  EXPECT_GT(steps, 20000);
}

// What --plan asks (every choice not wanted) on the slow random states of the
// example rules that the process benchmark found, each a long plan: the same
// plan and marks as the whole answer, the look along the first moves finding
// each choice's plan, so that the bounded search looks at the state each
// choice starts from and no further (220 and 224 states before the look).
TEST(PlanBounds, ThePlanAloneOnLongPlansTakesFewStates) {
  auto stepsOf = [](const GoalAnswer& answer) {
    std::vector<AdvanceIndex> steps;
    for (const PlanStep& step : answer.Best.Steps) steps.push_back(step.Advance);
    return steps;
  };
  auto markedOf = [](const GoalAnswer& answer) {
    AdvanceSet marked;
    for (const FirstChoice& choice : answer.Choices) {
      if (choice.Shortest) marked.Insert(choice.Advance);
    }
    return marked;
  };
  struct PlanOnlyCase {
    const char* what;
    std::vector<const char*> known;
    int stepCount;
    std::vector<const char*> targets;
    std::int64_t ceiling;  // nodes
  };
  const std::vector<PlanOnlyCase> cases = {
      {"Trade and Future Technology at step 23",
       {"X6", "U1", "Bri", "Wri", "Sea", "Iro", "Cst", "CoL", "Ast", "Mys", "Mat",
        "Map", "Alp", "War", "Pot", "Cur", "Mas", "Pol", "Whe", "Bro", "Hor", "Cer"},
       23,
       {"Tra", "..."},
       4},
      // No detour, but the plans made without search miss it by a step.
      {"Environmentalism, Amphibious Warfare and Tactics at step 2",
       {"Nav", "Tra", "Wri", "CoL", "Alp", "Pot", "Cer", "Whe", "Hor"},
       2,
       {"Env", "Amp", "Tac"},
       4},
  };
  for (const PlanOnlyCase& c : cases) {
    SCOPED_TRACE(c.what);
    const AdvanceSet known = Known(c.known);
    const AdvanceSet targets = Targets(c.targets);
    const GoalAnswer whole = AnswerGoal(ExampleRules(), known, c.stepCount, targets);
    PlanLimits planOnly;
    planOnly.EveryChoice = false;
    const GoalAnswer plan = AnswerGoal(ExampleRules(), known, c.stepCount, targets, planOnly);
    ASSERT_EQ(plan.Best.Outcome, PlanOutcome::Planned);
    EXPECT_TRUE(plan.Proven);
    EXPECT_EQ(stepsOf(plan), stepsOf(whole));
    EXPECT_EQ(markedOf(plan), markedOf(whole));
    EXPECT_LE(plan.Best.SearchNodes, c.ceiling);
  }
}

// Two prunings that the cases above hardly need, each checked where it
// settles a question at once.
TEST(PlanBounds, TheMemoRefutesAStateSeenBeforeAtOnce) {
  // Every length shorter than the plan is refuted; where that took a search,
  // asking again takes one state.
  int searched = 0;
  for (const SlowCase& c : SlowCases()) {
    SCOPED_TRACE(c.what);
    const AdvanceSet known = Known(c.known);
    ResearchPlan plan;
    PlanRun run;
    ASSERT_TRUE(
        PreparePlanRun(ExampleRules(), known, c.stepCount, Targets(c.targets), {}, plan, run));
    for (int length = plan.NeededCount; length < static_cast<int>(c.steps); ++length) {
      const std::int64_t before = run.Search->Nodes;
      EXPECT_FALSE(
          SearchWithin(ExampleRules(), *run.Graph, *run.Search, known, c.stepCount, length));
      const std::int64_t first = run.Search->Nodes - before;
      EXPECT_FALSE(
          SearchWithin(ExampleRules(), *run.Graph, *run.Search, known, c.stepCount, length));
      EXPECT_EQ(run.Search->Nodes - before - first, 1) << "length " << length;
      if (first > 1) ++searched;
    }
  }
  EXPECT_GT(searched, 0);
}

TEST(PlanBounds, WithNoSlackAHiddenFixedStepRefutesAtOnce) {
  // T needs A. A comes at step 1; T, the only choice for step 2, is hidden
  // there behind B: two steps cannot do, and the first state says so.
  const Catalogue catalogue = test::MakeCatalogue({{"A"}, {"B"}, {"T", 0}});
  const AdvanceSet targets = test::SetOf({2});
  ResearchPlan plan;
  PlanRun run;
  ASSERT_TRUE(PreparePlanRun(catalogue, AdvanceSet{}, 1, targets, {}, plan, run));
  EXPECT_FALSE(SearchWithin(catalogue, *run.Graph, *run.Search, AdvanceSet{}, 1, 2));
  EXPECT_EQ(run.Search->Nodes, 1);
  EXPECT_EQ(PlanResearch(catalogue, AdvanceSet{}, 1, targets).Steps.size(), 3u);
}

TEST(PlanBounds, TheNodeBudgetStopsTheSearchAndMarksTheBestPlanFoundAsNotProven) {
  const Catalogue& rules = ExampleRules();
  const AdvanceSet targets = Targets({"..."});  // Future Technology: 74 steps, 75 nodes
  PlanLimits limits;
  limits.NodeBudget = 10;
  const ResearchPlan plan = PlanResearch(rules, AdvanceSet{}, 1, targets, limits);
  EXPECT_EQ(plan.Outcome, PlanOutcome::OverBudget);
  EXPECT_FALSE(plan.Proven);
  EXPECT_LE(plan.SearchNodes, 11);
  EXPECT_GE(plan.AtLeast, plan.NeededCount);
  EXPECT_LE(plan.AtLeast, 74);
  // The plan found without search keeps to the rule and gets there.
  ASSERT_FALSE(plan.Steps.empty());
  EXPECT_GE(plan.Steps.size(), 74u);
  AdvanceSet state;
  for (const PlanStep& step : plan.Steps) {
    AdvanceSet offered;
    AdvanceSet researchable;
    ComputeCandidatesFor(rules, state, step.StepCount, offered, researchable);
    EXPECT_TRUE(offered.Contains(step.Advance));
    EXPECT_FALSE(state.Contains(step.Advance));
    state.Insert(step.Advance);
  }
  EXPECT_TRUE(targets.IsSubsetOf(state));

  // The goal's answer spends the same budget, but a plan made without search
  // from a choice that is as short as the needed advances allow settles that
  // choice, and here every choice: the answer is proven all the same.
  const GoalAnswer answer = AnswerGoal(rules, AdvanceSet{}, 1, targets, limits);
  EXPECT_LE(answer.Best.SearchNodes, 11);
  EXPECT_EQ(answer.Best.Outcome, PlanOutcome::Planned);
  EXPECT_TRUE(answer.Proven);
  EXPECT_EQ(answer.Best.Steps.size(), 74u);
  ASSERT_FALSE(answer.Choices.empty());
  for (const FirstChoice& choice : answer.Choices) {
    EXPECT_TRUE(choice.Proven);
    EXPECT_EQ(choice.Steps, 74);
  }
  // With the usual budget the same question is answered and proven.
  const ResearchPlan proven = PlanResearch(rules, AdvanceSet{}, 1, targets);
  EXPECT_EQ(proven.Outcome, PlanOutcome::Planned);
  EXPECT_TRUE(proven.Proven);
  EXPECT_EQ(proven.Steps.size(), 74u);
}

TEST(PlanBounds, ACatalogueBuiltToDefeatTheBoundsStopsAtTheFirstBudgetAndTheProofSettlesIt) {
  const test::HandGame& game = test::BoundDefeatingGame();
  const Catalogue catalogue = test::MakeCatalogue(game.Advances);
  const AdvanceSet known = game.KnownSet();
  const AdvanceSet targets = game.TargetSet();
  PlanLimits unbounded;
  unbounded.NodeBudget = 1'000'000;
  const ResearchPlan shortest = PlanResearch(catalogue, known, game.StepCount, targets, unbounded);
  ASSERT_EQ(shortest.Outcome, PlanOutcome::Planned);
  ASSERT_GT(shortest.SearchNodes, kPlanNodeBudget);  // the reason this game is here

  const ResearchPlan plan = PlanResearch(catalogue, known, game.StepCount, targets);
  EXPECT_EQ(plan.Outcome, PlanOutcome::OverBudget);
  EXPECT_FALSE(plan.Proven);
  EXPECT_EQ(plan.SearchNodes, kPlanNodeBudget + 1);
  EXPECT_LE(plan.AtLeast, static_cast<int>(shortest.Steps.size()));
  ASSERT_FALSE(plan.Steps.empty());
  EXPECT_GE(plan.Steps.size(), shortest.Steps.size());
  AdvanceSet state = known;
  for (const PlanStep& step : plan.Steps) {
    AdvanceSet offered;
    AdvanceSet researchable;
    ComputeCandidatesFor(catalogue, state, step.StepCount, offered, researchable);
    EXPECT_TRUE(offered.Contains(step.Advance));
    state.Insert(step.Advance);
  }
  EXPECT_TRUE(targets.IsSubsetOf(state));

  // The goal's answer at budgets from almost none to the proof's: what it
  // proves is right, what it does not is a lower bound, and the proof's
  // budget settles everything.
  std::vector<int> truth;
  AdvanceSet shortestStarts;
  const GoalAnswer whole = AnswerGoal(catalogue, known, game.StepCount, targets, unbounded);
  ASSERT_TRUE(whole.Proven);
  for (const FirstChoice& choice : whole.Choices) {
    AdvanceSet next = known;
    next.Insert(choice.Advance);
    const ResearchPlan rest = PlanResearch(catalogue, next, game.StepCount + 1, targets, unbounded);
    ASSERT_EQ(rest.Outcome, PlanOutcome::Planned);
    truth.push_back(static_cast<int>(rest.Steps.size()) + 1);
    if (truth.back() == static_cast<int>(shortest.Steps.size())) shortestStarts.Insert(choice.Advance);
  }
  for (const std::int64_t budget : {std::int64_t{10}, std::int64_t{2000}, kPlanNodeBudget,
                                    kProofNodeBudget}) {
    SCOPED_TRACE("budget " + std::to_string(budget));
    PlanLimits limits;
    limits.NodeBudget = budget;
    const GoalAnswer answer = AnswerGoal(catalogue, known, game.StepCount, targets, limits);
    EXPECT_LE(answer.Best.SearchNodes, budget + 1);
    ASSERT_EQ(answer.Choices.size(), truth.size());
    AdvanceSet marked;
    for (std::size_t i = 0; i < truth.size(); ++i) {
      const FirstChoice& choice = answer.Choices[i];
      if (choice.Proven) {
        EXPECT_EQ(choice.Steps, truth[i]);
      } else {
        EXPECT_LE(choice.Steps, truth[i]);
        if (choice.Found > 0) {
          EXPECT_GE(choice.Found, truth[i]);
        }
      }
      if (choice.Shortest) marked.Insert(choice.Advance);
    }
    EXPECT_TRUE(marked.IsSubsetOf(shortestStarts));
    if (answer.Best.Outcome == PlanOutcome::Planned) {
      EXPECT_EQ(answer.Best.Steps.size(), shortest.Steps.size());
    } else {
      ASSERT_EQ(answer.Best.Outcome, PlanOutcome::OverBudget);
      EXPECT_LE(answer.Best.AtLeast, static_cast<int>(shortest.Steps.size()));
    }
    if (answer.Proven) {
      EXPECT_EQ(marked, shortestStarts);
      // Whatever the budget that proves it, the same plan.
      EXPECT_EQ(answer.Best.Steps.front().Advance, whole.Best.Steps.front().Advance);
      EXPECT_EQ(answer.Best.Steps.size(), whole.Best.Steps.size());
      for (std::size_t s = 0; s < whole.Best.Steps.size(); ++s) {
        EXPECT_EQ(answer.Best.Steps[s].Advance, whole.Best.Steps[s].Advance) << "step " << s;
      }
    }
    if (budget == kProofNodeBudget) {
      EXPECT_TRUE(answer.Proven);
      EXPECT_LE(answer.Best.SearchNodes, 120000);  // 110,982 when this was written
    }
  }
}

// A search on a worker stops soon after it is asked to, or once its time is
// up, however many states its budget leaves: within one look's worth of
// states, and with nothing claimed proven that was not.
TEST(PlanBounds, ACancelledOrTimedOutSearchStopsWithinAFewHundredStates) {
  const test::HandGame& game = test::BoundDefeatingGame();
  const Catalogue catalogue = test::MakeCatalogue(game.Advances);
  const AdvanceSet known = game.KnownSet();
  const AdvanceSet targets = game.TargetSet();
  const std::atomic<bool> cancelled{true};
  PlanLimits cancel = ProofLimits();
  cancel.Cancel = &cancelled;
  PlanLimits late = ProofLimits();
  late.Deadline = std::chrono::steady_clock::now();
  for (const PlanLimits& limits : {cancel, late}) {
    const GoalAnswer answer = AnswerGoal(catalogue, known, game.StepCount, targets, limits);
    EXPECT_LE(answer.Best.SearchNodes, 256);
    EXPECT_FALSE(answer.Proven);
    EXPECT_EQ(answer.Best.Outcome, PlanOutcome::OverBudget);
    for (const FirstChoice& choice : answer.Choices) EXPECT_FALSE(choice.Shortest);
  }
}

TEST(PlanBounds, AnswerGoalGivesEachOfferedChoiceItsShortestPlan) {
  // From the start toward Bronze Working and Ceremonial Burial: both are
  // offered at step 1 unless hidden; every choice's count includes itself.
  const Catalogue& rules = ExampleRules();
  const AdvanceSet targets = Targets({"Bro", "Cer"});
  const GoalAnswer answer = AnswerGoal(rules, AdvanceSet{}, 1, targets);
  ASSERT_EQ(answer.Best.Outcome, PlanOutcome::Planned);
  const int shortest = static_cast<int>(answer.Best.Steps.size());
  AdvanceSet offered;
  AdvanceSet researchable;
  ComputeCandidatesFor(rules, AdvanceSet{}, 1, offered, researchable);
  ASSERT_EQ(static_cast<int>(answer.Choices.size()), offered.Count());
  for (const FirstChoice& choice : answer.Choices) {
    SCOPED_TRACE(rules.Records[choice.Advance].Abbrev);
    EXPECT_TRUE(offered.Contains(choice.Advance));
    AdvanceSet next;
    next.Insert(choice.Advance);
    const ResearchPlan rest = PlanResearch(rules, next, 2, targets);
    const int expected =
        rest.Outcome == PlanOutcome::AlreadyKnown ? 1 : static_cast<int>(rest.Steps.size()) + 1;
    EXPECT_EQ(choice.Steps, expected);
    EXPECT_EQ(choice.Shortest, expected == shortest);
  }
}

}  // namespace
}  // namespace bw
