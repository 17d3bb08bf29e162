// Step 7 of the planner (see planner.cpp): each advance left needs a step of
// its own within its window at which the hiding rule might let it through.
#include <algorithm>
#include <cstddef>

#include "game/game_rules.h"
#include "planner/detail/plan_windows.h"

namespace bw {
namespace {

// Whether the hiding rule might let `a` through at `step`.
bool MightPass(const WindowFrame& frame, WindowScratch& scratch, AdvanceIndex a, int step) {
  WindowInputs& in = scratch.Inputs;
  const StepWindows& w = scratch.Windows;
  if (step < w.Earliest[a] || step > w.Latest[a]) return false;
  if (!InHiddenGroup(a, step)) return true;
  // Detours that can come before: not more than the steps before that its
  // prerequisites leave free.
  const int room = std::min(scratch.Match.Room[static_cast<std::size_t>(step - frame.StepCount)],
                            step - frame.StepCount - in.BelowLeft[a]);
  if (step == frame.StepCount + in.BelowLeft[a]) {
    if (in.FirstBlockers[a] == kUnknownCount) {
      in.FirstBlockers[a] = Blockers(frame, in, a, EarlyKnown(frame, a), true);
    }
    if (in.FirstBlockers[a] > 0) return false;
  }
  if (step == frame.End - in.AboveLeft[a]) {
    if (in.LastBlockers[a] == kUnknownCount) {
      in.LastBlockers[a] = Blockers(frame, in, a, LateKnown(frame, a), false);
    }
    if (in.LastBlockers[a] > room) return false;
  }
  // Known by then besides its prerequisites: every advance whose window
  // closes before this step. Each advance these leave researchable below
  // `a` takes a detour to clear away.
  int blockers = 0;
  for (const Unlocked& u : in.Unlocks) {
    if (u.Advance >= a) break;
    bool met = true;
    for (AdvanceIndex p : u.Needs) {
      // Known by then: its prerequisites, and the others whose windows
      // close at this step or before (this step being taken by `a`).
      if (p == kNoNeed || frame.Graph.Below[a].Contains(p)) continue;
      if (p == a || w.Latest[p] > step) met = false;
    }
    if (!met) continue;
    if (u.Advance == frame.Rules.RepeatableIndex || ++blockers > room) return false;
  }
  return true;
}

// One augmenting step of the matching: a free step for `a`, or one whose
// owner can move.
bool Place(const WindowFrame& frame, WindowScratch& scratch, AdvanceIndex a) {
  MatchScratch& m = scratch.Match;
  const StepWindows& w = scratch.Windows;
  for (int step = w.Earliest[a]; step <= w.Latest[a]; ++step) {
    const auto slot = static_cast<std::size_t>(step - frame.StepCount);
    if (m.Owner[slot] < 0 && MightPass(frame, scratch, a, step)) {
      m.Owner[slot] = a;
      return true;
    }
  }
  for (int step = w.Earliest[a]; step <= w.Latest[a]; ++step) {
    const auto slot = static_cast<std::size_t>(step - frame.StepCount);
    if (m.Seen[slot] == m.Stamp || !MightPass(frame, scratch, a, step)) continue;
    m.Seen[slot] = m.Stamp;
    if (Place(frame, scratch, static_cast<AdvanceIndex>(m.Owner[slot]))) {
      m.Owner[slot] = a;
      return true;
    }
  }
  return false;
}

// Lowers Room until it holds: a step no advance can take is a detour, so
// fewer detours remain for the steps before it, which may close more steps.
// False when the detours do not suffice.
bool ForceDetours(const WindowFrame& frame, WindowScratch& scratch) {
  MatchScratch& m = scratch.Match;
  const StepWindows& w = scratch.Windows;
  const auto slots = static_cast<std::size_t>(frame.End - frame.StepCount + 1);
  std::vector<char>& fillable = m.Fillable;
  fillable.assign(slots, 0);
  for (bool changed = true; changed;) {
    // A step whose group differs from that of some advance whose window holds
    // it needs no look at what else is researchable: count the windows over
    // each step by the advances' groups.
    std::array<std::vector<int>, 3>& cover = m.Cover;
    for (auto& c : cover) c.assign(slots + 1, 0);
    for (AdvanceIndex a : m.Jobs) {
      std::vector<int>& c = cover[static_cast<std::size_t>(GroupOf(a) - 1)];
      ++c[static_cast<std::size_t>(w.Earliest[a] - frame.StepCount)];
      --c[static_cast<std::size_t>(w.Latest[a] - frame.StepCount + 1)];
    }
    std::array<int, 3> running{};
    for (std::size_t slot = 0; slot < slots; ++slot) {
      for (std::size_t g = 0; g < 3; ++g) running[g] += cover[g][slot];
      const auto hidden =
          static_cast<std::size_t>(GroupOf(static_cast<int>(slot) + frame.StepCount) - 1);
      fillable[slot] = 0;
      for (std::size_t g = 0; g < 3; ++g) {
        if (g != hidden && running[g] > 0) fillable[slot] = 1;
      }
    }
    for (std::size_t slot = 0; slot < slots; ++slot) {
      if (fillable[slot]) continue;
      const int step = static_cast<int>(slot) + frame.StepCount;
      for (AdvanceIndex a : m.Jobs) {
        if (MightPass(frame, scratch, a, step)) {
          fillable[slot] = 1;
          break;
        }
      }
    }
    changed = false;
    int forcedAfter = 0;
    for (std::size_t slot = slots; slot-- > 0;) {
      const int room = frame.Detours - forcedAfter;
      if (room < 0) return false;
      if (room < m.Room[slot]) {
        m.Room[slot] = room;
        changed = true;
      }
      if (!fillable[slot]) ++forcedAfter;
    }
    if (forcedAfter > frame.Detours) return false;
  }
  return true;
}

}  // namespace

bool MatchSteps(const WindowFrame& frame, WindowScratch& scratch) {
  MatchScratch& m = scratch.Match;
  const StepWindows& w = scratch.Windows;
  const auto slots = static_cast<std::size_t>(frame.End - frame.StepCount + 1);
  m.Jobs.clear();
  for (AdvanceIndex a : frame.Graph.Order) {
    if (frame.Left.Contains(a)) m.Jobs.push_back(a);
  }
  m.Room.assign(slots, frame.Detours);
  if (!ForceDetours(frame, scratch)) return false;
  std::sort(m.Jobs.begin(), m.Jobs.end(),
            [&](AdvanceIndex x, AdvanceIndex y) { return w.Latest[x] < w.Latest[y]; });
  m.Owner.assign(slots, -1);
  m.Seen.assign(slots, 0);
  m.Stamp = 0;
  for (AdvanceIndex a : m.Jobs) {
    ++m.Stamp;
    if (!Place(frame, scratch, a)) return false;
  }
  return true;
}

}  // namespace bw
