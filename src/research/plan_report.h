#pragma once
// A research plan in words, one line per step, as --plan prints it and the
// plan window shows it.
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "research/goal_view.h"
#include "research/planner.h"

namespace bw {

// "Monarchy (Mon)".
std::string DescribeAdvance(const Catalogue& catalogue, AdvanceIndex advance);

// "5 steps to Monarchy (Mon)", then one line per step: the step number in
// four columns, the abbreviation, the name and, for a detour, why it is
// taken. For a plan that is not Planned, the one line that says why.
std::vector<std::string> PlanReport(const Catalogue& catalogue, const ResearchPlan& plan,
                                    AdvanceIndex target);

// The goal seen from the current step in the same words: the plan toward
// it, why there is none, or that it is reached.
std::vector<std::string> GoalReport(const Catalogue& catalogue, const GoalView& view);

// The line of one step of a plan.
std::string PlanStepLine(const Catalogue& catalogue, const PlanStep& step);

// The column where a step line's name starts, for lines that continue it.
inline constexpr std::size_t kPlanNameColumn = 11;

}  // namespace bw
