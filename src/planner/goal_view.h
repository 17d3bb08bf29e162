#pragma once
// The research goal seen from the current step: how many steps are left,
// the whole plan, and which of the offered advances begin a shortest plan.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "catalogue/target_names.h"
#include "planner/goal_query.h"
#include "planner/planner.h"

namespace bw {

enum class GoalStatus {
  None,         // no goal is set
  Reached,      // every advance of the goal is known
  Planned,      // Plan holds a shortest plan, and the marks are offers that begin one: all
                // of them unless MayBeAsShort names offers not settled
  Unproven,     // the search budget ran out before a plan was proven shortest: Plan holds
                // the best plan found, if any, and what is not settled is only a lower bound
  Unreachable,  // no plan: Plan says why
  AfterFreeAdvances,  // planned once the game's free advances are recorded: no marks, no costs
};

// A goal as the player types it (LookUpTargets).
TargetList ParseGoal(const Catalogue& catalogue, std::string_view text);

struct GoalView {
  GoalStatus Status = GoalStatus::None;
  std::vector<AdvanceIndex> Targets;  // in the catalogue's order (ParseGoal)
  std::vector<ThingIndex> Things;     // what the goal was asked for by, for its words
  AdvanceSet Avoided;                 // never chosen by the plan
  ResearchPlan Plan;                  // the whole plan from this step, or why there is none
  int StepsLeft = 0;                  // Planned, Unproven: the length of Plan
  // For each offered advance not known, the length of the shortest plan that
  // begins with it (kNoPlan where none reaches the goal), or for one in
  // AtLeast the fewest steps such a plan can take; kNoPlan elsewhere.
  std::array<int, kCatalogueEntries> OfferPlan{};
  AdvanceSet AtLeast;   // the offers whose plan the search did not settle
  AdvanceSet Marked;    // the offered advances that begin a shortest plan, proven
  AdvanceSet BestFound;  // Unproven with none marked: the offers that begin the best plan found
  // The offers not settled that might begin a plan as short as Plan.
  AdvanceSet MayBeAsShort;
  bool Detour = false;  // every marked advance (else every best found) is one the goal does not need
  AdvanceSet Needed;    // the advances not known yet that the goal needs
  std::int64_t SearchNodes = 0;
};

// Whether a longer search could settle more of `view`: the plan's length, a
// mark, or how long a plan beginning with an offer is.
bool LeftToProve(const GoalView& view);

// The goal `targets` (empty: none) from `known` at `stepCount`, in one
// search of the planner (AnswerPlayerGoal: none at a free advance's step).
GoalView ViewGoal(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                  const std::vector<AdvanceIndex>& targets, const PlanLimits& limits = {});

}  // namespace bw
