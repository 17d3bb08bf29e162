/*
 * Puts research plans and goal views into words, one string per line of output. GoalReport chooses
 * by the view's status and hands most cases to PlanReport, which chooses by the plan's outcome: a
 * heading and step lines for a plan, a single sentence otherwise. UnreachableLine words the
 * failures, and DescribeAdvance gives advances the same name and abbreviation form throughout.
 */
#include "research/plan_report.h"

#include "catalogue/lookups.h"
#include "research/research_history.h"

namespace bw {
namespace {

// Text at or over the width comes back uncut; the test also keeps the unsigned subtraction from
// wrapping round.
std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Right-aligned in four columns, so 12 becomes two spaces and "12"; a longer number is kept whole
// and shifts the rest of its line.
std::string StepNumber(int step) {
  std::string text = std::to_string(step);
  return text.size() >= 4 ? text : std::string(4 - text.size(), ' ') + text;
}

// Expects a failed outcome, as PlanReport handles Planned and AlreadyKnown itself; that leaves
// Blocked for the default case. The target must index Records even for NotAnAdvance, because its
// description is built before the switch.
std::string UnreachableLine(const Catalogue& catalogue, const ResearchPlan& plan,
                            AdvanceIndex target) {
  const std::string what = DescribeAdvance(catalogue, target);
  switch (plan.Outcome) {
    case PlanOutcome::NotAnAdvance:
      return AbbreviationOf(catalogue, target) + " is not an advance: it cannot be researched";
    case PlanOutcome::NeedsNo:
      // When the target itself needs "no", naming the blocker too would only repeat it.
      if (plan.Blocker == target)
        return what + " cannot be reached: it needs \"no\", which was never recorded";
      return what + " cannot be reached: it needs " + DescribeAdvance(catalogue, plan.Blocker) +
             ", which needs \"no\", which was never recorded";
    case PlanOutcome::PrerequisiteLoop:
      return what + " cannot be reached: the prerequisites of " +
             DescribeAdvance(catalogue, plan.Blocker) + " lead back to it";
    default:
      return what + " cannot be reached: the game never offers a way to it from here";
  }
}

}  // namespace

std::string DescribeAdvance(const Catalogue& catalogue, AdvanceIndex advance) {
  return catalogue.Records[advance].Name + " (" + AbbreviationOf(catalogue, advance) + ")";
}

// The widths before the name must add up to kPlanNameColumn, which continuation lines rely on.
// Only detours pad the name, to line up the reasons that follow it.
std::string PlanStepLine(const Catalogue& catalogue, const PlanStep& step) {
  const AdvanceRecord& record = catalogue.Records[step.Advance];
  std::string line = StepNumber(step.StepCount) + "  " +
                     Padded(AbbreviationOf(catalogue, step.Advance), kAbbrevLength) + "  ";
  if (!step.Detour) return line + record.Name;
  if (step.NeededHidden)
    return line + Padded(record.Name, kNameLength) +
           "  detour: every advance needed is hidden at this step";
  return line + Padded(record.Name, kNameLength) +
         "  detour: a needed advance chosen now would make the plan longer";
}

std::vector<std::string> PlanReport(const Catalogue& catalogue, const ResearchPlan& plan,
                                    AdvanceIndex target) {
  switch (plan.Outcome) {
    case PlanOutcome::Planned: {
      const std::size_t count = plan.Steps.size();
      std::vector<std::string> lines{std::to_string(count) + (count == 1 ? " step" : " steps") +
                                     " to " + DescribeAdvance(catalogue, target)};
      for (const PlanStep& step : plan.Steps) lines.push_back(PlanStepLine(catalogue, step));
      return lines;
    }
    case PlanOutcome::AlreadyKnown:
      return {DescribeAdvance(catalogue, target) + " is known already"};
    default:
      return {UnreachableLine(catalogue, plan, target)};
  }
}

std::vector<std::string> GoalReport(const Catalogue& catalogue, const GoalView& view) {
  switch (view.Status) {
    case GoalStatus::None:
      return {"No goal is set: F2 sets one."};
    case GoalStatus::Reached: {
      std::vector<std::string> lines;
      for (AdvanceIndex target : view.Targets)
        lines.push_back(DescribeAdvance(catalogue, target) + " is known already");
      return lines;
    }
    case GoalStatus::Planned:
      return PlanReport(catalogue, view.Plan, view.Unreached);
    case GoalStatus::Unreachable:
      // The plan's outcome is still Planned here, so PlanReport would list it as if it could be
      // carried out. PastLimit is set only for a plan with at least one step, so back() has an
      // element.
      if (view.PastLimit) {
        return {DescribeAdvance(catalogue, view.Unreached) +
                " cannot be reached: the shortest plan chooses at step " +
                std::to_string(view.Plan.Steps.back().StepCount) + ", past the last step (" +
                std::to_string(kStepLimit - 1) + ")"};
      }
      return PlanReport(catalogue, view.Plan, view.Unreached);
  }
  return {};
}

}  // namespace bw
