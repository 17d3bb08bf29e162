#pragma once
// The tail bound of the planner (planner.cpp, step 13): the last steps of a
// plan filled backwards from its end under the exact rule, the detours that
// the hiding rule forces there counted.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <unordered_map>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "planner/detail/plan_needs.h"

namespace bw {

// The steps filled backwards from a plan's end.
inline constexpr int kTailSteps = 14;

// What the tail bound found for one known set, by the remainder of the end
// step by three: the fewest detours a plan ending there takes, exactly when
// it is at most the ceiling it was looked for with, else only "more".
struct TailCosts {
  std::array<std::int16_t, 3> Detours{-1, -1, -1};  // -1: not looked for yet
  std::array<std::int16_t, 3> Ceiling{-1, -1, -1};
};

// One state of a backward fill: what is placed, what earlier detours must
// have taken, and how many steps are filled.
struct TailPoint {
  AdvanceSet Placed;
  AdvanceSet Early;
  int Depth = 0;
  bool operator==(const TailPoint&) const = default;
};

struct TailPointHash {
  std::size_t operator()(const TailPoint& p) const {
    const AdvanceSetHash hash;
    return hash(p.Placed) * 31 + hash(p.Early) + static_cast<std::size_t>(p.Depth);
  }
};

// What the fills of one search share: a fill's own memo, kept between fills
// so that none allocates it again (the fewest detours each point was reached
// with), and the states all fills have looked at.
struct TailScratch {
  TailScratch() = default;
  explicit TailScratch(std::pmr::memory_resource* memory) : Seen(memory) {}
  std::pmr::unordered_map<TailPoint, int, TailPointHash> Seen;
  std::int64_t Spent = 0;
};

// The fills of one search may look at this many states, and this many more
// for each state the search looks at; past that the search goes on without
// them. On a catalogue where the tail settles little (many short detours)
// this keeps a state's cost near what it is without the tail.
inline constexpr std::int64_t kTailSpendBase = 100'000;
inline constexpr std::int64_t kTailSpendPerState = 16;

inline bool TailAffordable(const TailScratch& scratch, std::int64_t searchNodes) {
  return scratch.Spent <= kTailSpendBase + kTailSpendPerState * searchNodes;
}

// The needed advances a tail can take: those with fewer than kTailSteps
// needed advances above them. The others are never placed, so known sets
// that differ only in them have the same tail.
AdvanceSet TailZone(const NeedGraph& graph);

// What the tail of `known` depends on: `known` with the advances left
// outside the zone (the zone's own are the zone less these).
inline AdvanceSet TailKey(const AdvanceSet& known, const AdvanceSet& left,
                          const AdvanceSet& zone) {
  AdvanceSet key = known;
  key |= left.Without(zone);
  return key;
}

// The fewest detours `costs` says a plan takes, by the group of its end.
std::array<int, 3> LeastDetours(const TailCosts& costs);

// The fewest steps any plan within `budget` can take from `known` at
// `stepCount` (budget + 1: none), by the tail of each end step; `costs`
// keeps what was found for this known set between calls.
int BoundByTail(const Catalogue& catalogue, const NeedGraph& graph, const AdvanceSet& known,
                const AdvanceSet& left, int leftCount, int stepCount, int budget,
                TailCosts& costs, TailScratch& scratch);

// The fewest detours of a plan from `known` whose last step is `end`,
// counted over its last kTailSteps steps; more than `ceiling` is given as
// ceiling + 1. For the tests; BoundByTail is this for each end.
int TailDetours(const Catalogue& catalogue, const NeedGraph& graph, const AdvanceSet& known,
                const AdvanceSet& left, int end, int ceiling, TailScratch& scratch);

}  // namespace bw
