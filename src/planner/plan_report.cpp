/*
 * Words the planner's results as lines of text. GoalReport starts from a finished view: PlanReport
 * writes the headline and the step table, notes are slipped in after the first line, and MarkLines
 * ends the page. PlanReport goes by the plan's outcome and leaves those without a plan to
 * NoPlanLine. Everything is built from the arguments, with no search and no state kept between
 * calls, so the advance indices passed in must be valid for the catalogue.
 */
#include "planner/plan_report.h"

#include "base/utf8.h"
#include "catalogue/lookups.h"
#include "catalogue/target_names.h"
#include "game/research_history.h"

namespace bw {
namespace {

// "Alp, Bro, Future Technology", as a goal names them.
std::string TargetNames(const Catalogue& catalogue, const AdvanceSet& advances) {
  std::vector<AdvanceIndex> listed;
  for (AdvanceIndex a : advances) listed.push_back(a);
  return TargetAbbreviations(catalogue, listed, ", ");
}

// Right-aligns the number in four columns: 7 gets three spaces before it, 12345 stays whole. The
// length is tested first because 4 - size() is unsigned and would wrap for longer text.
std::string StepNumber(int step) {
  std::string text = std::to_string(step);
  return text.size() >= 4 ? text : std::string(4 - text.size(), ' ') + text;
}

std::string NoPlanLine(const Catalogue& catalogue, const ResearchPlan& plan,
                       const AdvanceSet& targets, const std::vector<ThingIndex>& things,
                       const AdvanceSet& avoided) {
  // Built before the switch for every outcome, so BlockedTarget must index Records even where the
  // line names the whole goal instead.
  const std::string what = DescribeAdvance(catalogue, plan.BlockedTarget);
  const std::string all = DescribeGoal(catalogue, targets, things);
  // One target reads "X cannot be reached", two read "X and Y cannot all be reached": the plan
  // fails for the set, which says nothing of each target alone.
  const std::string verb = targets.Count() == 1 ? " cannot" : " cannot all";
  switch (plan.Outcome) {
    case PlanOutcome::NotAnAdvance:
      return AbbreviationOf(catalogue, plan.BlockedTarget) +
             " is not an advance: it cannot be researched";
    case PlanOutcome::NeedsNo:
      // An advance that needs "no" is one the game never lets be researched.
      if (plan.Blocker == plan.BlockedTarget) return what + " " + std::string(kNeverResearched);
      return what + " cannot be reached: it needs " + DescribeAdvance(catalogue, plan.Blocker) +
             ", which " + std::string(kNeverResearched);
    case PlanOutcome::PrerequisiteLoop:
      return what + " cannot be reached: the prerequisites of " +
             DescribeAdvance(catalogue, plan.Blocker) + " lead back to it";
    case PlanOutcome::NeedsAvoided:
      // Equal indices mean the target itself is avoided, rather than something on the way to it.
      if (plan.Blocker == plan.BlockedTarget) return what + " is a target and avoided at once";
      return what + " cannot be reached without " + DescribeAdvance(catalogue, plan.Blocker) +
             ", which the goal avoids";
    case PlanOutcome::PastStepLimit:
      return all + verb + " be reached before step " + std::to_string(kStepLimit) +
             ", where the game's research ends";
    // Takes each outcome without a case above. Where advances are avoided the line names them,
    // since the result holds only under that condition.
    default:
      if (!avoided.Empty()) {
        return all + verb + " be reached avoiding " + DescribeAdvances(catalogue, avoided) +
               ": on every way the game comes to a step where it offers nothing else";
      }
      return all + verb + " be reached: the game never offers a way from here";
  }
}

}  // namespace

std::string DescribeAdvance(const Catalogue& catalogue, AdvanceIndex advance) {
  // The repeatable advance's "..." would read as a cut: its name alone.
  if (advance == catalogue.RepeatableIndex) return catalogue.Records[advance].Name;
  return catalogue.Records[advance].Name + " (" + AbbreviationOf(catalogue, advance) + ")";
}

std::string DescribeAdvances(const Catalogue& catalogue, const AdvanceSet& advances) {
  std::string text;
  const int count = advances.Count();
  int i = 0;
  for (AdvanceIndex a : advances) {
    // With three advances, i = 1 adds a comma and i = 2, the last, adds " and "; two advances give
    // just "A and B".
    if (i > 0) text += i + 1 == count ? " and " : ", ";
    text += DescribeAdvance(catalogue, a);
    ++i;
  }
  return text;
}

// Targets are the outer loop, so the words follow the set's order, and a thing whose advance is
// not a target is left out. An advance that allows two of the things gives two parts, each with
// the advance's name in brackets.
std::string DescribeGoal(const Catalogue& catalogue, const AdvanceSet& targets,
                         const std::vector<ThingIndex>& things) {
  std::vector<std::string> parts;
  for (AdvanceIndex a : targets) {
    const std::size_t before = parts.size();
    for (ThingIndex t : things) {
      const ThingRecord& thing = catalogue.Things[t];
      if (thing.AllowedBy != a) continue;
      parts.push_back((thing.Kind == ThingKind::Wonder ? "the " : "") + thing.Name + " (" +
                      catalogue.Records[a].Name + ")");
    }
    // No part was added for this advance, so it is named itself; otherwise a target nobody asked
    // for by a thing would vanish from the text.
    if (parts.size() == before) parts.push_back(DescribeAdvance(catalogue, a));
  }
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
    text += parts[i];
  }
  return text;
}

// Only 1 takes the singular, so an empty plan reads "0 steps".
std::string StepsText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " step" : " steps");
}

std::vector<std::string> PlanStepLines(const Catalogue& catalogue,
                                       const std::vector<PlanStep>& steps) {
  std::vector<std::string> lines;
  for (const PlanStep& step : steps) {
    const AdvanceRecord& record = catalogue.Records[step.Advance];
    // The repeatable advance's "..." would read as a cut: its name follows.
    const std::string abbreviation =
        step.Advance == catalogue.RepeatableIndex ? "" : AbbreviationOf(catalogue, step.Advance);
    // The abbreviation is padded even when empty, which keeps the names in one column. The name
    // itself is padded only where a detour's reason follows it.
    std::string line =
        StepNumber(step.StepCount) + "  " + PaddedToCharacters(abbreviation, kAbbrevLength) + "  ";
    if (!step.Detour) {
      line += record.Name;
    } else if (step.NeededHidden) {
      line += PaddedToCharacters(record.Name, kNameLength) +
              "  detour: every advance needed is hidden at this step";
    } else {
      line += PaddedToCharacters(record.Name, kNameLength) +
              "  detour: a needed advance chosen now would make the plan longer";
    }
    lines.push_back(line);
  }
  return lines;
}

// A planned outcome, or an exhausted budget with some plan found, goes on to the step lines after
// the switch; the other outcomes return from inside it. Each path gives at least one line, which
// GoalReport relies on.
std::vector<std::string> PlanReport(const Catalogue& catalogue, const ResearchPlan& plan,
                                    const AdvanceSet& targets,
                                    const std::vector<ThingIndex>& things,
                                    const AdvanceSet& avoided) {
  std::vector<std::string> lines;
  const std::string avoiding =
      avoided.Empty() ? "" : "avoiding " + DescribeAdvances(catalogue, avoided);
  const std::string goal = DescribeGoal(catalogue, targets, things);
  switch (plan.Outcome) {
    case PlanOutcome::Planned:
      lines.push_back(StepsText(plan.Steps.size()) + " to " + goal);
      if (!avoiding.empty()) lines.push_back(avoiding);
      break;
    case PlanOutcome::AlreadyKnown:
      return {goal + (targets.Count() == 1 ? " is known already" : " are known already")};
    case PlanOutcome::AfterFreeAdvances:
      return {goal + std::string(kAfterFreeAdvances),
              std::string(kFreeAdvancesAreTheGames)};
    case PlanOutcome::OverBudget:
      lines.push_back("no plan proven within the search budget");
      if (!avoiding.empty()) lines.push_back(avoiding);
      // Without a plan found there is no table to introduce, and the lower bound is left out too.
      if (plan.Steps.empty()) return lines;
      // Nine steps found with AtLeast 7 reads "the best plan found, 9 steps (a shortest plan has
      // at least 7):".
      lines.push_back("the best plan found, " + StepsText(plan.Steps.size()) +
                      " (a shortest plan has at least " + std::to_string(plan.AtLeast) + "):");
      break;
    default:
      return {NoPlanLine(catalogue, plan, targets, things, avoided)};
  }
  for (std::string& line : PlanStepLines(catalogue, plan.Steps)) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> GoalReport(const Catalogue& catalogue, const GoalView& view,
                                    bool proving) {
  if (view.Status == GoalStatus::None) return {"No goal is set: F2 sets one."};
  AdvanceSet targets;
  for (AdvanceIndex t : view.Targets) targets.Insert(t);
  // A reached goal gets its single line from a fresh plan carrying only the outcome; notes and
  // marks are skipped.
  if (view.Status == GoalStatus::Reached) {
    ResearchPlan known;
    known.Outcome = PlanOutcome::AlreadyKnown;
    return PlanReport(catalogue, known, targets, view.Things);
  }
  std::vector<std::string> lines =
      PlanReport(catalogue, view.Plan, targets, view.Things, view.Avoided);
  // Unproven enters even when no offer may be as short, because the note about a running proof
  // applies to it as well.
  if (view.Status == GoalStatus::Unproven || !view.MayBeAsShort.Empty()) {
    // The plan's length is proven, but some offers were not settled: one of
    // them may begin a plan as short, and would then be marked.
    std::vector<std::string> notes;
    if (view.Plan.Outcome == PlanOutcome::Planned && !view.MayBeAsShort.Empty()) {
      const bool one = view.MayBeAsShort.Count() == 1;
      notes.push_back("marks not settled: " + TargetNames(catalogue, view.MayBeAsShort) +
                      (one ? " was" : " were") +
                      " not settled within the search budget and may begin a plan as short");
    }
    if (proving) notes.push_back("a proof is under way; this page changes when it ends");
    // Position 1 is right after the headline and ahead of the avoided advances, if listed. It is
    // valid because PlanReport returns at least one line; with no notes nothing is inserted.
    lines.insert(lines.begin() + 1, notes.begin(), notes.end());
  }
  for (std::string& line : MarkLines(catalogue, view)) lines.push_back(std::move(line));
  return lines;
}

// Proven marks take precedence: BestFound is read only when Marked is empty. With both empty
// nothing is returned, not even the blank line that sets the marks off from the plan.
std::vector<std::string> MarkLines(const Catalogue& catalogue, const GoalView& view) {
  if (view.Marked.Empty()) {
    if (view.BestFound.Empty()) return {};
    return {"", std::string(kBestFoundMeaning) + ": " + TargetNames(catalogue, view.BestFound) +
                    "."};
  }
  std::vector<std::string> lines = {
      "", std::string(kMarkMeaning) + ": " + TargetNames(catalogue, view.Marked) + "."};
  // With A and B marked and B and C needed, A is left over and listed as a detour.
  const AdvanceSet detours = view.Marked.Without(view.Needed);
  if (!detours.Empty())
    lines.push_back("Marked, not needed by the goal (detours): " + TargetNames(catalogue, detours) +
                    ".");
  lines.emplace_back(kDetourReason);
  return lines;
}

}  // namespace bw
