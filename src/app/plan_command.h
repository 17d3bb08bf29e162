#pragma once
// Two command-line modes that answer without the full screen: the shortest
// research plan toward one or more advances, and the offers of the current
// step as plain text (for scripts and screen readers). Both read the save file
// only, and replay it as the interactive start does.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "planner/planner.h"

namespace bw {

// Exit codes of --plan when the targets cannot be reached, and when the
// search stopped at its limit before it proved a plan shortest.
inline constexpr int kPlanUnreachable = 2;
inline constexpr int kPlanNotProven = 3;

// `args` are the parameters after "--plan": TARGETS [SAVEFILE], TARGETS one
// or more advances separated by commas, each an abbreviation, a full name or
// the beginning of one name. rules.txt is found at `rules` or, when it is
// empty, in `directory` (see LocateRulesFile); a relative save-file name is
// taken from `directory`. Gives 0 for a plan or
// targets known already, 2 when they cannot be reached (past the step limit
// included), 3 when no plan was proven within the search budget, 1 for
// errors (faulty rules.txt, a text that names no advance, a save file that
// cannot be read).
// The search is the screen's goal search, with the limits of its proof
// unless `limits` says otherwise, so it gives the plan the screen shows; it
// stops once the plan and the marks are settled.
int RunPlanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& directory, const std::filesystem::path& rules = {},
                   const PlanLimits& limits = ProofLimits(),
                   RulesEncoding encoding = RulesEncoding::Guess);

// `args` are the parameters after "--offers": [SAVEFILE]. With a goal (the
// text of --goal, else the one kept beside SAVEFILE when it names advances), a line on the goal
// follows the step's, and each offered advance's line tells the length of the shortest plan that
// begins with it
// ("plan N", "plan -" where none reaches the goal, "plan >=N" where the search
// stopped first) and "marked" where the screen marks it ("best found" for the
// best plan found when none is proven); once the goal is reached, no offer
// has a plan. Gives 0, or 1 for errors (a goal that names nothing too).
int RunOffersCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::filesystem::path& directory,
                     const std::filesystem::path& rules = {},
                     const std::optional<std::string>& goal = std::nullopt,
                     const PlanLimits& limits = ProofLimits(),
                     RulesEncoding encoding = RulesEncoding::Guess);

}  // namespace bw
