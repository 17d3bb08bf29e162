#pragma once
// The planner's independent reference: a breadth-first search over every
// known set, with the offered set spelt out from the rule's own pieces, so it
// shares no search code with the program. Small catalogues only.
#include <deque>
#include <optional>
#include <unordered_set>
#include <utility>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "game/game_rules.h"
#include "game/research_history.h"

namespace bw::test {

// The researchable advances in index order, those in the step's hidden
// group left out but for the first.
inline AdvanceSet ReferenceOffered(const Catalogue& catalogue, const AdvanceSet& known, int step) {
  AdvanceSet offered;
  bool first = true;
  for (int i = 0; i <= catalogue.LastIndex; ++i) {
    const auto a = static_cast<AdvanceIndex>(i);
    if (!IsResearchable(catalogue, known, a)) continue;
    if (first || !InHiddenGroup(a, step)) offered.Insert(a);
    first = false;
  }
  return offered;
}

// The fewest steps after which every target is known, or nothing when no
// sequence of choices, each made before `stepLimit` and none of them
// `forbidden`, gets there.
inline std::optional<int> ReferenceShortest(const Catalogue& catalogue, const AdvanceSet& start,
                                            int step, const AdvanceSet& targets,
                                            int stepLimit = kStepLimit,
                                            const AdvanceSet& forbidden = {}) {
  if (targets.IsSubsetOf(start)) return 0;
  std::unordered_set<AdvanceSet, AdvanceSetHash> seen{start};
  std::deque<std::pair<AdvanceSet, int>> queue{{start, 0}};
  while (!queue.empty()) {
    const auto [known, depth] = queue.front();
    queue.pop_front();
    if (step + depth >= stepLimit) continue;
    const AdvanceSet offered = ReferenceOffered(catalogue, known, step + depth);
    for (AdvanceIndex a : offered) {
      if (known.Contains(a) || forbidden.Contains(a)) continue;
      AdvanceSet next = known;
      next.Insert(a);
      if (targets.IsSubsetOf(next)) return depth + 1;
      if (seen.insert(next).second) queue.emplace_back(next, depth + 1);
    }
  }
  return std::nullopt;
}

// The offered advances that begin a shortest plan: those after which the
// rest takes one step fewer than the whole.
inline AdvanceSet ReferenceFirstSteps(const Catalogue& catalogue, const AdvanceSet& known, int step,
                                      const AdvanceSet& targets, int stepLimit = kStepLimit) {
  AdvanceSet first;
  const std::optional<int> whole = ReferenceShortest(catalogue, known, step, targets, stepLimit);
  if (!whole || *whole == 0) return first;
  for (AdvanceIndex a : ReferenceOffered(catalogue, known, step)) {
    if (known.Contains(a)) continue;
    AdvanceSet next = known;
    next.Insert(a);
    const std::optional<int> rest =
        ReferenceShortest(catalogue, next, step + 1, targets, stepLimit);
    if (rest && *rest + 1 == *whole) first.Insert(a);
  }
  return first;
}

}  // namespace bw::test
