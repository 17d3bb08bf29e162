#pragma once
// The tail bound of the planner (planner.cpp, step 13): the last steps of a
// plan filled backwards from its end under the exact rule, the detours that
// the hiding rule forces there counted.
#include <array>
#include <cstdint>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "planner/detail/plan_needs.h"

namespace bw {

// The steps filled backwards from a plan's end.
inline constexpr int kTailSteps = 10;

// What the tail bound found for one known set, by the remainder of the end
// step by three: the fewest detours a plan ending there takes, exactly when
// it is at most the ceiling it was looked for with, else only "more".
struct TailCosts {
  std::array<std::int16_t, 3> Detours{-1, -1, -1};  // -1: not looked for yet
  std::array<std::int16_t, 3> Ceiling{-1, -1, -1};
};

// The fewest steps any plan within `budget` can take from `known` at
// `stepCount` (budget + 1: none), by the tail of each end step; `costs`
// keeps what was found for this known set between calls.
int BoundByTail(const Catalogue& catalogue, const NeedGraph& graph, const AdvanceSet& known,
                const AdvanceSet& left, int leftCount, int stepCount, int budget,
                TailCosts& costs);

// The fewest detours of a plan from `known` whose last step is `end`,
// counted over its last kTailSteps steps; more than `ceiling` is given as
// ceiling + 1. For the tests; BoundByTail is this for each end.
int TailDetours(const Catalogue& catalogue, const NeedGraph& graph, const AdvanceSet& known,
                const AdvanceSet& left, int end, int ceiling);

}  // namespace bw
