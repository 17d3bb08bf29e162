#include "planner/detail/plan_windows.h"

#include <algorithm>

#include "game/game_rules.h"

namespace bw {
namespace {

// Step 6 for one end step: whether every advance left has a window, with the
// target at `frame.End` and `frame.Detours` detours: no earlier than its
// prerequisites allow, no later than the advances above it allow, and at a
// step that does not hide it unless it might be the lowest researchable
// advance there. Then step 7 on those windows.
bool StepsFit(const WindowFrame& frame, WindowScratch& scratch) {
  WindowInputs& in = scratch.Inputs;
  StepWindows& w = scratch.Windows;
  const Catalogue& catalogue = frame.Rules;
  for (AdvanceIndex a : frame.Graph.Order) {
    if (!frame.Left.Contains(a)) continue;
    const int first = frame.StepCount + in.BelowLeft[a];
    int step = first;
    for (AdvanceIndex p : {catalogue.Records[a].Prereq1, catalogue.Records[a].Prereq2}) {
      if (frame.Left.Contains(p)) step = std::max(step, w.Earliest[p] + 1);
    }
    if (InHiddenGroup(a, step)) {
      // At its first possible step only its prerequisites are known and no
      // detour has been taken.
      const bool tight = step == first;
      int& blockers = tight ? in.FirstBlockers[a] : in.AnyBlockers[a];
      if (blockers == kUnknownCount) blockers = Blockers(frame, in, a, EarlyKnown(frame, a), tight);
      if (blockers > (tight ? 0 : frame.Detours)) ++step;
    }
    w.Earliest[a] = step;
  }
  for (auto it = frame.Graph.Order.rbegin(); it != frame.Graph.Order.rend(); ++it) {
    const AdvanceIndex a = *it;
    if (!frame.Left.Contains(a)) continue;
    const int last = frame.End - in.AboveLeft[a];
    int step = last;
    for (AdvanceIndex c : frame.Graph.Children[a]) {
      if (frame.Left.Contains(c)) step = std::min(step, w.Latest[c] - 1);
    }
    if (InHiddenGroup(a, step)) {
      // At its last possible step everything but the advances above it is known.
      int& blockers = step == last ? in.LastBlockers[a] : in.AnyBlockers[a];
      if (blockers == kUnknownCount) {
        blockers = Blockers(frame, in, a, step == last ? LateKnown(frame, a) : EarlyKnown(frame, a),
                            false);
      }
      if (blockers > frame.Detours) --step;
    }
    if (step < w.Earliest[a]) return false;
    if (a == in.LastOne) {
      // The plan ends with the only top left (with one target, the target).
      if (step != frame.End) return false;
      w.Earliest[a] = frame.End;
    }
    w.Latest[a] = step;
  }
  return MatchSteps(frame, scratch);
}

}  // namespace

WindowBound BoundByWindows(const Catalogue& catalogue, const NeedGraph& graph,
                           const AdvanceSet& known, const AdvanceSet& left, int leftCount,
                           int stepCount, int budget, const DetoursByEnd& leastDetours,
                           WindowScratch& scratch) {
  WindowInputs& in = scratch.Inputs;
  for (AdvanceIndex a : graph.Order) {
    if (!left.Contains(a)) continue;
    in.FirstBlockers[a] = kUnknownCount;
    in.AnyBlockers[a] = kUnknownCount;
    in.LastBlockers[a] = kUnknownCount;
    AdvanceSet before = graph.Below[a];
    before &= left;
    in.BelowLeft[a] = before.Count();
    AdvanceSet after = graph.Above[a];
    after &= left;
    in.AboveLeft[a] = after.Count();
  }
  in.BlockerCap = budget - leftCount;
  in.LastOne = kNoNeed;
  int tops = 0;
  for (AdvanceIndex a : left) {
    if (in.AboveLeft[a] == 0 && ++tops == 1) in.LastOne = a;
  }
  if (tops > 1) in.LastOne = kNoNeed;
  // The advances a detour could take that need nothing but known advances
  // and advances left.
  in.Unlocks.clear();
  for (int i = catalogue.FirstIndex; i <= catalogue.LastIndex; ++i) {
    const auto x = static_cast<AdvanceIndex>(i);
    const bool repeatable = x == catalogue.RepeatableIndex;
    if (!repeatable && (known.Contains(x) || graph.Needed.Contains(x))) continue;
    Unlocked u{x, {kNoNeed, kNoNeed}};
    bool possible = true;
    int n = 0;
    for (AdvanceIndex p : {catalogue.Records[x].Prereq1, catalogue.Records[x].Prereq2}) {
      if (PrerequisiteMet(catalogue, known, p)) continue;
      if (left.Contains(p)) {
        u.Needs[static_cast<std::size_t>(n++)] = p;
      } else {
        possible = false;
      }
    }
    if (possible) in.Unlocks.push_back(u);
  }
  WindowBound bound{budget + 1, false};
  for (int end = stepCount + leftCount - 1; end < stepCount + budget; ++end) {
    const WindowFrame frame{
        catalogue, graph, known, left, stepCount, end, end - stepCount + 1 - leftCount};
    if (frame.Detours < leastDetours[static_cast<std::size_t>(GroupOf(end) - 1)]) continue;
    if (StepsFit(frame, scratch)) {
      bound.Fewest = std::min(bound.Fewest, end - stepCount + 1);
      if (scratch.Match.Room[0] > 0) bound.DetourNow = true;
    }
    // The ends run upwards, so the first that passes set Fewest; once one
    // leaves room for a detour now, no later end changes the answer.
    if (bound.DetourNow) break;
  }
  return bound;
}

}  // namespace bw
