#pragma once
// The window bound of the planner and its matching (planner.cpp, steps 6 and
// 7): a lower bound on the steps left that sees the hiding rule, used where
// the search has slack.
#include <array>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "game/game_rules.h"
#include "planner/detail/plan_needs.h"

namespace bw {

// An advance a detour could take whose prerequisites are known or left.
struct Unlocked {
  AdvanceIndex Advance;
  std::array<AdvanceIndex, 2> Needs;  // its prerequisites among the advances left, or kNoNeed
};
inline constexpr AdvanceIndex kNoNeed = 255;
inline constexpr int kUnknownCount = -1;      // a blocker count not worked out yet
inline constexpr int kNeverPasses = 1 << 20;  // blocked by the repeatable advance

// What one bound call works out from the state and keeps for every end step
// it tries; filled by BoundByWindows.
struct WindowInputs {
  std::array<int, kCatalogueEntries> BelowLeft{};  // Below and Above counted within
  std::array<int, kCatalogueEntries> AboveLeft{};  // the advances left
  int BlockerCap = 0;                              // past this count no answer changes
  AdvanceIndex LastOne = kNoNeed;  // the one advance left that none left needs, if only one
  std::vector<Unlocked> Unlocks;   // by index
  // Blocker counts at an advance's first possible step, at any step, and at
  // its last possible one (kUnknownCount until needed).
  std::array<int, kCatalogueEntries> FirstBlockers{};
  std::array<int, kCatalogueEntries> AnyBlockers{};
  std::array<int, kCatalogueEntries> LastBlockers{};
};

// The windows of one end step (step 6): filled by FitWindows, read by the matching.
struct StepWindows {
  std::array<int, kCatalogueEntries> Earliest{};
  std::array<int, kCatalogueEntries> Latest{};
};

// The matching's own scratch (step 7); Room is its answer for the caller:
// the most detours that can come before each step.
struct MatchScratch {
  std::vector<AdvanceIndex> Jobs;
  std::vector<int> Owner;
  std::vector<int> Seen;
  std::vector<int> Room;
  int Stamp = 0;
  // ForceDetours' own, kept so that no state allocates them again.
  std::vector<char> Fillable;
  std::array<std::vector<int>, 3> Cover;
};

struct WindowScratch {
  WindowInputs Inputs;
  StepWindows Windows;
  MatchScratch Match;
};

// One state and one end step under test.
struct WindowFrame {
  const Catalogue& Rules;
  const NeedGraph& Graph;
  const AdvanceSet& Known;
  const AdvanceSet& Left;  // the needed advances not known
  int StepCount;           // the step now
  int End;                 // the step that takes the target
  int Detours;             // the detours a plan ending there takes
};

struct WindowBound {
  int Fewest = 0;          // the fewest steps a plan within the budget takes; budget + 1: none
  bool DetourNow = false;  // some passing end leaves room for a detour at this step
};

// The fewest detours a plan takes, by the group of the step it ends at
// ([g - 1]), as another bound found them; an end that leaves fewer is not tried.
using DetoursByEnd = std::array<int, 3>;

// Step 6: the fewest steps any plan within `budget` can take from `known`,
// under the looser rule.
WindowBound BoundByWindows(const Catalogue& catalogue, const NeedGraph& graph,
                           const AdvanceSet& known, const AdvanceSet& left, int leftCount,
                           int stepCount, int budget, const DetoursByEnd& leastDetours,
                           WindowScratch& scratch);

// Step 7: whether each advance left can have a step of its own in its window.
bool MatchSteps(const WindowFrame& frame, WindowScratch& scratch);

// The advances below `a` researchable from `then` that keep `a` from being
// the lowest one (step 6); kNeverPasses for the repeatable advance. Inline:
// the bound and the matching count blockers in their innermost loops.
inline int Blockers(const WindowFrame& frame, const WindowInputs& inputs, AdvanceIndex a,
                    const AdvanceSet& then, bool withNeeded) {
  // Those not needed count (a detour can take each away), and the needed ones
  // too when `withNeeded`; the repeatable advance, once its prerequisites are
  // met, never goes away. A detour that takes one away may make another one
  // below `a` researchable, which must then go too: the count follows those
  // until none is added.
  const Catalogue& catalogue = frame.Rules;
  const AdvanceIndex repeatable = catalogue.RepeatableIndex;
  const bool repeatableBelow = repeatable >= catalogue.FirstIndex && repeatable < a;
  AdvanceSet pool = AdvanceSet::Span(catalogue.FirstIndex, a);
  if (!withNeeded) pool = pool.Without(frame.Graph.Needed);
  pool.Remove(repeatable);
  AdvanceSet cleared = then;
  int blockers = 0;
  for (bool grew = true; grew;) {
    grew = false;
    if (repeatableBelow && PrerequisitesMet(catalogue, cleared, repeatable)) return kNeverPasses;
    for (AdvanceIndex x : pool.Without(cleared)) {
      if (!PrerequisitesMet(catalogue, cleared, x)) continue;
      if (++blockers > inputs.BlockerCap) return blockers;  // more would not change any answer
      cleared.Insert(x);
      // Those above x that it opens come later in this walk.
      grew = grew || frame.Graph.OpensLower[x];
    }
  }
  if (repeatableBelow && PrerequisitesMet(catalogue, cleared, repeatable)) return kNeverPasses;
  return blockers;
}

// What is known when `a` is taken at its earliest and at its latest possible step.
inline AdvanceSet EarlyKnown(const WindowFrame& frame, AdvanceIndex a) {
  AdvanceSet then = frame.Known;
  then |= frame.Graph.Below[a];
  return then;
}

inline AdvanceSet LateKnown(const WindowFrame& frame, AdvanceIndex a) {
  AdvanceSet then = frame.Known;
  then |= frame.Left.Without(frame.Graph.Above[a]);
  then.Remove(a);
  return then;
}

}  // namespace bw
