#include "planner/goal_view.h"

#include "planner/detail/plan_needs.h"

namespace bw {
namespace {

AdvanceSet SetOf(const std::vector<AdvanceIndex>& targets) {
  AdvanceSet set;
  for (AdvanceIndex t : targets) set.Insert(t);
  return set;
}

GoalStatus StatusOf(const ResearchPlan& plan) {
  switch (plan.Outcome) {
    case PlanOutcome::Planned:
      return GoalStatus::Planned;
    case PlanOutcome::AlreadyKnown:
      return GoalStatus::Reached;
    case PlanOutcome::OverBudget:
      return GoalStatus::Unproven;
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

TargetList ParseGoal(const Catalogue& catalogue, std::string_view text) {
  return LookUpTargets(catalogue, text);
}

GoalView ViewGoal(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                  const std::vector<AdvanceIndex>& targets, const PlanLimits& limits) {
  GoalView view;
  view.OfferPlan.fill(kNoPlan);
  view.Targets = targets;
  if (targets.empty()) return view;
  const AdvanceSet goal = SetOf(targets);
  GoalAnswer answer = AnswerGoal(catalogue, known, stepCount, goal, limits);
  view.Plan = std::move(answer.Best);
  view.SearchNodes = view.Plan.SearchNodes;
  view.Status = StatusOf(view.Plan);
  view.StepsLeft = static_cast<int>(view.Plan.Steps.size());
  for (const FirstChoice& choice : answer.Choices) {
    if (choice.Proven) view.OfferPlan[choice.Advance] = choice.Steps;
    if (choice.Shortest) view.Marked.Insert(choice.Advance);
  }
  AdvanceSet markedNeeded = view.Marked;
  markedNeeded &= NeededFor(catalogue, known, goal);
  view.Detour = !view.Marked.Empty() && markedNeeded.Empty();
  return view;
}

}  // namespace bw
