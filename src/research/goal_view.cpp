#include "research/goal_view.h"

#include <algorithm>

#include "research/plan_needs.h"
#include "research/research_history.h"

namespace bw {
namespace {

// The last step count at which a choice is still recorded.
constexpr int kLastChoiceStep = kStepLimit - 1;

bool AllKnown(const AdvanceSet& known, const std::vector<AdvanceIndex>& targets) {
  return std::all_of(targets.begin(), targets.end(),
                     [&](AdvanceIndex t) { return known.Contains(t); });
}

// The first target not known yet: the one plans are made toward.
AdvanceIndex FirstUnknown(const AdvanceSet& known, const std::vector<AdvanceIndex>& targets) {
  for (AdvanceIndex t : targets) {
    if (!known.Contains(t)) return t;
  }
  return targets.front();
}

// A plan whose last choice falls at the step limit or later cannot be
// recorded; being a shortest plan, no other one fits either.
bool FitsTheLimit(const ResearchPlan& plan) {
  return plan.Steps.empty() || plan.Steps.back().StepCount <= kLastChoiceStep;
}

// The advances the goal still needs, to tell detours apart.
AdvanceSet NeededFor(const Catalogue& catalogue, const AdvanceSet& known,
                     const std::vector<AdvanceIndex>& targets) {
  AdvanceSet all;
  for (AdvanceIndex t : targets) {
    if (known.Contains(t)) continue;
    AdvanceSet needed;
    PlanOutcome outcome = PlanOutcome::Planned;
    AdvanceIndex blocker = 0;
    if (NeededAdvances(catalogue, known, t, needed, outcome, blocker)) all |= needed;
  }
  return all;
}

}  // namespace

TargetList ParseGoal(const Catalogue& catalogue, std::string_view text) {
  TargetList list = LookUpTargets(catalogue, text);
  if (list.Ok && list.Targets.size() > kMostGoalTargets) {
    list.Ok = false;
    list.Problem =
        TargetAbbreviations(catalogue, list.Targets, ", ") + ": a goal names one advance only";
    list.Targets.clear();
  }
  return list;
}

GoalView ViewGoal(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                  const AdvanceSet& offered, const std::vector<AdvanceIndex>& targets) {
  GoalView view;
  view.OfferPlan.fill(kNoPlan);
  view.Targets = targets;
  if (targets.empty()) return view;
  if (AllKnown(known, targets)) {
    view.Status = GoalStatus::Reached;
    return view;
  }
  view.Unreached = FirstUnknown(known, targets);
  view.Plan = PlanResearch(catalogue, known, stepCount, view.Unreached);
  view.SearchNodes += view.Plan.SearchNodes;
  if (view.Plan.Outcome != PlanOutcome::Planned || !FitsTheLimit(view.Plan)) {
    view.Status = GoalStatus::Unreachable;
    view.PastLimit = view.Plan.Outcome == PlanOutcome::Planned;
    return view;
  }
  view.Status = GoalStatus::Planned;
  view.StepsLeft = static_cast<int>(view.Plan.Steps.size());

  // Each offered advance as the first step, the rest planned from there.
  for (AdvanceIndex first : offered) {
    if (known.Contains(first) || stepCount > kLastChoiceStep) continue;
    AdvanceSet after = known;
    after.Insert(first);
    int length = kNoPlan;
    if (AllKnown(after, targets)) {
      length = 1;
    } else {
      const ResearchPlan rest =
          PlanResearch(catalogue, after, stepCount + 1, FirstUnknown(after, targets));
      view.SearchNodes += rest.SearchNodes;
      if (rest.Outcome == PlanOutcome::Planned && FitsTheLimit(rest))
        length = 1 + static_cast<int>(rest.Steps.size());
    }
    view.OfferPlan[first] = length;
    if (length == view.StepsLeft) view.Marked.Insert(first);
  }
  const AdvanceSet needed = NeededFor(catalogue, known, targets);
  AdvanceSet markedNeeded = view.Marked;
  markedNeeded &= needed;
  view.Detour = !view.Marked.Empty() && markedNeeded.Empty();
  return view;
}

}  // namespace bw
