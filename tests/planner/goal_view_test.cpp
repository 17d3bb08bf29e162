// The goal's view of a step: the marks and each offer's plan length against
// the breadth-first reference, and the answers that are no plan.
#include "planner/goal_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "support/breadth_first_plans.h"
#include "support/example_rules.h"
#include "support/hand_catalogue.h"

namespace bw {
namespace {

using test::HandAdvance;
using test::ReferenceFirstSteps;
using test::ReferenceOffered;
using test::ReferenceShortest;

AdvanceSet SetOfTargets(const std::vector<AdvanceIndex>& targets) {
  AdvanceSet set;
  for (AdvanceIndex t : targets) set.Insert(t);
  return set;
}

// The unknown targets and, followed down, their unknown prerequisites.
AdvanceSet NeededByHand(const Catalogue& catalogue, const AdvanceSet& known,
                        const std::vector<AdvanceIndex>& targets) {
  AdvanceSet needed;
  std::vector<AdvanceIndex> open(targets.begin(), targets.end());
  while (!open.empty()) {
    const AdvanceIndex a = open.back();
    open.pop_back();
    if (a > catalogue.LastIndex || known.Contains(a) || needed.Contains(a)) continue;
    needed.Insert(a);
    open.push_back(catalogue.Records[a].Prereq1);
    open.push_back(catalogue.Records[a].Prereq2);
  }
  return needed;
}

// Random small catalogues, random starts and goals of one to three
// advances: the view agrees with the reference on the plan's length, on every
// offer's plan and on the marks, and "detour" means no marked advance is
// needed.
TEST(GoalView, MatchesTheBreadthFirstReferenceOnEveryOffer) {
  std::mt19937 random(16);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  int planned = 0;
  int detours = 0;
  int several = 0;
  for (int round = 0; round < 600; ++round) {
    const int count = pick(5, 11);
    std::vector<HandAdvance> advances;
    for (int i = 0; i < count; ++i) {
      auto prereq = [&]() { return pick(0, 99) < 45 ? -1 : pick(0, count - 1); };
      advances.push_back({"A" + std::to_string(i), prereq(), prereq()});
    }
    const Catalogue catalogue = test::MakeCatalogue(advances);
    AdvanceSet known;
    for (int i = 0; i < count; ++i) {
      if (pick(0, 99) < 15) known.Insert(static_cast<AdvanceIndex>(i));
    }
    const int step = pick(-3, 5);
    std::vector<AdvanceIndex> targets;
    for (int t = pick(1, 3); t > 0; --t) {
      const auto target = static_cast<AdvanceIndex>(pick(0, count - 1));
      if (std::find(targets.begin(), targets.end(), target) == targets.end())
        targets.push_back(target);
    }
    const AdvanceSet goal = SetOfTargets(targets);
    SCOPED_TRACE("round " + std::to_string(round));

    const GoalView view = ViewGoal(catalogue, known, step, targets);
    const std::optional<int> whole = ReferenceShortest(catalogue, known, step, goal);
    if (!whole) {
      EXPECT_EQ(view.Status, GoalStatus::Unreachable);
      EXPECT_TRUE(view.Marked.Empty());
      continue;
    }
    if (*whole == 0) {
      EXPECT_EQ(view.Status, GoalStatus::Reached);
      continue;
    }
    ASSERT_EQ(view.Status, GoalStatus::Planned);
    EXPECT_EQ(view.StepsLeft, *whole);
    EXPECT_EQ(view.Marked, ReferenceFirstSteps(catalogue, known, step, goal));
    for (AdvanceIndex a : ReferenceOffered(catalogue, known, step).Without(known)) {
      AdvanceSet after = known;
      after.Insert(a);
      const std::optional<int> rest = ReferenceShortest(catalogue, after, step + 1, goal);
      EXPECT_EQ(view.OfferPlan[a], rest ? *rest + 1 : kNoPlan) << "offer " << int{a};
    }
    // The whole plan begins with a marked advance.
    ASSERT_FALSE(view.Plan.Steps.empty());
    EXPECT_TRUE(view.Marked.Contains(view.Plan.Steps.front().Advance));
    AdvanceSet markedNeeded = view.Marked;
    markedNeeded &= NeededByHand(catalogue, known, targets);
    EXPECT_EQ(view.Detour, markedNeeded.Empty());
    if (view.Detour) {
      EXPECT_TRUE(view.Plan.Steps.front().Detour);
      ++detours;
    }
    ++planned;
    if (targets.size() > 1) ++several;
  }
  // The generator must reach every kind of answer, or the comparison proves little.
  EXPECT_GT(planned, 150);
  EXPECT_GT(detours, 10);
  EXPECT_GT(several, 50);
}

using test::ExampleRules;

TEST(GoalView, AnswersThatAreNoPlan) {
  const Catalogue& rules = ExampleRules();
  const TargetList future = ParseGoal(rules, "Future Technology");
  ASSERT_TRUE(future.Ok) << future.Problem;

  // The budget runs out: the best plan found, nothing marked as proven.
  PlanLimits small;
  small.NodeBudget = 10;
  const GoalView unproven = ViewGoal(rules, AdvanceSet{}, 1, future.Targets, small);
  EXPECT_EQ(unproven.Status, GoalStatus::Unproven);
  EXPECT_GT(unproven.StepsLeft, 0);
  EXPECT_TRUE(unproven.Marked.Empty());

  // Near the step limit nothing far away fits.
  const GoalView late = ViewGoal(rules, AdvanceSet{}, 130, future.Targets);
  EXPECT_EQ(late.Status, GoalStatus::Unreachable);
  EXPECT_EQ(late.Plan.Outcome, PlanOutcome::PastStepLimit);

  // Known already, and no goal at all.
  const TargetList alphabet = ParseGoal(rules, "alphabet");
  ASSERT_TRUE(alphabet.Ok);
  AdvanceSet known;
  known.Insert(alphabet.Targets.front());
  EXPECT_EQ(ViewGoal(rules, known, 2, alphabet.Targets).Status, GoalStatus::Reached);
  EXPECT_EQ(ViewGoal(rules, known, 2, {}).Status, GoalStatus::None);
}

}  // namespace
}  // namespace bw
