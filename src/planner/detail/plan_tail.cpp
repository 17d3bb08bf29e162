// Step 13 of the planner (see planner.cpp): the tail bound.
#include "planner/detail/plan_tail.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "game/game_rules.h"

namespace bw {
namespace {

// The most states one fill looks at. Past that it gives up and lets every
// end through: the bound only ever cuts, so giving up is always safe.
constexpr int kTailWork = 4000;
constexpr int kWorkWithoutMemo = 32;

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
           const AdvanceSet& left, int end, int ceiling, TailScratch& seen)
      : Rules(catalogue), Graph(graph), Left(left), End(end), Ceiling(ceiling), Scratch(seen),
        Seen(seen.Seen) {
    Base = known;
    Base |= left;
  }

  // The fewest detours, ceiling + 1 for more; 0 when it gave up.
  int Run() {
    Best = Ceiling + 1;
    if (!Seen.empty()) Seen.clear();
    Fill(AdvanceSet{}, FirstReady(), AdvanceSet{}, 0, 0);
    Scratch.Spent += kTailWork - std::max(Work, 0);
    return Work < 0 ? 0 : Best;
  }

private:
  // `ready`: the needed advances left that nothing left and not yet placed
  // needs, which a step may take.
  void Fill(const AdvanceSet& placed, const AdvanceSet& ready, const AdvanceSet& early, int depth,
            int cost) {
    if (cost >= Best || Work < 0) return;
    // Reached before with no more detours: nothing new below. A fill that
    // ends within a few states (the most do) keeps no memo.
    if (kTailWork - Work > kWorkWithoutMemo) {
      const auto [point, fresh] = Seen.try_emplace(TailPoint{placed, early, depth}, cost);
      if (!fresh) {
        if (point->second <= cost) return;
        point->second = cost;
      }
    }
    if (--Work < 0) return;
    if (Left.IsSubsetOf(placed) || depth == kTailSteps) {
      // The steps before are free of the hiding rule here: the needed
      // advances and Early fit there exactly when the count is in budget.
      Best = cost;
      return;
    }
    const int step = End - depth;
    const AdvanceSet pending = early.Without(placed);
    for (AdvanceIndex a : ready) {
      if (NeededByPending(a, pending)) continue;
      Place(placed, ready, early, a, step, depth, cost);
    }
    for (AdvanceIndex a : pending) {
      if (NeededByPending(a, pending)) continue;
      Place(placed, ready, early, a, step, depth, cost);
    }
    // A detour of its own: which one does not matter to the steps after it.
    Fill(placed, ready, early, depth + 1, cost + 1);
  }

  // The needed advances left whose advances above them left are all placed
  // (none is placed yet).
  AdvanceSet FirstReady() const {
    AdvanceSet ready;
    for (AdvanceIndex a : Left) {
      if (AboveLeftIn(a, AdvanceSet{})) ready.Insert(a);
    }
    return ready;
  }

  // Whether every needed advance left above `a` is in `placed`.
  bool AboveLeftIn(AdvanceIndex a, const AdvanceSet& placed) const {
    AdvanceSet above = Graph.Above[a];
    above &= Left;
    return above.IsSubsetOf(placed);
  }

  // The ready set once `a` is placed too. Only an advance below `a` can
  // join, and only one that no advance left lies between: it is reached from
  // `a` through needed prerequisites that are known.
  AdvanceSet ReadyWith(const AdvanceSet& nowPlaced, const AdvanceSet& ready,
                       AdvanceIndex a) const {
    AdvanceSet next = ready;
    next.Remove(a);
    if (!Left.Contains(a)) return next;
    AdvanceSet seen;
    std::array<AdvanceIndex, kCatalogueEntries> todo;
    std::size_t count = 0;
    todo[count++] = a;
    while (count > 0) {
      const AdvanceRecord& record = Rules.Records[todo[--count]];
      for (AdvanceIndex p : {record.Prereq1, record.Prereq2}) {
        if (!Graph.Needed.Contains(p) || seen.Contains(p)) continue;
        seen.Insert(p);
        if (!Left.Contains(p)) {
          todo[count++] = p;
          continue;
        }
        if (AboveLeftIn(p, nowPlaced)) next.Insert(p);
      }
    }
    return next;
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
  void Place(const AdvanceSet& placed, const AdvanceSet& ready, const AdvanceSet& early,
             AdvanceIndex a, int step, int depth, int cost) {
    AdvanceSet nowPlaced = placed;
    nowPlaced.Insert(a);
    if (!InHiddenGroup(a, step)) {
      Fill(nowPlaced, ReadyWith(nowPlaced, ready, a), early, depth + 1, cost);
      return;
    }
    AdvanceSet cleared = Base;
    cleared |= early;
    cleared = cleared.Without(nowPlaced);
    const AdvanceSet below = AdvanceSet::Span(Rules.FirstIndex, a);
    const AdvanceIndex repeatable = Rules.RepeatableIndex;
    // Researchable below `a` for good: one placed later, or the repeatable advance.
    AdvanceSet lastingBelow = nowPlaced;
    lastingBelow.Insert(repeatable);
    lastingBelow &= below;
    for (AdvanceIndex y : lastingBelow) {
      if (PrerequisitesMet(Rules, cleared, y)) return;
    }
    // The others researchable there: those that the end's known set opens,
    // unless a placed advance is their prerequisite, and those that the
    // earlier detours open.
    AdvanceSet researchable = OpenAtEnd();
    researchable &= below;
    researchable = researchable.Without(cleared);
    if (!researchable.Empty()) {
      AdvanceSet shut;
      for (AdvanceIndex p : nowPlaced) shut |= Graph.Opens[p];
      researchable = researchable.Without(shut);
    }
    for (AdvanceIndex e : early.Without(nowPlaced)) {
      for (AdvanceIndex c : Graph.Opens[e]) {
        if (below.Contains(c) && !cleared.Contains(c) && PrerequisitesMet(Rules, cleared, c)) {
          researchable.Insert(c);
        }
      }
    }
    researchable.Remove(repeatable);
    AdvanceSet grown = early;
    int added = 0;
    // Each one cleared may open more below `a`, which must go too.
    while (!researchable.Empty()) {
      const AdvanceIndex y = *researchable.begin();
      researchable.Remove(y);
      if (cost + ++added >= Best) return;
      grown.Insert(y);
      cleared.Insert(y);
      for (AdvanceIndex c : Graph.Opens[y]) {
        if (!below.Contains(c) || (cleared.Contains(c) && c != repeatable)) continue;
        if (!PrerequisitesMet(Rules, cleared, c)) continue;
        if (c == repeatable || nowPlaced.Contains(c)) return;
        researchable.Insert(c);
      }
    }
    Fill(nowPlaced, ReadyWith(nowPlaced, ready, a), grown, depth + 1, cost + added);
  }

  // What the end's known set leaves researchable, known or not; worked out
  // at the first hidden step.
  const AdvanceSet& OpenAtEnd() {
    if (!OpenKnown) {
      for (int i = Rules.FirstIndex; i <= Rules.LastIndex; ++i) {
        const auto y = static_cast<AdvanceIndex>(i);
        if (!Base.Contains(y) && PrerequisitesMet(Rules, Base, y)) Open.Insert(y);
      }
      OpenKnown = true;
    }
    return Open;
  }

  const Catalogue& Rules;
  const NeedGraph& Graph;
  const AdvanceSet& Left;
  AdvanceSet Base;  // known at the end, the detours aside
  AdvanceSet Open;  // OpenAtEnd
  bool OpenKnown = false;
  int End;
  int Ceiling;
  int Best = 0;  // the fewest detours found so far, or one more than allowed
  int Work = kTailWork;
  TailScratch& Scratch;
  std::pmr::unordered_map<TailPoint, int, TailPointHash>& Seen;
};

}  // namespace

AdvanceSet TailZone(const NeedGraph& graph) {
  AdvanceSet zone;
  for (AdvanceIndex a : graph.Needed) {
    if (graph.Above[a].Count() < kTailSteps) zone.Insert(a);
  }
  return zone;
}

std::array<int, 3> LeastDetours(const TailCosts& costs) {
  std::array<int, 3> least{};
  // Not looked for: nothing known; more than the ceiling: at least one more.
  for (std::size_t r = 0; r < 3; ++r) least[r] = std::max(0, int{costs.Detours[r]});
  return least;
}

int TailDetours(const Catalogue& catalogue, const NeedGraph& graph, const AdvanceSet& known,
                const AdvanceSet& left, int end, int ceiling, TailScratch& scratch) {
  if (ceiling < 0) return 0;
  return TailFill(catalogue, graph, known, left, end, ceiling, scratch).Run();
}

int BoundByTail(const Catalogue& catalogue, const NeedGraph& graph, const AdvanceSet& known,
                const AdvanceSet& left, int leftCount, int stepCount, int budget,
                TailCosts& costs, TailScratch& scratch) {
  const int ceiling = budget - leftCount;
  for (int length = leftCount; length <= budget; ++length) {
    const int end = stepCount + length - 1;
    const auto r = static_cast<std::size_t>(GroupOf(end) - 1);
    // Only the end's place among the three groups matters to the fill.
    const bool unknown = costs.Detours[r] < 0;
    const bool onlyMore = costs.Detours[r] > costs.Ceiling[r] && costs.Ceiling[r] < ceiling;
    if (unknown || onlyMore) {
      costs.Detours[r] =
          static_cast<std::int16_t>(TailDetours(catalogue, graph, known, left, end, ceiling, scratch));
      costs.Ceiling[r] = static_cast<std::int16_t>(ceiling);
    }
    if (costs.Detours[r] <= length - leftCount) return length;
  }
  return budget + 1;
}

}  // namespace bw
