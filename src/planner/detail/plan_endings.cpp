#include "planner/detail/plan_endings.h"

#include <cstddef>
#include <unordered_set>

#include "game/game_rules.h"

namespace bw {
namespace {

// Whether `a` could be the lowest researchable advance once at most `spare`
// detours have been taken from `known`: each lower advance researchable there
// must be neither needed nor the repeatable advance, and a detour must be
// able to take it away.
bool MightBeLowest(const Catalogue& catalogue, AdvanceIndex a, const AdvanceSet& known,
                   const AdvanceSet& rest, int spare) {
  int removable = 0;
  for (int i = catalogue.FirstIndex; i < a; ++i) {
    const auto x = static_cast<AdvanceIndex>(i);
    if (!IsResearchable(catalogue, known, x)) continue;
    if (rest.Contains(x) || x == catalogue.RepeatableIndex) return false;
    if (++removable > spare) return false;
  }
  return true;
}

// The most calls of EndingPasses one check makes. Past that it gives up and
// lets the length through: the check only ever cuts, so giving up is always
// safe, and on a catalogue built to make it slow it stays quick.
constexpr int kEndingWork = 5000;

// Whether the advances of `rest` and `detours` detours can fill the steps
// from `step` on under the looser rule: a detour is always possible. Each
// call spends one unit of `work`; true once none is left.
bool EndingPasses(const Catalogue& catalogue, const AdvanceSet& known, const AdvanceSet& rest,
                  int detours, int step, int spare, int& work) {
  if (--work < 0) return true;
  if (rest.Empty()) return detours == 0;
  if (detours > 0 && EndingPasses(catalogue, known, rest, detours - 1, step + 1, spare, work)) {
    return true;
  }
  for (AdvanceIndex a : rest) {
    if (!PrerequisitesMet(catalogue, known, a)) continue;
    if (InHiddenGroup(a, step) && !MightBeLowest(catalogue, a, known, rest, spare)) continue;
    AdvanceSet next = known;
    next.Insert(a);
    AdvanceSet left = rest;
    left.Remove(a);
    if (EndingPasses(catalogue, next, left, detours, step + 1, spare, work)) return true;
  }
  return false;
}

}  // namespace

PlanEndings ListEndings(const NeedGraph& graph) {
  constexpr std::size_t kLongestEnding = 6;
  constexpr std::size_t kMostEndings = 500;
  PlanEndings endings(2);
  for (AdvanceIndex a : graph.Tops) {
    AdvanceSet top;
    top.Insert(a);
    endings[1].push_back(top);
  }
  while (endings.size() <= kLongestEnding) {
    std::unordered_set<AdvanceSet, AdvanceSetHash> larger;
    for (const AdvanceSet& upper : endings.back()) {
      for (AdvanceIndex a : graph.Needed) {
        if (upper.Contains(a) || !graph.Above[a].IsSubsetOf(upper)) continue;
        AdvanceSet grown = upper;
        grown.Insert(a);
        larger.insert(grown);
      }
    }
    if (larger.empty() || larger.size() > kMostEndings) break;
    endings.emplace_back(larger.begin(), larger.end());
  }
  return endings;
}

bool EndingsPossible(const Catalogue& catalogue, const NeedGraph& graph, const PlanEndings& endings,
                     const AdvanceSet& start, int stepCount, int length) {
  const AdvanceSet left = graph.Needed.Without(start);
  const int spare = length - left.Count();
  int work = kEndingWork;
  for (std::size_t m = 1; m < endings.size() && static_cast<int>(m) <= length; ++m) {
    bool any = false;
    const int firstStep = stepCount + length - static_cast<int>(m);
    for (std::size_t size = 1; size <= m && !any; ++size) {
      const int detours = static_cast<int>(m - size);
      if (detours > spare) continue;
      for (const AdvanceSet& upper : endings[size]) {
        // An ending takes advances still left; known ones end nothing.
        if (!upper.IsSubsetOf(left)) continue;
        AdvanceSet base = start;
        base |= graph.Needed.Without(upper);
        if (EndingPasses(catalogue, base, upper, detours, firstStep, spare, work)) {
          any = true;
          break;
        }
      }
    }
    if (!any) return false;
  }
  return true;
}

}  // namespace bw
