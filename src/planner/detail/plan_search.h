#pragma once
// The bounded search of the planner with its memo (planner.cpp, steps 3, 4,
// 5 and 10).
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "planner/detail/plan_needs.h"
#include "planner/detail/plan_tail.h"
#include "planner/detail/plan_windows.h"
#include "planner/detail/search_memory.h"

namespace bw {

// The states step 14's look may take from each start, for each step of the
// length looked for: a plan of that length with a few steps taken back.
inline constexpr std::int64_t kProbeStatesPerStep = 6;
inline constexpr std::int64_t kProbeStatesBase = 16;
// Its states are cheap and counted apart from the search's (they cut
// nothing): the looks of one search may take this many, and this many more
// for each state the search looks at.
inline constexpr std::int64_t kProbeSpendBase = 2000;
inline constexpr std::int64_t kProbeSpendPerState = 4;

// Everything one search keeps between its calls, for one start.
struct SearchState {
  SearchMemory Memory;  // first: the memo lives in it, and goes back whole with it
  // For each known set, the largest bound refuted from it (step 4).
  std::pmr::unordered_map<AdvanceSet, int, AdvanceSetHash> Refuted{&Memory.Pool};
  std::vector<AdvanceIndex> Path;  // the choices from the start to the state at hand
  // Never chosen (PlanLimits::Avoided). Every bound stays one: a plan that
  // avoids them is a plan, so no bound of all plans exceeds its length.
  AdvanceSet Avoided;
  std::int64_t Nodes = 0;          // states looked at
  std::int64_t NodeBudget = 0;     // past this many the search gives up
  bool OutOfBudget = false;        // it did: nothing it answered since is proven
  // Looked at now and then: a stop asked for by another thread, and the time.
  const std::atomic<bool>* Cancel = nullptr;
  std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::time_point::max();
  // Step 14: the states looked at along the first moves with the cheap cuts
  // alone, before searching from the start with every bound.
  std::int64_t ProbeSpent = 0;
  WindowScratch Windows;
  // What the tail bound found, by the known sets it stands for (step 13).
  std::pmr::unordered_map<AdvanceSet, TailCosts, AdvanceSetHash> Tails{&Memory.Pool};
  AdvanceSet TailZone;
  TailScratch Tail{&Memory.Pool};
};

// True, with the choices appended to `state.Path`, when a plan of at most
// `budget` steps leads from `known` at `stepCount` to every target. False
// also once the node budget is spent, the search is cancelled or its deadline
// passes; OutOfBudget then tells the two apart, and no refutation is stored
// from then on.
bool SearchWithin(const Catalogue& catalogue, const NeedGraph& graph, SearchState& state,
                  const AdvanceSet& known, int stepCount, int budget);

// Step 14: the search of step 3 with only the cheap cuts (steps 2 and 4),
// for at most `allowance` states (it counts them off, and adds them to
// state.ProbeSpent). True, with the choices appended to `state.Path`, when it
// finds a plan; false when there is none, or once `allowance` goes below
// zero, whatever was left to try. A state it has tried every move from is
// refuted in the memo as the search refutes it (step 4).
bool ProbeWithin(const Catalogue& catalogue, const NeedGraph& graph, SearchState& state,
                 const AdvanceSet& known, int stepCount, int budget, std::int64_t& allowance);

// The states the next look for a plan of `budget` steps may take: a few for
// each step, and all the looks of one search together no more than its node
// budget, nor than a share of the states it looked at (kProbeSpendBase,
// kProbeSpendPerState).
inline std::int64_t ProbeAllowance(const SearchState& state, int budget) {
  const std::int64_t share = kProbeSpendBase + kProbeSpendPerState * state.Nodes;
  return std::min({kProbeStatesBase + kProbeStatesPerStep * budget,
                   state.NodeBudget - state.ProbeSpent, share - state.ProbeSpent});
}

// Step 10: the needed advances offered now, in the order the search tries them.
// Few moves, kept on the stack: the search asks for them at every state.
struct MoveList {
  std::array<AdvanceIndex, kCatalogueEntries> Moves;
  std::size_t Count = 0;
  const AdvanceIndex* begin() const { return Moves.data(); }
  const AdvanceIndex* end() const { return Moves.data() + Count; }
  bool Empty() const { return Count == 0; }
};

MoveList NeededMoves(const NeedGraph& graph, const AdvanceSet& offered,
                                      const AdvanceSet& left, int stepCount);

}  // namespace bw
