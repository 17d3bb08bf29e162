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
#include "planner/plan_report.h"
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

// How the random small games are drawn.
struct RandomShape {
  int FewestAdvances;
  int MostAdvances;
  int NoPrerequisitePercent;  // each prerequisite is none this often
  int KnownPercent;           // each advance is known at the start this often
};

struct RandomGame {
  Catalogue Rules;
  AdvanceSet Known;
  int Step = 1;
  std::vector<AdvanceIndex> Targets;  // one to three
};

// A catalogue of advances with up to two prerequisites each, a known set in
// any order, a step and a goal.
RandomGame DrawGame(std::mt19937& random, const RandomShape& shape) {
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  RandomGame game;
  const int count = pick(shape.FewestAdvances, shape.MostAdvances);
  std::vector<HandAdvance> advances;
  for (int i = 0; i < count; ++i) {
    auto prereq = [&]() {
      return pick(0, 99) < shape.NoPrerequisitePercent ? -1 : pick(0, count - 1);
    };
    advances.push_back({"A" + std::to_string(i), prereq(), prereq()});
  }
  game.Rules = test::MakeCatalogue(advances);
  for (int i = 0; i < count; ++i) {
    if (pick(0, 99) < shape.KnownPercent) game.Known.Insert(static_cast<AdvanceIndex>(i));
  }
  game.Step = pick(-3, 5);
  for (int t = pick(1, 3); t > 0; --t) {
    const auto target = static_cast<AdvanceIndex>(pick(0, count - 1));
    if (std::find(game.Targets.begin(), game.Targets.end(), target) == game.Targets.end())
      game.Targets.push_back(target);
  }
  return game;
}

// At a free advance's step (0 and below) the game, not the player, chooses:
// a goal not known yet is planned only after the free advances, unless the
// rules alone bar it; no offer is marked or given a plan. True there.
bool ExpectNoPlanAtAFreeAdvance(const GoalView& view, const std::optional<int>& whole, int step) {
  if (step >= 1) return false;
  if (whole && *whole == 0) {
    EXPECT_EQ(view.Status, GoalStatus::Reached);
  } else if (view.Status == GoalStatus::Unreachable) {
    EXPECT_FALSE(whole.has_value());
    const PlanOutcome why = view.Plan.Outcome;
    EXPECT_TRUE(why == PlanOutcome::NeedsNo || why == PlanOutcome::PrerequisiteLoop ||
                why == PlanOutcome::NotAnAdvance)
        << "only the rules bar a goal before step 1";
  } else {
    EXPECT_EQ(view.Status, GoalStatus::AfterFreeAdvances);
    EXPECT_EQ(view.Plan.Outcome, PlanOutcome::AfterFreeAdvances);
    EXPECT_TRUE(view.Plan.Steps.empty());
  }
  EXPECT_TRUE(view.Marked.Empty());
  EXPECT_TRUE(view.BestFound.Empty());
  EXPECT_TRUE(view.AtLeast.Empty());
  EXPECT_FALSE(view.Detour);
  for (int plan : view.OfferPlan) EXPECT_EQ(plan, kNoPlan);
  return true;
}

// Random small catalogues, random starts and goals of one to three
// advances: the view agrees with the reference on the plan's length, on every
// offer's plan and on the marks, and "detour" means no marked advance is
// needed.
TEST(GoalView, MatchesTheBreadthFirstReferenceOnEveryOffer) {
  std::mt19937 random(16);
  int freeSteps = 0;
  int planned = 0;
  int detours = 0;
  int several = 0;
  for (int round = 0; round < 1000; ++round) {
    const RandomGame game = DrawGame(random, {5, 11, 45, 15});
    const Catalogue& catalogue = game.Rules;
    const AdvanceSet& known = game.Known;
    const int step = game.Step;
    const std::vector<AdvanceIndex>& targets = game.Targets;
    const AdvanceSet goal = SetOfTargets(targets);
    SCOPED_TRACE("round " + std::to_string(round));

    const GoalView view = ViewGoal(catalogue, known, step, targets);
    const std::optional<int> whole = ReferenceShortest(catalogue, known, step, goal);
    if (ExpectNoPlanAtAFreeAdvance(view, whole, step)) {
      ++freeSteps;
      continue;
    }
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
    // The whole plan begins with a marked advance: one the goal needs where
    // one is marked, the lowest placed of those; a detour only where none
    // is, and its reason true.
    ASSERT_FALSE(view.Plan.Steps.empty());
    const PlanStep& first = view.Plan.Steps.front();
    EXPECT_TRUE(view.Marked.Contains(first.Advance));
    const AdvanceSet needed = NeededByHand(catalogue, known, targets);
    EXPECT_EQ(view.Needed, needed);
    AdvanceSet markedNeeded = view.Marked;
    markedNeeded &= needed;
    EXPECT_EQ(int{first.Advance}, (markedNeeded.Empty() ? view.Marked : markedNeeded).Lowest());
    EXPECT_EQ(first.Detour, markedNeeded.Empty());
    if (first.Detour) {
      AdvanceSet neededOffered = ReferenceOffered(catalogue, known, step);
      neededOffered &= needed.Without(known);
      EXPECT_EQ(first.NeededHidden, neededOffered.Empty());
    }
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
  EXPECT_GT(freeSteps, 150);
  EXPECT_GT(detours, 10);
  EXPECT_GT(several, 50);
}

// A plan that keeps to the rule from `known` at `step` and reaches the goal.
void ExpectPlanReaches(const Catalogue& catalogue, const AdvanceSet& known, int step,
                       const AdvanceSet& goal, const std::vector<PlanStep>& steps) {
  AdvanceSet state = known;
  for (const PlanStep& s : steps) {
    EXPECT_EQ(s.StepCount, step++);
    EXPECT_TRUE(ReferenceOffered(catalogue, state, s.StepCount).Contains(s.Advance));
    EXPECT_FALSE(state.Contains(s.Advance));
    state.Insert(s.Advance);
  }
  EXPECT_TRUE(goal.IsSubsetOf(state));
}

// The same random games with one or two advances avoided: the view agrees
// with the reference that never chooses them, on the length, every offer's
// plan and the marks; no plan step and no mark is avoided; where the goal
// needs an avoided advance, or every way runs into a step that offers only
// avoided ones, there is no plan.
TEST(GoalView, AvoidingAdvancesMatchesTheBreadthFirstReferenceThatNeverChoosesThem) {
  std::mt19937 random(34);
  int planned = 0;
  int changed = 0;  // avoiding changes the marks or the length
  int needed = 0;
  int forced = 0;  // no plan, though the goal needs nothing avoided
  for (int round = 0; round < 1500; ++round) {
    const RandomGame game = DrawGame(random, {5, 11, 45, 15});
    const Catalogue& catalogue = game.Rules;
    const AdvanceSet& known = game.Known;
    const int step = std::max(1, game.Step);
    const AdvanceSet goal = SetOfTargets(game.Targets);
    PlanLimits limits;
    const int count = catalogue.LastIndex + 1;
    for (int k = std::uniform_int_distribution<int>(1, 2)(random); k > 0; --k) {
      limits.Avoided.Insert(
          static_cast<AdvanceIndex>(std::uniform_int_distribution<int>(0, count - 1)(random)));
    }
    // Half the time also a detour that begins a shortest plan, so that
    // avoiding it changes the marks or costs steps.
    const AdvanceSet starts = ReferenceFirstSteps(catalogue, known, step, goal)
                                  .Without(NeededByHand(catalogue, known, game.Targets));
    if (!starts.Empty() && random() % 2 == 0) limits.Avoided.Insert(*starts.begin());
    SCOPED_TRACE("round " + std::to_string(round));

    const GoalView view = ViewGoal(catalogue, known, step, game.Targets, limits);
    const std::optional<int> whole =
        ReferenceShortest(catalogue, known, step, goal, kStepLimit, limits.Avoided);
    if (goal.IsSubsetOf(known)) {
      EXPECT_EQ(view.Status, GoalStatus::Reached);
      continue;
    }
    AdvanceSet clash = NeededByHand(catalogue, known, game.Targets);
    clash &= limits.Avoided.Without(known);
    if (!whole) {
      EXPECT_EQ(view.Status, GoalStatus::Unreachable);
      EXPECT_TRUE(view.Marked.Empty());
      const bool reachable = ReferenceShortest(catalogue, known, step, goal).has_value();
      // Rules that bar the goal anyway say so first.
      if (!reachable) continue;
      if (!clash.Empty()) {
        EXPECT_EQ(view.Plan.Outcome, PlanOutcome::NeedsAvoided);
        EXPECT_TRUE(clash.Contains(view.Plan.Blocker));
        ++needed;
      } else {
        EXPECT_EQ(view.Plan.Outcome, PlanOutcome::Blocked);
        ++forced;
      }
      continue;
    }
    EXPECT_TRUE(clash.Empty());
    ASSERT_EQ(view.Status, GoalStatus::Planned);
    EXPECT_EQ(view.StepsLeft, *whole);
    if (*whole > ReferenceShortest(catalogue, known, step, goal).value_or(0) ||
        view.Marked != ReferenceFirstSteps(catalogue, known, step, goal)) {
      ++changed;
    }
    AdvanceSet firstSteps;
    for (AdvanceIndex a : ReferenceOffered(catalogue, known, step).Without(known)) {
      AdvanceSet after = known;
      after.Insert(a);
      const std::optional<int> rest =
          limits.Avoided.Contains(a)
              ? std::nullopt
              : ReferenceShortest(catalogue, after, step + 1, goal, kStepLimit, limits.Avoided);
      EXPECT_EQ(view.OfferPlan[a], rest ? *rest + 1 : kNoPlan) << "offer " << int{a};
      if (rest && *rest + 1 == *whole) firstSteps.Insert(a);
    }
    EXPECT_EQ(view.Marked, firstSteps);
    for (const PlanStep& s : view.Plan.Steps) EXPECT_FALSE(limits.Avoided.Contains(s.Advance));
    ExpectPlanReaches(catalogue, known, step, goal, view.Plan.Steps);
    ++planned;
  }
  EXPECT_GT(planned, 150) << changed << " " << needed << " " << forced;
  EXPECT_GT(changed, 10);
  EXPECT_GT(needed, 50);
  EXPECT_GT(forced, 0);
}

// The same random games with budgets so small that most answers are cut
// short: whatever is said proven is exact, "at least N" never exceeds the
// true length, no offer that has a plan is given none, and a cut answer
// still names every offer that might begin a shortest plan.
TEST(GoalView, APartialAnswerNeverSaysMoreThanTheBreadthFirstReference) {
  std::mt19937 random(24);
  int cut = 0;
  int lengthProvenOnly = 0;
  int bestFoundOnly = 0;
  int bounds = 0;  // offers with a plan given only a lower bound
  for (int round = 0; round < 13000; ++round) {
    const RandomGame game = DrawGame(random, {9, 15, 30, 12});
    const Catalogue& catalogue = game.Rules;
    const AdvanceSet& known = game.Known;
    const int step = game.Step;
    const std::vector<AdvanceIndex>& targets = game.Targets;
    const AdvanceSet goal = SetOfTargets(targets);
    PlanLimits limits;
    limits.NodeBudget = std::uniform_int_distribution<int>(1, 4)(random);
    SCOPED_TRACE("round " + std::to_string(round));

    const GoalView view = ViewGoal(catalogue, known, step, targets, limits);
    const std::optional<int> whole = ReferenceShortest(catalogue, known, step, goal);
    if (ExpectNoPlanAtAFreeAdvance(view, whole, step)) continue;
    if (whole && *whole == 0) {
      EXPECT_EQ(view.Status, GoalStatus::Reached);
      continue;
    }
    AdvanceSet shortestStarts;
    for (AdvanceIndex a : ReferenceOffered(catalogue, known, step).Without(known)) {
      AdvanceSet after = known;
      after.Insert(a);
      const std::optional<int> rest = ReferenceShortest(catalogue, after, step + 1, goal);
      const int truth = rest ? *rest + 1 : kNoPlan;
      if (whole && truth == *whole) shortestStarts.Insert(a);
      if (view.AtLeast.Contains(a)) {
        if (rest) {
          ++bounds;
          EXPECT_LE(view.OfferPlan[a], truth) << "offer " << int{a};
        }
      } else {
        EXPECT_EQ(view.OfferPlan[a], truth) << "offer " << int{a};
      }
    }
    if (!whole) {
      EXPECT_TRUE(view.Status == GoalStatus::Unreachable ||
                  (view.Status == GoalStatus::Unproven && view.StepsLeft == 0));
      EXPECT_TRUE(view.Marked.Empty());
      EXPECT_TRUE(view.BestFound.Empty());
      continue;
    }
    EXPECT_TRUE(view.Marked.IsSubsetOf(shortestStarts));
    if (view.Status == GoalStatus::Planned) {
      // The length is proven; the offers not settled may be as short.
      EXPECT_EQ(view.StepsLeft, *whole);
      AdvanceSet named = view.Marked;
      named |= view.MayBeAsShort;
      EXPECT_TRUE(shortestStarts.IsSubsetOf(named));
      if (view.MayBeAsShort.Empty()) {
        EXPECT_EQ(view.Marked, shortestStarts);
      } else {
        ++cut;
        ++lengthProvenOnly;
      }
      continue;
    }
    ASSERT_EQ(view.Status, GoalStatus::Unproven);
    ++cut;
    {
      ASSERT_EQ(view.Plan.Outcome, PlanOutcome::OverBudget);
      EXPECT_LE(view.Plan.AtLeast, *whole);
      EXPECT_TRUE(view.Marked.Empty());
      if (view.StepsLeft > 0) {
        EXPECT_GE(view.StepsLeft, *whole);
        EXPECT_TRUE(view.BestFound.Contains(view.Plan.Steps.front().Advance));
        ++bestFoundOnly;
      }
    }
    ExpectPlanReaches(catalogue, known, step, goal, view.Plan.Steps);
  }
  // The budgets must cut answers of each kind, or the comparison proves little.
  // (Plans made without search settle most small games even so.)
  EXPECT_GT(cut, 30);
  EXPECT_GT(lengthProvenOnly, 20);
  EXPECT_GT(bestFoundOnly, 5);
  EXPECT_GT(bounds, 100);
}

using test::ExampleRules;

// A detour and a needed advance, the detour placed lower, both begin a
// shortest plan: the plan begins with the needed one, and F3 tells of no
// detour at the first step.
TEST(GoalView, AmongEquallyShortPlansTheOneBeginningWithANeededAdvance) {
  // T (4) needs C (2), which needs B (1) and N (3); B needs N. D (0) is needed
  // by nothing.
  const Catalogue catalogue = test::MakeCatalogue({{"D"}, {"B", 3}, {"C", 1, 3}, {"N"}, {"T", 2}});
  const GoalView view = ViewGoal(catalogue, AdvanceSet{}, 1, {4});
  ASSERT_EQ(view.Status, GoalStatus::Planned);
  EXPECT_EQ(view.StepsLeft, 5);
  EXPECT_EQ(view.Marked, test::SetOf({0, 3}));
  EXPECT_FALSE(view.Detour);
  ASSERT_FALSE(view.Plan.Steps.empty());
  EXPECT_EQ(view.Plan.Steps.front().Advance, 3);
  const std::vector<std::string> lines = GoalReport(catalogue, view);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "   1  N    N name");
}

// What --plan asks (EveryChoice false): the same plan and the same marks as
// the whole answer, proven whenever that is, in no more states; the other
// offers keep a lower bound that holds.
TEST(GoalView, StoppingOnceTheMarksAreSettledGivesThePlanAndTheMarks) {
  std::mt19937 random(77);
  int cheaper = 0;
  for (int round = 0; round < 1500; ++round) {
    const RandomGame game = DrawGame(random, {8, 14, 30, 15});
    const AdvanceSet goal = SetOfTargets(game.Targets);
    SCOPED_TRACE("round " + std::to_string(round));
    const GoalAnswer whole = AnswerGoal(game.Rules, game.Known, game.Step, goal);
    PlanLimits planOnly;
    planOnly.EveryChoice = false;
    const GoalAnswer plan = AnswerGoal(game.Rules, game.Known, game.Step, goal, planOnly);
    ASSERT_EQ(plan.Best.Outcome, whole.Best.Outcome);
    EXPECT_EQ(plan.Proven, whole.Proven);
    ASSERT_EQ(plan.Best.Steps.size(), whole.Best.Steps.size());
    for (std::size_t s = 0; s < whole.Best.Steps.size(); ++s) {
      EXPECT_EQ(plan.Best.Steps[s].Advance, whole.Best.Steps[s].Advance) << "step " << s;
    }
    ASSERT_EQ(plan.Choices.size(), whole.Choices.size());
    for (std::size_t i = 0; i < whole.Choices.size(); ++i) {
      EXPECT_EQ(plan.Choices[i].Shortest, whole.Choices[i].Shortest);
      if (plan.Choices[i].Proven) {
        EXPECT_EQ(plan.Choices[i].Steps, whole.Choices[i].Steps);
      } else if (whole.Choices[i].Steps != kNoPlan) {
        EXPECT_LE(plan.Choices[i].Steps, whole.Choices[i].Steps);
      }
    }
    EXPECT_LE(plan.Best.SearchNodes, whole.Best.SearchNodes);
    if (plan.Best.SearchNodes < whole.Best.SearchNodes) ++cheaper;
  }
  EXPECT_GT(cheaper, 100);
}

// A length proven whose marks are not all settled is a plan (row 1 shows the
// length alone), and F3 names the offers not settled; the proof is still
// wanted for them.
TEST(GoalView, AProvenLengthWithMarksNotSettledIsShownAsProven) {
  std::mt19937 random(24);
  int found = 0;
  for (int round = 0; round < 4000 && found < 5; ++round) {
    const RandomGame game = DrawGame(random, {9, 15, 30, 12});
    PlanLimits limits;
    limits.NodeBudget = std::uniform_int_distribution<int>(1, 4)(random);
    const GoalView view = ViewGoal(game.Rules, game.Known, game.Step, game.Targets, limits);
    if (view.Plan.Outcome != PlanOutcome::Planned || view.MayBeAsShort.Empty()) continue;
    ++found;
    SCOPED_TRACE("round " + std::to_string(round));
    // Planned: row 1 gives the length and nothing of a proof.
    EXPECT_EQ(view.Status, GoalStatus::Planned);
    EXPECT_TRUE(LeftToProve(view));
    // F3 names the offers that may begin a plan as short, and, only while
    // the view's owner says a proof is under way, that the page will change.
    const std::string proofNote = "a proof is under way; this page changes when it ends";
    const std::vector<std::string> quiet = GoalReport(game.Rules, view);
    ASSERT_GE(quiet.size(), 2u);
    EXPECT_EQ(quiet[1].rfind("marks not settled: ", 0), 0u) << quiet[1];
    EXPECT_NE(quiet[1].find("may begin a plan as short"), std::string::npos) << quiet[1];
    if (quiet.size() > 2) {
      EXPECT_NE(quiet[2], proofNote);
    }
    const std::vector<std::string> proving = GoalReport(game.Rules, view, true);
    ASSERT_EQ(proving.size(), quiet.size() + 1);
    EXPECT_EQ(proving[1], quiet[1]);
    EXPECT_EQ(proving[2], proofNote);
  }
  EXPECT_EQ(found, 5);
}

TEST(GoalView, AnswersThatAreNoPlan) {
  const Catalogue& rules = ExampleRules();
  const TargetList future = ParseGoal(rules, "Future Technology");
  ASSERT_TRUE(future.Ok) << future.Problem;

  // The budget runs out on the game built to defeat the bounds: the best plan
  // found, its first steps marked as such and nothing as proven, and every
  // offer "at least", none "no plan".
  const test::HandGame& game = test::BoundDefeatingGame();
  const Catalogue hard = test::MakeCatalogue(game.Advances);
  const AdvanceSet hardKnown = game.KnownSet();
  const std::vector<AdvanceIndex> hardGoal = game.TargetList();
  PlanLimits small;
  small.NodeBudget = 10;
  const GoalView unproven = ViewGoal(hard, hardKnown, game.StepCount, hardGoal, small);
  EXPECT_EQ(unproven.Status, GoalStatus::Unproven);
  EXPECT_EQ(unproven.Plan.Outcome, PlanOutcome::OverBudget);
  EXPECT_GT(unproven.StepsLeft, 0);
  EXPECT_TRUE(unproven.Marked.Empty());
  ASSERT_FALSE(unproven.BestFound.Empty());
  EXPECT_TRUE(unproven.BestFound.Contains(unproven.Plan.Steps.front().Advance));
  const AdvanceSet offers = ReferenceOffered(hard, hardKnown, game.StepCount).Without(hardKnown);
  EXPECT_EQ(unproven.AtLeast, offers);
  for (AdvanceIndex a : offers) EXPECT_NE(unproven.OfferPlan[a], kNoPlan) << int{a};
  // F3 says what the "?" marks are, and names them.
  const std::vector<std::string> report = GoalReport(hard, unproven);
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.front(), "no plan proven within the search budget");
  EXPECT_EQ(report.back().rfind(std::string(kBestFoundMeaning) + ": ", 0), 0u) << report.back();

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
