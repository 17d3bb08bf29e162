// Step 13 of the planner (see planner.cpp): the tail bound.
#include "planner/detail/plan_tail.h"

#include <algorithm>

#include "game/game_rules.h"

namespace bw {
namespace {

// The most states one fill looks at. Past that it gives up and lets every
// end through: the bound only ever cuts, so giving up is always safe.
constexpr int kTailWork = 4000;

// One backward fill of the last steps before `End`. Going backwards, each
// step takes one of: a needed advance left that nothing left and not yet
// placed needs; an advance the detours must have taken before (Early, below)
// and not placed yet; or a detour of its own, which counts one.
//
// What is known at a step is then exact but for the detours: everything
// known now, every needed advance left, and Early, less what is placed at
// that step or after it. A step that hides the advance it takes lets it
// through only when no advance below it is researchable: one placed later or
// the repeatable advance blocks it for good; any other must have been taken
// by a detour before, so it joins Early and counts one. Every real plan
// ending at End passes with the detours it takes counted at most once each,
// so the fewest the fill finds is never more than a real plan takes.
class TailFill {
public:
  TailFill(const Catalogue& catalogue, const NeedGraph& graph, const AdvanceSet& known,
           const AdvanceSet& left, int end, int ceiling)
      : Rules(catalogue), Graph(graph), Left(left), End(end), Best(ceiling + 1) {
    Base = known;
    Base |= left;
  }

  // The fewest detours found, ceiling + 1 for more; 0 when it gave up.
  int Run() {
    Fill(AdvanceSet{}, AdvanceSet{}, 0, 0);
    return Work < 0 ? 0 : Best;
  }

private:
  void Fill(const AdvanceSet& placed, const AdvanceSet& early, int depth, int cost) {
    if (cost >= Best || Work < 0) return;
    if (--Work < 0) return;
    if (Left.IsSubsetOf(placed) || depth == kTailSteps) {
      // The steps before are free of the hiding rule here: the needed
      // advances and Early fit there exactly when the count is in budget.
      Best = cost;
      return;
    }
    const int step = End - depth;
    const AdvanceSet pending = early.Without(placed);
    for (AdvanceIndex a : Left.Without(placed)) {
      AdvanceSet above = Graph.Above[a];
      above &= Left;
      if (!above.IsSubsetOf(placed) || NeededByPending(a, pending)) continue;
      Place(placed, early, a, step, depth, cost);
    }
    for (AdvanceIndex a : pending) {
      if (NeededByPending(a, pending)) continue;
      Place(placed, early, a, step, depth, cost);
    }
    // A detour of its own: which one does not matter to the steps after it.
    Fill(placed, early, depth + 1, cost + 1);
  }

  // An advance that an early detour not placed yet needs must come before it.
  bool NeededByPending(AdvanceIndex a, const AdvanceSet& pending) const {
    for (AdvanceIndex y : pending) {
      if (y == a) continue;
      if (Rules.Records[y].Prereq1 == a || Rules.Records[y].Prereq2 == a) return true;
    }
    return false;
  }

  // `a` at `step`: through at once unless the step hides it; then every
  // advance below it researchable there must be cleared by an earlier detour.
  void Place(const AdvanceSet& placed, const AdvanceSet& early, AdvanceIndex a, int step,
             int depth, int cost) {
    AdvanceSet nowPlaced = placed;
    nowPlaced.Insert(a);
    if (!InHiddenGroup(a, step)) {
      Fill(nowPlaced, early, depth + 1, cost);
      return;
    }
    AdvanceSet cleared = Base;
    cleared |= early;
    cleared = cleared.Without(nowPlaced);
    AdvanceSet grown = early;
    int added = 0;
    const AdvanceIndex repeatable = Rules.RepeatableIndex;
    for (bool grew = true; grew;) {
      grew = false;
      for (int i = Rules.FirstIndex; i < a; ++i) {
        const auto y = static_cast<AdvanceIndex>(i);
        if (cleared.Contains(y) && y != repeatable) continue;
        if (!PrerequisitesMet(Rules, cleared, y)) continue;
        // Researchable below `a`: placed later, or never going away.
        if (y == repeatable || nowPlaced.Contains(y)) return;
        if (cost + ++added >= Best) return;
        grown.Insert(y);
        cleared.Insert(y);
        grew = grew || Graph.OpensLower[y];
      }
    }
    Fill(nowPlaced, grown, depth + 1, cost + added);
  }

  const Catalogue& Rules;
  const NeedGraph& Graph;
  const AdvanceSet& Left;
  AdvanceSet Base;  // known at the end, the detours aside
  int End;
  int Best;
  int Work = kTailWork;
};

}  // namespace

int TailDetours(const Catalogue& catalogue, const NeedGraph& graph, const AdvanceSet& known,
                const AdvanceSet& left, int end, int ceiling) {
  if (ceiling < 0) return 0;
  return TailFill(catalogue, graph, known, left, end, ceiling).Run();
}

int BoundByTail(const Catalogue& catalogue, const NeedGraph& graph, const AdvanceSet& known,
                const AdvanceSet& left, int leftCount, int stepCount, int budget,
                TailCosts& costs) {
  const int ceiling = budget - leftCount;
  for (int length = leftCount; length <= budget; ++length) {
    const int end = stepCount + length - 1;
    const auto r = static_cast<std::size_t>(GroupOf(end) - 1);
    // Only the end's place among the three groups matters to the fill.
    const bool unknown = costs.Detours[r] < 0;
    const bool onlyMore = costs.Detours[r] > costs.Ceiling[r] && costs.Ceiling[r] < ceiling;
    if (unknown || onlyMore) {
      costs.Detours[r] =
          static_cast<std::int16_t>(TailDetours(catalogue, graph, known, left, end, ceiling));
      costs.Ceiling[r] = static_cast<std::int16_t>(ceiling);
    }
    if (costs.Detours[r] <= length - leftCount) return length;
  }
  return budget + 1;
}

}  // namespace bw
