/*
 * Turns a goal and the current state into the view that reports are written from. ViewGoal gathers
 * the targets into a set, runs one planner query and sorts the offered choices into sets: proven
 * shortest, unsettled, possibly as short, best found. It then works out the needed advances
 * separately, to tell whether the choices shown are all detours. No state is kept between calls.
 */
#include "planner/goal_view.h"

#include "planner/detail/plan_needs.h"

namespace bw {
namespace {

AdvanceSet SetOf(const std::vector<AdvanceIndex>& targets) {
  AdvanceSet set;
  for (AdvanceIndex t : targets) set.Insert(t);
  return set;
}

GoalStatus StatusOf(const GoalAnswer& answer) {
  switch (answer.Best.Outcome) {
    case PlanOutcome::Planned:
      // The length is proven; offers not settled are named apart.
      return GoalStatus::Planned;
    case PlanOutcome::AlreadyKnown:
      return GoalStatus::Reached;
    case PlanOutcome::OverBudget:
      return GoalStatus::Unproven;
    case PlanOutcome::AfterFreeAdvances:
      return GoalStatus::AfterFreeAdvances;
    // The remaining outcomes share one status; the plan's own Outcome still tells them apart.
    default:
      return GoalStatus::Unreachable;
  }
}

// The advances the goal still needs, to tell detours apart.
AdvanceSet NeededFor(const Catalogue& catalogue, const AdvanceSet& known,
                     const AdvanceSet& targets) {
  AdvanceSet needed;
  PlanOutcome outcome = PlanOutcome::Planned;
  AdvanceIndex blocker = 0;
  AdvanceIndex blockedTarget = 0;
  NeededAdvances(catalogue, known, targets, needed, outcome, blocker, blockedTarget);
  return needed;
}

}  // namespace

bool LeftToProve(const GoalView& view) {
  return view.Status == GoalStatus::Unproven || !view.AtLeast.Empty();
}

TargetList ParseGoal(const Catalogue& catalogue, std::string_view text) {
  return LookUpTargets(catalogue, text);
}

GoalView ViewGoal(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                  const std::vector<AdvanceIndex>& targets, const PlanLimits& limits) {
  GoalView view;
  // Has to come before the early return: the array starts as zeros, which would read as lengths.
  view.OfferPlan.fill(kNoPlan);
  view.Targets = targets;
  view.Avoided = limits.Avoided;
  if (targets.empty()) return view;
  const AdvanceSet goal = SetOf(targets);
  GoalAnswer answer = AnswerPlayerGoal(catalogue, known, stepCount, goal, limits);
  view.Status = StatusOf(answer);
  // Only Best is moved from, after StatusOf has read it; Choices stays usable below.
  view.Plan = std::move(answer.Best);
  view.SearchNodes = view.Plan.SearchNodes;
  view.StepsLeft = static_cast<int>(view.Plan.Steps.size());
  for (const FirstChoice& choice : answer.Choices) {
    view.OfferPlan[choice.Advance] = choice.Steps;
    if (!choice.Proven) view.AtLeast.Insert(choice.Advance);
    // Steps is a lower bound here: with StepsLeft 5, a bound of 5 may still tie, a bound of 6
    // cannot.
    if (!choice.Proven && choice.Steps <= view.StepsLeft) view.MayBeAsShort.Insert(choice.Advance);
    if (choice.Shortest) view.Marked.Insert(choice.Advance);
    if (choice.BeginsBest) view.BestFound.Insert(choice.Advance);
  }
  view.Needed = NeededFor(catalogue, known, goal);
  AdvanceSet shown = view.Marked.Empty() ? view.BestFound : view.Marked;
  // Taken before the intersection, so that having nothing to show does not count as a detour.
  const bool any = !shown.Empty();
  shown &= view.Needed;
  view.Detour = any && shown.Empty();
  return view;
}

}  // namespace bw
