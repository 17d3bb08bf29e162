#pragma once
// A research plan in words, one line per step, as --plan prints it and the
// plan window shows it.
#include <string>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "planner/goal_view.h"
#include "planner/planner.h"

namespace bw {

// "Monarchy (Mon)".
std::string DescribeAdvance(const Catalogue& catalogue, AdvanceIndex advance);
// "A", "A and B", "A, B and C".
std::string DescribeAdvances(const Catalogue& catalogue, const AdvanceSet& advances);
// "1 step", "5 steps".
std::string StepsText(std::size_t count);

// One line per step: the step number in four columns, the abbreviation, the
// name and, for a detour, why it is taken.
std::vector<std::string> PlanStepLines(const Catalogue& catalogue,
                                       const std::vector<PlanStep>& steps);

// What --plan prints for `plan` toward `targets`: "5 steps to Monarchy
// (Mon)" and the steps, that the targets are known, the best plan found
// within the search budget, or why there is none.
std::vector<std::string> PlanReport(const Catalogue& catalogue, const ResearchPlan& plan,
                                    const AdvanceSet& targets);

// The goal seen from the current step in the same words; an answer not
// proven adds which offers may still begin a plan as short, and that a proof
// is under way while one is.
std::vector<std::string> GoalReport(const Catalogue& catalogue, const GoalView& view);

// The column where a step line's name starts, for lines that continue it.
inline constexpr std::size_t kPlanNameColumn = 11;

}  // namespace bw
