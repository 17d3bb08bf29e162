#include "planner/detail/plan_search.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/candidates.h"
#include "game/game_rules.h"

namespace bw {
namespace {

// How many states pass between two looks at the cancel flag and the clock:
// a few milliseconds of search at most, and the clock costs nothing then.
constexpr std::int64_t kStatesBetweenLooks = 256;

bool Interrupted(const SearchState& state) {
  if (state.Nodes % kStatesBetweenLooks != 0) return false;
  if (state.Cancel != nullptr && state.Cancel->load(std::memory_order_relaxed)) return true;
  return state.Deadline != std::chrono::steady_clock::time_point::max() &&
         std::chrono::steady_clock::now() >= state.Deadline;
}

void Refute(SearchState& state, const AdvanceSet& known, int budget) {
  if (state.OutOfBudget) return;
  int& stored = state.Refuted.try_emplace(known, -1).first->second;
  stored = std::max(stored, budget);
}

// Step 5: with no slack, each needed advance comparable with all the others
// left is chosen at a known step from a known set; it must be offered there.
bool FixedStepsOffered(const Catalogue& catalogue, const NeedGraph& graph, const AdvanceSet& known,
                       const AdvanceSet& left, int leftCount, int stepCount,
                       const AdvanceSet& offeredNow) {
  for (AdvanceIndex a : left) {
    AdvanceSet before = graph.Below[a];
    before &= left;
    AdvanceSet after = graph.Above[a];
    after &= left;
    const int beforeCount = before.Count();
    if (beforeCount + after.Count() != leftCount - 1) continue;
    if (beforeCount == 0) {
      if (!offeredNow.Contains(a)) return false;
      continue;
    }
    AdvanceSet then = known;
    then |= before;
    AdvanceSet offered;
    AdvanceSet researchable;
    ComputeCandidatesFor(catalogue, then, stepCount + beforeCount, offered, researchable);
    if (!offered.Contains(a)) return false;
  }
  return true;
}

// The cheap cuts: each needed advance left takes a step (step 2), and a
// state refuted before with a bound at least this large (step 4).
bool CutCheaply(const SearchState& state, const AdvanceSet& known, int leftCount, int budget) {
  if (leftCount > budget) return true;
  const auto memo = state.Refuted.find(known);
  return memo != state.Refuted.end() && memo->second >= budget;
}

// The offered and researchable sets of the state at hand. A choice's are
// worked out from its parent's (CandidatesAfter).
struct Candidates {
  AdvanceSet Offered;
  AdvanceSet Researchable;
};

Candidates CandidatesOf(const Catalogue& catalogue, const AdvanceSet& known, int stepCount) {
  Candidates here;
  ComputeCandidatesFor(catalogue, known, stepCount, here.Offered, here.Researchable);
  return here;
}

Candidates AfterChoice(const Catalogue& catalogue, const NeedGraph& graph, const Candidates& here,
                       AdvanceIndex a, const AdvanceSet& next, int nextStep) {
  Candidates then;
  CandidatesAfter(catalogue, graph, here.Researchable, a, next, nextStep, then.Offered,
                  then.Researchable);
  return then;
}

bool Search(const Catalogue& catalogue, const NeedGraph& graph, SearchState& state,
            const AdvanceSet& known, int stepCount, int budget, const Candidates& here);
bool Probe(const Catalogue& catalogue, const NeedGraph& graph, SearchState& state,
           const AdvanceSet& known, int stepCount, int budget, std::int64_t& allowance,
           const Candidates& here);

bool Try(const Catalogue& catalogue, const NeedGraph& graph, SearchState& state,
         const AdvanceSet& known, const Candidates& here, AdvanceIndex a, int stepCount,
         int budget) {
  AdvanceSet next = known;
  next.Insert(a);
  state.Path.push_back(a);
  if (Search(catalogue, graph, state, next, stepCount + 1, budget - 1,
             AfterChoice(catalogue, graph, here, a, next, stepCount + 1))) {
    return true;
  }
  state.Path.pop_back();
  return false;
}

}  // namespace

// Step 10: the needed advances offered now, those on the longest remaining
// chain first and those that the next step would hide before the others.
MoveList NeededMoves(const NeedGraph& graph, const AdvanceSet& offered,
                                      const AdvanceSet& left, int stepCount) {
  AdvanceSet movable = offered;
  movable &= left;
  // Each move's key once (the chain above it counts first), then a stable
  // sort by it, largest first: the moves are few.
  struct Keyed {
    int Key;
    AdvanceIndex Advance;
  };
  std::array<Keyed, kCatalogueEntries> keyed;
  std::size_t count = 0;
  for (AdvanceIndex a : movable) {
    AdvanceSet after = graph.Above[a];
    after &= left;
    keyed[count++] = {2 * after.Count() + (InHiddenGroup(a, stepCount + 1) ? 1 : 0), a};
  }
  for (std::size_t i = 1; i < count; ++i) {
    for (std::size_t j = i; j > 0 && keyed[j - 1].Key < keyed[j].Key; --j) {
      std::swap(keyed[j - 1], keyed[j]);
    }
  }
  MoveList moves;
  moves.Count = count;
  for (std::size_t i = 0; i < count; ++i) moves.Moves[i] = keyed[i].Advance;
  return moves;
}

bool ProbeWithin(const Catalogue& catalogue, const NeedGraph& graph, SearchState& state,
                 const AdvanceSet& known, int stepCount, int budget, std::int64_t& allowance) {
  return Probe(catalogue, graph, state, known, stepCount, budget, allowance,
               CandidatesOf(catalogue, known, stepCount));
}

bool SearchWithin(const Catalogue& catalogue, const NeedGraph& graph, SearchState& state,
                  const AdvanceSet& known, int stepCount, int budget) {
  return Search(catalogue, graph, state, known, stepCount, budget,
                CandidatesOf(catalogue, known, stepCount));
}

namespace {

bool Probe(const Catalogue& catalogue, const NeedGraph& graph, SearchState& state,
           const AdvanceSet& known, int stepCount, int budget, std::int64_t& allowance,
           const Candidates& here) {
  if (--allowance < 0) return false;
  ++state.ProbeSpent;
  const AdvanceSet left = graph.Needed.Without(known);
  if (left.Empty()) return true;
  const int leftCount = left.Count();
  if (CutCheaply(state, known, leftCount, budget)) return false;
  const AdvanceSet& offered = here.Offered;
  auto tried = [&](AdvanceIndex a) {
    AdvanceSet next = known;
    next.Insert(a);
    state.Path.push_back(a);
    if (Probe(catalogue, graph, state, next, stepCount + 1, budget - 1, allowance,
              AfterChoice(catalogue, graph, here, a, next, stepCount + 1))) {
      return true;
    }
    state.Path.pop_back();
    return false;
  };
  for (AdvanceIndex a : NeededMoves(graph, offered, left, stepCount)) {
    if (tried(a)) return true;
    if (allowance < 0) return false;
  }
  if (budget > leftCount) {
    for (AdvanceIndex a : offered) {
      if (known.Contains(a) || graph.Needed.Contains(a) || state.Avoided.Contains(a)) continue;
      if (tried(a)) return true;
      if (allowance < 0) return false;
    }
  }
  // Every move tried to the end: refuted as exactly as by the search.
  Refute(state, known, budget);
  return false;
}

bool Search(const Catalogue& catalogue, const NeedGraph& graph, SearchState& state,
            const AdvanceSet& known, int stepCount, int budget, const Candidates& here) {
  if (state.OutOfBudget) return false;
  if (++state.Nodes > state.NodeBudget || Interrupted(state)) {
    state.OutOfBudget = true;
    return false;
  }
  const AdvanceSet left = graph.Needed.Without(known);
  if (left.Empty()) return true;
  const int leftCount = left.Count();
  if (CutCheaply(state, known, leftCount, budget)) return false;

  // Step 13: the tail bound, which sees the detours the plan's last steps
  // force as a whole. Its findings are kept, so it goes first.
  // A state past what the tail may spend keeps no entry: in a long proof
  // most of them would hold nothing.
  const AdvanceSet tailKey = TailKey(known, left, state.TailZone);
  auto kept = state.Tails.find(tailKey);
  if (kept == state.Tails.end() && TailAffordable(state.Tail, state.Nodes)) {
    kept = state.Tails.try_emplace(tailKey).first;
  }
  const TailCosts unknown;
  const TailCosts& tail = kept == state.Tails.end() ? unknown : kept->second;
  if (kept != state.Tails.end() && TailAffordable(state.Tail, state.Nodes) &&
      BoundByTail(catalogue, graph, known, left, leftCount, stepCount, budget, kept->second,
                  state.Tail) > budget) {
    Refute(state, known, budget);
    return false;
  }

  const AdvanceSet& offered = here.Offered;

  bool slack = budget > leftCount;
  // Step 6: the window bound, which also says whether a detour fits now. With
  // no slack the fixed steps (step 5) are the cheaper check, but the bound is
  // still taken once, at the state a length starts from: it refutes there in
  // one state what the fixed steps leave to a search of thousands.
  if (slack || state.Path.empty()) {
    const WindowBound bound =
        BoundByWindows(catalogue, graph, known, left, leftCount, stepCount, budget,
                       LeastDetours(tail), state.Windows);
    if (bound.Fewest > budget) {
      Refute(state, known, budget);
      return false;
    }
    slack = bound.DetourNow;
  }
  if (budget == leftCount &&
      !FixedStepsOffered(catalogue, graph, known, left, leftCount, stepCount, offered)) {
    Refute(state, known, budget);
    return false;
  }

  // Step 14: from the start, first a look along the first moves with the
  // cheap cuts alone.
  if (state.Path.empty()) {
    std::int64_t allowance = ProbeAllowance(state, budget);
    if (allowance > 0 &&
        Probe(catalogue, graph, state, known, stepCount, budget, allowance, here)) {
      return true;
    }
  }

  // Step 3: every offered advance not known, the needed ones first.
  for (AdvanceIndex a : NeededMoves(graph, offered, left, stepCount)) {
    if (Try(catalogue, graph, state, known, here, a, stepCount, budget)) return true;
  }
  if (slack) {
    for (AdvanceIndex a : offered) {
      if (known.Contains(a) || graph.Needed.Contains(a) || state.Avoided.Contains(a)) continue;
      if (Try(catalogue, graph, state, known, here, a, stepCount, budget)) return true;
    }
  }
  Refute(state, known, budget);
  return false;
}

}  // namespace
}  // namespace bw
