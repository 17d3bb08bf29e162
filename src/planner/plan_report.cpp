#include "planner/plan_report.h"

#include "catalogue/lookups.h"
#include "game/research_history.h"

namespace bw {
namespace {

std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string StepNumber(int step) {
  std::string text = std::to_string(step);
  return text.size() >= 4 ? text : std::string(4 - text.size(), ' ') + text;
}

std::string NoPlanLine(const Catalogue& catalogue, const ResearchPlan& plan,
                       const AdvanceSet& targets) {
  const std::string what = DescribeAdvance(catalogue, plan.BlockedTarget);
  const std::string all = DescribeAdvances(catalogue, targets);
  const std::string verb = targets.Count() == 1 ? " cannot" : " cannot all";
  switch (plan.Outcome) {
    case PlanOutcome::NotAnAdvance:
      return AbbreviationOf(catalogue, plan.BlockedTarget) +
             " is not an advance: it cannot be researched";
    case PlanOutcome::NeedsNo:
      if (plan.Blocker == plan.BlockedTarget)
        return what + " cannot be reached: it needs \"no\", which was never recorded";
      return what + " cannot be reached: it needs " + DescribeAdvance(catalogue, plan.Blocker) +
             ", which needs \"no\", which was never recorded";
    case PlanOutcome::PrerequisiteLoop:
      return what + " cannot be reached: the prerequisites of " +
             DescribeAdvance(catalogue, plan.Blocker) + " lead back to it";
    case PlanOutcome::PastStepLimit:
      return all + verb + " be reached before step " + std::to_string(kStepLimit) +
             ", where the game's research ends";
    default:
      return all + verb + " be reached: the game never offers a way from here";
  }
}

}  // namespace

std::string DescribeAdvance(const Catalogue& catalogue, AdvanceIndex advance) {
  return catalogue.Records[advance].Name + " (" + AbbreviationOf(catalogue, advance) + ")";
}

std::string DescribeAdvances(const Catalogue& catalogue, const AdvanceSet& advances) {
  std::string text;
  const int count = advances.Count();
  int i = 0;
  for (AdvanceIndex a : advances) {
    if (i > 0) text += i + 1 == count ? " and " : ", ";
    text += DescribeAdvance(catalogue, a);
    ++i;
  }
  return text;
}

std::string StepsText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " step" : " steps");
}

std::vector<std::string> PlanStepLines(const Catalogue& catalogue,
                                       const std::vector<PlanStep>& steps) {
  std::vector<std::string> lines;
  for (const PlanStep& step : steps) {
    const AdvanceRecord& record = catalogue.Records[step.Advance];
    std::string line = StepNumber(step.StepCount) + "  " +
                       Padded(AbbreviationOf(catalogue, step.Advance), kAbbrevLength) + "  ";
    if (!step.Detour) {
      line += record.Name;
    } else if (step.NeededHidden) {
      line += Padded(record.Name, kNameLength) +
              "  detour: every advance needed is hidden at this step";
    } else {
      line += Padded(record.Name, kNameLength) +
              "  detour: a needed advance chosen now would make the plan longer";
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> PlanReport(const Catalogue& catalogue, const ResearchPlan& plan,
                                    const AdvanceSet& targets) {
  std::vector<std::string> lines;
  switch (plan.Outcome) {
    case PlanOutcome::Planned:
      lines.push_back(StepsText(plan.Steps.size()) + " to " + DescribeAdvances(catalogue, targets));
      break;
    case PlanOutcome::AlreadyKnown:
      return {DescribeAdvances(catalogue, targets) +
              (targets.Count() == 1 ? " is known already" : " are known already")};
    case PlanOutcome::OverBudget:
      lines.push_back("no plan proven within the search budget");
      if (plan.Steps.empty()) return lines;
      lines.push_back("the best plan found, " + StepsText(plan.Steps.size()) +
                      " (a shortest plan has at least " + std::to_string(plan.AtLeast) + "):");
      break;
    default:
      return {NoPlanLine(catalogue, plan, targets)};
  }
  for (std::string& line : PlanStepLines(catalogue, plan.Steps)) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> GoalReport(const Catalogue& catalogue, const GoalView& view) {
  if (view.Status == GoalStatus::None) return {"No goal is set: F2 sets one."};
  AdvanceSet targets;
  for (AdvanceIndex t : view.Targets) targets.Insert(t);
  if (view.Status == GoalStatus::Reached) {
    ResearchPlan known;
    known.Outcome = PlanOutcome::AlreadyKnown;
    return PlanReport(catalogue, known, targets);
  }
  std::vector<std::string> lines = PlanReport(catalogue, view.Plan, targets);
  if (view.Status != GoalStatus::Unproven) return lines;
  // The plan's length is proven, but some offers were not settled: one of
  // them may begin a plan as short, and would then be marked.
  std::vector<std::string> notes;
  if (view.Plan.Outcome == PlanOutcome::Planned && !view.MayBeAsShort.Empty()) {
    std::string offers;
    const int count = view.MayBeAsShort.Count();
    int i = 0;
    for (AdvanceIndex a : view.MayBeAsShort) {
      if (i > 0) offers += i + 1 == count ? " and " : ", ";
      offers += AbbreviationOf(catalogue, a);
      ++i;
    }
    notes.push_back("not proven: " + offers + (count == 1 ? " was" : " were") +
                    " not settled within the search budget and may begin a plan as short");
  }
  if (view.Proving) notes.push_back("a proof is under way; this page changes when it ends");
  lines.insert(lines.begin() + 1, notes.begin(), notes.end());
  return lines;
}

}  // namespace bw
