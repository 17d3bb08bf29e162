#pragma once
// The research goal seen from the current step: how many steps are left,
// the whole plan, and which of the offered advances begin a shortest plan.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "catalogue/target_names.h"
#include "research/planner.h"

namespace bw {

enum class GoalStatus {
  None,         // no goal is set
  Reached,      // every advance of the goal is known
  Planned,      // Plan holds a shortest plan
  Unreachable,  // no plan: Plan says why, or the step limit stops every plan
};

// How many advances a goal may name: the planner plans toward one target.
inline constexpr std::size_t kMostGoalTargets = 1;

// A goal as the player types it (LookUpTargets), refused when it names more
// advances than the planner takes.
TargetList ParseGoal(const Catalogue& catalogue, std::string_view text);

// Plan length of an offered advance that begins no plan toward the goal.
inline constexpr int kNoPlan = -1;

struct GoalView {
  GoalStatus Status = GoalStatus::None;
  std::vector<AdvanceIndex> Targets;
  AdvanceIndex Unreached = 0;  // the target the plan or the reason is about
  ResearchPlan Plan;           // the whole plan from this step, or why there is none
  bool PastLimit = false;      // Unreachable: a plan exists but passes the step limit
  int StepsLeft = 0;           // Planned: the length of a shortest plan
  // For each offered advance, the length of the shortest plan that begins
  // with it (kNoPlan where none reaches the goal); kNoPlan for the others.
  std::array<int, kCatalogueEntries> OfferPlan{};
  AdvanceSet Marked;    // the offered advances whose plan is a shortest one
  bool Detour = false;  // every marked advance is one the goal does not need
  std::int64_t SearchNodes = 0;
};

// The goal `targets` (empty: none) from `known` at `stepCount`, with
// `offered` the advances the game offers there. A plan never chooses at the
// step limit or later.
GoalView ViewGoal(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                  const AdvanceSet& offered, const std::vector<AdvanceIndex>& targets);

}  // namespace bw
