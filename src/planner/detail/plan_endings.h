#pragma once
// The ending check of the planner (planner.cpp, step 8): whether a plan of a
// given length can end at all, tried once per length before searching.
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "planner/detail/plan_needs.h"

namespace bw {

// [m]: the upper sets of m needed advances (whatever needs a member is a
// member too), as long as they stay few.
using PlanEndings = std::vector<std::vector<AdvanceSet>>;

PlanEndings ListEndings(const NeedGraph& graph);

// False when no plan of exactly `length` steps from `start` can end well:
// for some m, no ending of m steps passes the looser rule of step 8.
bool EndingsPossible(const Catalogue& catalogue, const NeedGraph& graph, const PlanEndings& endings,
                     const AdvanceSet& start, int stepCount, int length);

}  // namespace bw
