#include "planner/planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "game/candidates.h"
#include "game/game_rules.h"
#include "game/research_history.h"
#include "planner/goal_query.h"
#include "support/breadth_first_plans.h"
#include "support/hand_catalogue.h"

namespace bw {
namespace {

using test::HandAdvance;
using test::kNeedsNo;
using test::SetOf;

Catalogue Hand(const std::vector<HandAdvance>& advances) { return test::MakeCatalogue(advances); }

std::vector<int> ChosenAdvances(const ResearchPlan& plan) {
  std::vector<int> chosen;
  for (const PlanStep& step : plan.Steps) chosen.push_back(step.Advance);
  return chosen;
}

// ---------------------------------------------------------------------------
// Hand-made catalogues. Step 1 hides the indices with remainder 1, step 2
// those with remainder 2, step 3 those with remainder 0; the lowest
// researchable advance is never hidden.

TEST(PlannerTest, TakesADetourWhenEveryNeededAdvanceIsHidden) {
  // At step 1 the researchable set is {D, A}: A is hidden, D is the lowest.
  const Catalogue catalogue = Hand({{"D"}, {"A"}, {"T", 1}});
  const ResearchPlan plan = PlanResearch(catalogue, AdvanceSet{}, 1, 2);
  ASSERT_EQ(plan.Outcome, PlanOutcome::Planned);
  EXPECT_EQ(plan.NeededCount, 2);
  EXPECT_EQ(ChosenAdvances(plan), (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(plan.Steps.size(), 3u);
  EXPECT_EQ(plan.Steps[0].StepCount, 1);
  EXPECT_TRUE(plan.Steps[0].Detour);
  EXPECT_TRUE(plan.Steps[0].NeededHidden);
  EXPECT_FALSE(plan.Steps[1].Detour);
  EXPECT_EQ(plan.Steps[2].StepCount, 3);
}

TEST(PlannerTest, OrdersTheNeededAdvancesSoThatNoneIsHiddenLater) {
  // Z is never needed and, as the lowest researchable advance, takes the
  // exemption. T needs A and B. A first leaves B hidden at step 2 (a detour
  // and one more step); B first lets A through at step 2 and T at step 3.
  const Catalogue catalogue = Hand({{"Z"}, {"T", 3, 2}, {"B"}, {"A"}});
  const ResearchPlan plan = PlanResearch(catalogue, AdvanceSet{}, 1, 1);
  ASSERT_EQ(plan.Outcome, PlanOutcome::Planned);
  EXPECT_EQ(ChosenAdvances(plan), (std::vector<int>{2, 3, 1}));

  // The trap is real: once A is taken first, four steps in all are needed.
  const ResearchPlan afterA = PlanResearch(catalogue, SetOf({3}), 2, 1);
  ASSERT_EQ(afterA.Outcome, PlanOutcome::Planned);
  EXPECT_EQ(afterA.Steps.size(), 3u);
  EXPECT_TRUE(afterA.Steps[0].Detour);
}

TEST(PlannerTest, StepNumbersFollowTheStartingStepCount) {
  // Three free advances: the first choice is step -2, which hides remainder 1.
  const Catalogue catalogue = Hand({{"D"}, {"A"}, {"T", 1}});
  const ResearchPlan plan = PlanResearch(catalogue, AdvanceSet{}, -2, 2);
  ASSERT_EQ(plan.Outcome, PlanOutcome::Planned);
  ASSERT_EQ(plan.Steps.size(), 3u);
  EXPECT_EQ(plan.Steps[0].StepCount, -2);
  EXPECT_EQ(plan.Steps[2].StepCount, 0);
  // From step 2 (remainder 2 hidden) A is offered at once.
  EXPECT_EQ(ChosenAdvances(PlanResearch(catalogue, AdvanceSet{}, 2, 2)), (std::vector<int>{1, 2}));
}

TEST(PlannerTest, TheRepeatableAdvanceServesAsADetourOnce) {
  // "..." is the lowest: chosen once it is recorded, and it keeps the
  // exemption afterwards, so X (remainder 1) must wait for step 2.
  const Catalogue catalogue = Hand({{"..."}, {"X"}});
  const ResearchPlan plan = PlanResearch(catalogue, AdvanceSet{}, 1, 1);
  ASSERT_EQ(plan.Outcome, PlanOutcome::Planned);
  EXPECT_EQ(ChosenAdvances(plan), (std::vector<int>{0, 1}));
  EXPECT_TRUE(plan.Steps[0].Detour);

  // Known already, it records nothing when chosen again: no step can be
  // taken at step 1, so X is blocked for good.
  EXPECT_EQ(PlanResearch(catalogue, SetOf({0}), 1, 1).Outcome, PlanOutcome::Blocked);
  // At step 2 X is offered.
  EXPECT_EQ(ChosenAdvances(PlanResearch(catalogue, SetOf({0}), 2, 1)), (std::vector<int>{1}));
}

TEST(PlannerTest, ReportsWhyATargetCannotBeReached) {
  struct Case {
    const char* what;
    std::vector<HandAdvance> advances;
    AdvanceSet known;
    int target;
    PlanOutcome outcome;
    std::vector<int> blockers;  // any of these may be reported
  };
  const std::vector<Case> cases = {
      {"a needed advance needs no",
       {{"A"}, {"X", kNeedsNo}, {"T", 0, 1}},
       {},
       2,
       PlanOutcome::NeedsNo,
       {1}},
      {"the target needs no", {{"A"}, {"T", 0, kNeedsNo}}, {}, 1, PlanOutcome::NeedsNo, {1}},
      {"a loop", {{"A", 1}, {"B", 0}, {"T", 0}}, {}, 2, PlanOutcome::PrerequisiteLoop, {0, 1}},
      {"a loop through the target",
       {{"T", 1}, {"B", 0}},
       {},
       0,
       PlanOutcome::PrerequisiteLoop,
       {0, 1}},
      {"known already", {{"A"}, {"T", 0}}, SetOf({0, 1}), 1, PlanOutcome::AlreadyKnown, {}},
      {"the nil entry", {{"A"}, {"T", 0}}, {}, 2, PlanOutcome::NotAnAdvance, {}},
      {"the no entry", {{"A"}, {"T", 0}}, {}, 3, PlanOutcome::NotAnAdvance, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Catalogue catalogue = Hand(c.advances);
    const ResearchPlan plan =
        PlanResearch(catalogue, c.known, 1, static_cast<AdvanceIndex>(c.target));
    EXPECT_EQ(plan.Outcome, c.outcome);
    EXPECT_TRUE(plan.Steps.empty());
    if (!c.blockers.empty()) {
      EXPECT_NE(std::find(c.blockers.begin(), c.blockers.end(), plan.Blocker), c.blockers.end())
          << "blocker " << int{plan.Blocker};
    }
  }
}

TEST(PlannerTest, ARecordedNoOrAKnownPrerequisiteOpensTheWay) {
  // X needs "no"; once "no" is in the known set (a save file can record it)
  // X is researchable like any other advance.
  const Catalogue noCatalogue = Hand({{"A"}, {"X", kNeedsNo}, {"T", 0, 1}});
  AdvanceSet known;
  known.Insert(noCatalogue.NoIndex);
  const ResearchPlan plan = PlanResearch(noCatalogue, known, 1, 2);
  ASSERT_EQ(plan.Outcome, PlanOutcome::Planned);
  EXPECT_EQ(plan.NeededCount, 3);

  // A known advance is not followed further down: its own unmet
  // prerequisites do not matter.
  const Catalogue loop = Hand({{"A", 1}, {"B", 0}, {"T", 0}});
  const ResearchPlan fromA = PlanResearch(loop, SetOf({0}), 1, 2);
  ASSERT_EQ(fromA.Outcome, PlanOutcome::Planned);
  EXPECT_EQ(ChosenAdvances(fromA), (std::vector<int>{2}));
}

// ---------------------------------------------------------------------------
// Random small catalogues against a breadth-first search over every known set.

using test::ReferenceOffered;
using test::ReferenceShortest;

struct RandomRounds {
  unsigned Seed = 0;
  int Rounds = 0;
  int FewestAdvances = 0;
  int MostAdvances = 0;
  int KnownPercent = 0;  // chance of each advance being known at the start, whatever it needs
  int MostTargets = 1;
  bool NearLimit = false;  // now and then a step limit a few steps ahead
};

struct RoundTally {
  int Planned = 0;
  int WithDetours = 0;
  int Unreachable = 0;
  int PastLimit = 0;
  int Queried = 0;
};

// The round count can be raised for a long local run (BW_PLANNER_ROUNDS).
int RoundsToRun(int usual) {
  if (const char* given = std::getenv("BW_PLANNER_ROUNDS"))
    return std::max(usual, std::atoi(given));
  return usual;
}

// Plays `plan` through the rule: each choice offered at its step, none known
// before, none at the limit, every target known at the end.
void ExpectPlanKeepsToTheRule(const Catalogue& catalogue, const AdvanceSet& known, int step,
                              const AdvanceSet& targets, int stepLimit,
                              const std::vector<PlanStep>& steps) {
  AdvanceSet state = known;
  for (std::size_t s = 0; s < steps.size(); ++s) {
    const PlanStep& planStep = steps[s];
    EXPECT_EQ(planStep.StepCount, step + static_cast<int>(s));
    EXPECT_LT(planStep.StepCount, stepLimit);
    EXPECT_TRUE(ReferenceOffered(catalogue, state, planStep.StepCount).Contains(planStep.Advance));
    EXPECT_FALSE(state.Contains(planStep.Advance));
    state.Insert(planStep.Advance);
  }
  EXPECT_TRUE(targets.IsSubsetOf(state));
}

// The first choices of AnswerGoal against a breadth-first search from each.
void ExpectAnswerMatches(const Catalogue& catalogue, const AdvanceSet& known, int step,
                         const AdvanceSet& targets, const PlanLimits& limits,
                         const std::optional<int>& shortest) {
  const GoalAnswer answer = AnswerGoal(catalogue, known, step, targets, limits);
  if (!shortest || *shortest == 0) {
    EXPECT_NE(answer.Best.Outcome, PlanOutcome::Planned);
    return;
  }
  ASSERT_EQ(answer.Best.Outcome, PlanOutcome::Planned);
  EXPECT_EQ(static_cast<int>(answer.Best.Steps.size()), *shortest);
  ExpectPlanKeepsToTheRule(catalogue, known, step, targets, limits.StepLimit, answer.Best.Steps);
  AdvanceSet expectedChoices = ReferenceOffered(catalogue, known, step).Without(known);
  AdvanceSet choices;
  for (const FirstChoice& choice : answer.Choices) {
    choices.Insert(choice.Advance);
    AdvanceSet next = known;
    next.Insert(choice.Advance);
    const std::optional<int> rest =
        ReferenceShortest(catalogue, next, step + 1, targets, limits.StepLimit);
    EXPECT_TRUE(choice.Proven);
    EXPECT_EQ(choice.Steps, rest ? *rest + 1 : kNoPlan) << "first choice " << int{choice.Advance};
    EXPECT_EQ(choice.Shortest, rest && *rest + 1 == *shortest);
  }
  EXPECT_EQ(choices, expectedChoices);
  // The plan given begins with a choice that begins a shortest plan.
  const AdvanceIndex first = answer.Best.Steps.front().Advance;
  EXPECT_TRUE(std::any_of(answer.Choices.begin(), answer.Choices.end(),
                          [&](const FirstChoice& c) { return c.Advance == first && c.Shortest; }));
}

RoundTally CompareWithBreadthFirstSearch(const RandomRounds& how) {
  std::mt19937 random(how.Seed);
  auto chance = [&](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
  };
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  RoundTally tally;
  for (int round = 0; round < how.Rounds; ++round) {
    const int count = pick(how.FewestAdvances, how.MostAdvances);
    std::vector<HandAdvance> advances;
    const int repeatable = chance(30) ? pick(0, count - 1) : -1;
    for (int i = 0; i < count; ++i) {
      auto prereq = [&]() {
        if (chance(40)) return -1;
        if (chance(6)) return kNeedsNo;
        return pick(0, count - 1);
      };
      advances.push_back({i == repeatable ? "..." : "A" + std::to_string(i), prereq(), prereq()});
    }
    const Catalogue catalogue = Hand(advances);
    AdvanceSet known;
    for (int i = 0; i < count; ++i) {
      if (chance(how.KnownPercent)) known.Insert(static_cast<AdvanceIndex>(i));
    }
    if (chance(10)) known.Insert(catalogue.NoIndex);
    const int step = pick(-4, 6);
    AdvanceSet targets;
    const int targetCount = pick(1, how.MostTargets);
    for (int t = 0; t < targetCount; ++t)
      targets.Insert(static_cast<AdvanceIndex>(pick(0, count - 1)));
    PlanLimits limits;
    if (how.NearLimit && chance(30)) limits.StepLimit = step + pick(0, 8);

    SCOPED_TRACE("round " + std::to_string(round));
    const std::optional<int> expected =
        ReferenceShortest(catalogue, known, step, targets, limits.StepLimit);
    const ResearchPlan plan = PlanResearch(catalogue, known, step, targets, limits);
    if (round % 5 == 0) {
      ExpectAnswerMatches(catalogue, known, step, targets, limits, expected);
      ++tally.Queried;
    }
    if (!expected) {
      if (ReferenceShortest(catalogue, known, step, targets, 1 << 20)) {
        EXPECT_EQ(plan.Outcome, PlanOutcome::PastStepLimit);
        ++tally.PastLimit;
      } else {
        EXPECT_TRUE(
            plan.Outcome == PlanOutcome::NeedsNo || plan.Outcome == PlanOutcome::PrerequisiteLoop ||
            plan.Outcome == PlanOutcome::Blocked || plan.Outcome == PlanOutcome::PastStepLimit)
            << "outcome " << static_cast<int>(plan.Outcome);
      }
      ++tally.Unreachable;
      continue;
    }
    if (*expected == 0) {
      EXPECT_EQ(plan.Outcome, PlanOutcome::AlreadyKnown);
      continue;
    }
    EXPECT_EQ(plan.Outcome, PlanOutcome::Planned);
    EXPECT_TRUE(plan.Proven);
    EXPECT_EQ(static_cast<int>(plan.Steps.size()), *expected);
    if (plan.Outcome != PlanOutcome::Planned || plan.Steps.empty()) continue;
    ExpectPlanKeepsToTheRule(catalogue, known, step, targets, limits.StepLimit, plan.Steps);
    EXPECT_TRUE(targets.Contains(plan.Steps.back().Advance));
    ++tally.Planned;
    if (*expected > plan.NeededCount) ++tally.WithDetours;
  }
  return tally;
}

TEST(PlannerTest, MatchesABreadthFirstSearchOnRandomCatalogues) {
  const RoundTally tally = CompareWithBreadthFirstSearch({20240611u, RoundsToRun(3000), 6, 12, 15});
  // The generator must reach every kind of answer, or the comparison proves little.
  EXPECT_GT(tally.Planned, 300);
  EXPECT_GT(tally.WithDetours, 30);
  EXPECT_GT(tally.Unreachable, 100);
}

TEST(PlannerTest, MatchesABreadthFirstSearchForSeveralTargetsAndNearTheStepLimit) {
  const RoundTally tally =
      CompareWithBreadthFirstSearch({51177u, RoundsToRun(2000), 6, 13, 20, 3, true});
  EXPECT_GT(tally.Planned, 300);
  EXPECT_GT(tally.WithDetours, 30);
  EXPECT_GT(tally.PastLimit, 30);
  EXPECT_GT(tally.Queried, 300);
}

TEST(PlannerTest, MatchesABreadthFirstSearchFromStartsKnownOutOfOrder) {
  // Larger catalogues with many advances known regardless of what they need,
  // as a save file typed in by hand gives them: long plans whose detours the
  // hiding rule forces late.
  const RoundTally tally = CompareWithBreadthFirstSearch({77031u, RoundsToRun(1500), 12, 16, 35});
  EXPECT_GT(tally.Planned, 300);
  EXPECT_GT(tally.WithDetours, 30);
}

// ---------------------------------------------------------------------------
// The example rules: every advance as target from the start of a game, each
// plan replayed through the history and the candidate computation.

TEST(PlannerTest, EveryPlanOnTheExampleRulesReplaysThroughTheHistory) {
  Catalogue catalogue;
  std::string error;
  const std::filesystem::path rules = std::filesystem::path(BW_SOURCE_DIR) / "examples/rules.txt";
  ASSERT_TRUE(ReadCatalogue(rules, catalogue, error)) << error;

  int planned = 0;
  for (int t = catalogue.FirstIndex; t <= catalogue.LastIndex; ++t) {
    const auto target = static_cast<AdvanceIndex>(t);
    SCOPED_TRACE(catalogue.Records[target].Name);
    const ResearchPlan plan = PlanResearch(catalogue, AdvanceSet{}, 1, target);
    if (plan.Outcome != PlanOutcome::Planned) {
      // Only an advance that needs "no" somewhere may be out of reach.
      ASSERT_EQ(plan.Outcome, PlanOutcome::NeedsNo);
      const AdvanceRecord& blocker = catalogue.Records[plan.Blocker];
      EXPECT_TRUE(blocker.Prereq1 == catalogue.NoIndex || blocker.Prereq2 == catalogue.NoIndex);
      continue;
    }
    ++planned;
    EXPECT_GE(static_cast<int>(plan.Steps.size()), plan.NeededCount);
    ResearchHistory history;
    SetFreeAdvances(history, 0);
    for (const PlanStep& step : plan.Steps) {
      AdvanceSet offered;
      AdvanceSet researchable;
      ComputeCandidates(catalogue, history, offered, researchable);
      EXPECT_EQ(step.StepCount, history.StepCount());
      EXPECT_TRUE(offered.Contains(step.Advance))
          << AbbreviationOf(catalogue, step.Advance) << " at step " << history.StepCount();
      bool isNew = false;
      ASSERT_TRUE(HistoryChoose(history, step.Advance, isNew));
      EXPECT_TRUE(isNew);
      ASSERT_TRUE(HistoryRedo(history));
    }
    EXPECT_TRUE(history.Known().Contains(target));
  }
  EXPECT_GT(planned, 0);
}

}  // namespace
}  // namespace bw
