#pragma once
// A research plan in words, one line per step, as --plan prints it and the
// plan window shows it.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "planner/goal_view.h"
#include "planner/planner.h"

namespace bw {

// "Monarchy (Mon)"; the repeatable advance by its name alone.
std::string DescribeAdvance(const Catalogue& catalogue, AdvanceIndex advance);
// "A", "A and B", "A, B and C".
std::string DescribeAdvances(const Catalogue& catalogue, const AdvanceSet& advances);
// The goal's targets as asked for: DescribeAdvances, but a target asked for
// by a building, wonder or unit by that ("the Great Library (Literacy)").
std::string DescribeGoal(const Catalogue& catalogue, const AdvanceSet& targets,
                         const std::vector<ThingIndex>& things);
// "1 step", "5 steps".
std::string StepsText(std::size_t count);

// One line per step: the step number in four columns, the abbreviation, the
// name and, for a detour, why it is taken.
std::vector<std::string> PlanStepLines(const Catalogue& catalogue,
                                       const std::vector<PlanStep>& steps);

// What --plan prints for `plan` toward `targets`: "5 steps to Monarchy
// (Mon)" and the steps, that the targets are known, the best plan found
// within the search budget, or why there is none.
// A plan that avoids advances says which after its first line ("avoiding
// Electricity (E1)").
std::vector<std::string> PlanReport(const Catalogue& catalogue, const ResearchPlan& plan,
                                    const AdvanceSet& targets,
                                    const std::vector<ThingIndex>& things = {},
                                    const AdvanceSet& avoided = {});

// What an advance that needs "no" is, after its name.
inline constexpr std::string_view kNeverResearched = "can never be researched under these rules";
// Why no plan is made while the free advances are recorded, after the goal's
// names.
inline constexpr std::string_view kAfterFreeAdvances =
    ": planned from step 1, once the free advances are recorded";
inline constexpr std::string_view kFreeAdvancesAreTheGames =
    "The game hands out the free advances itself at steps 0 and below: they are no research "
    "choice, so no offer is marked and none is given a cost until they are all recorded.";
// What the marks in a step's block mean, and why a plan may take a detour.
inline constexpr std::string_view kMarkMeaning = "Each marked advance begins a shortest plan";
inline constexpr std::string_view kBestFoundMeaning =
    "Each advance marked ? begins the best plan found, not proven shortest";
inline constexpr std::string_view kDetourReason =
    "A plan may need a detour: the game hides one group of advances at each choice.";

// The goal seen from the current step in the same words, then the marks of
// the step (MarkLines); an answer not proven adds, after its first line,
// which offers may still begin a plan as short, and that a proof is under
// way while its owner says one is (`proving`).
std::vector<std::string> GoalReport(const Catalogue& catalogue, const GoalView& view,
                                    bool proving = false);

// The step's marked advances and what a mark means; those the goal does not
// need are named as detours. While no plan is proven shortest, the advances
// marked as beginning the best plan found. Nothing when no advance is marked.
std::vector<std::string> MarkLines(const Catalogue& catalogue, const GoalView& view);

// The column where a step line's name starts, for lines that continue it.
inline constexpr std::size_t kPlanNameColumn = 11;

}  // namespace bw
