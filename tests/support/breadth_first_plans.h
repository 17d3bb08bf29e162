#pragma once
// The planner's independent reference: a breadth-first search over every
// known set, with the offered set spelt out from the rule's own pieces, so it
// shares no search code with the program. Small catalogues only.
#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "research/game_rules.h"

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

inline bool KnowsAll(const AdvanceSet& known, const std::vector<AdvanceIndex>& targets) {
  for (AdvanceIndex t : targets) {
    if (!known.Contains(t)) return false;
  }
  return true;
}

// The fewest steps after which every target is known, or nothing when no
// sequence of choices gets there. Choices at `lastStep` or later are not
// made (the program records none from its step limit on).
inline std::optional<int> ReferenceShortestToAll(const Catalogue& catalogue,
                                                 const AdvanceSet& start, int step,
                                                 const std::vector<AdvanceIndex>& targets,
                                                 int lastStep = 1 << 20) {
  if (KnowsAll(start, targets)) return 0;
  std::unordered_map<AdvanceSet, int, AdvanceSetHash> seen{{start, 0}};
  std::deque<std::pair<AdvanceSet, int>> queue{{start, 0}};
  while (!queue.empty()) {
    const auto [known, depth] = queue.front();
    queue.pop_front();
    if (step + depth > lastStep) continue;
    for (AdvanceIndex a : ReferenceOffered(catalogue, known, step + depth)) {
      if (known.Contains(a)) continue;
      AdvanceSet next = known;
      next.Insert(a);
      if (KnowsAll(next, targets)) return depth + 1;
      if (seen.emplace(next, depth + 1).second) queue.emplace_back(next, depth + 1);
    }
  }
  return std::nullopt;
}

inline std::optional<int> ReferenceShortest(const Catalogue& catalogue, const AdvanceSet& start,
                                            int step, AdvanceIndex target) {
  return ReferenceShortestToAll(catalogue, start, step, {target});
}

// The offered advances that begin a shortest plan: those after which the
// rest takes one step fewer than the whole.
inline AdvanceSet ReferenceFirstSteps(const Catalogue& catalogue, const AdvanceSet& known, int step,
                                      const std::vector<AdvanceIndex>& targets,
                                      int lastStep = 1 << 20) {
  AdvanceSet first;
  const std::optional<int> whole =
      ReferenceShortestToAll(catalogue, known, step, targets, lastStep);
  if (!whole || *whole == 0) return first;
  for (AdvanceIndex a : ReferenceOffered(catalogue, known, step)) {
    if (known.Contains(a)) continue;
    AdvanceSet next = known;
    next.Insert(a);
    const std::optional<int> rest =
        ReferenceShortestToAll(catalogue, next, step + 1, targets, lastStep);
    if (rest && *rest + 1 == *whole) first.Insert(a);
  }
  return first;
}

}  // namespace bw::test
