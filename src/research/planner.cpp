// The research planner: a shortest sequence of choices that acquires a target.
//
// How the search works, and why its answer is the shortest:
//
// * The state is the known set K alone. Every step adds exactly one advance
//   that was not known, so the step count is the start count plus |K| - |K0|,
//   and the offered set of a step (the hiding rule) depends on K only. Two ways
//   of reaching the same K therefore have the same future. The start count is
//   taken as given, not worked out from K0: a save file that records an
//   advance twice raises it without growing K0, and one search (with its
//   memo) only ever runs from one start.
// * Let N be the needed advances still unknown in K (the target's prerequisite
//   closure minus K). Each of them costs one step, so |N| is a lower bound on
//   the steps left from K.
// * Search(K, b) answers "is there a plan of at most b steps from K?" by trying
//   every offered advance that is not known: the needed ones first, then the
//   others (detours). A detour is tried only when b > |N|; with b = |N| it
//   would leave more needed advances than steps. Nothing else is cut from the
//   moves, so the answer is exact for the bound b.
// * What is memoised: for each K, the largest bound b for which Search(K, b)
//   was refuted. No plan within b means none within any smaller bound, so a
//   later visit with a bound no larger than that is refuted at once.
// * Pruning beyond the lower bound, only when b = |N| (no slack): every step
//   left must then take a needed advance. A needed advance comparable with
//   every other one left (each is its prerequisite or needs it) is chosen at a
//   fixed step from a fixed known set: K plus its needed prerequisites. If the
//   hiding rule does not offer it there, no plan within b exists. The target is
//   always such an advance.
// * The end of a plan, checked once per bound before searching: a plan of
//   exactly L steps (the shorter ones being refuted already) ends with m steps
//   that take an upper set U of the needed set (whatever needs an advance of U
//   is in U too) and m - |U| detours, from K0 plus the other needed advances
//   plus the detours taken earlier. The check replays every such ending from
//   K0 plus the other needed advances under a looser rule: a detour is always
//   possible, and a hidden needed advance passes when it might be the lowest
//   researchable one, that is when each lower advance that is researchable
//   there anyway is neither needed nor the repeatable advance and there are at
//   most L - |N| of them (detours can take them away). Detours only ever take
//   advances out of the researchable set by acquiring them, or add new ones,
//   so every real ending passes the looser rule: if no ending of some length m
//   passes, no plan of L steps exists and the bound is skipped.
// * Iterative deepening: the bound L runs from |N| at the start upwards. The
//   first L that has a plan is the length of a shortest plan, because every
//   smaller L was refuted exactly. A plan can never be longer than the number
//   of advances that can ever become researchable (each step adds one), so if
//   that bound fails too, the hiding rule blocks the target for good.
//
// Move order (needed advances on the longest remaining chain first, those that
// the next step would hide before the others) only makes plans turn up sooner.
#include "research/planner.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "research/candidates.h"

namespace bw {
namespace {

struct AdvanceSetHash {
  std::size_t operator()(const AdvanceSet& set) const {
    std::uint64_t h = 0x9e3779b97f4a7c15u;
    for (std::uint64_t w : set.Words()) {
      h ^= w + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2);
    }
    return static_cast<std::size_t>(h);
  }
};

bool PrerequisiteMet(const Catalogue& catalogue, AdvanceIndex prereq, const AdvanceSet& known) {
  return prereq == catalogue.NilIndex || known.Contains(prereq);
}

// Every advance that could ever become researchable from `known`: grows the
// set by the advances whose prerequisites are met, until nothing changes.
AdvanceSet EverObtainable(const Catalogue& catalogue, const AdvanceSet& known) {
  AdvanceSet reach = known;
  AdvanceSet gained;
  bool grew = true;
  while (grew) {
    grew = false;
    for (int i = catalogue.FirstIndex; i <= catalogue.LastIndex; ++i) {
      const auto a = static_cast<AdvanceIndex>(i);
      if (reach.Contains(a)) continue;
      const AdvanceRecord& r = catalogue.Records[a];
      if (PrerequisiteMet(catalogue, r.Prereq1, reach) &&
          PrerequisiteMet(catalogue, r.Prereq2, reach)) {
        reach.Insert(a);
        gained.Insert(a);
        grew = true;
      }
    }
  }
  return gained;
}

class Search {
public:
  Search(const Catalogue& catalogue, const AdvanceSet& needed, AdvanceIndex target)
      : catalogue_(catalogue), needed_(needed), target_(target) {
    // For each needed advance: the needed advances below it (its prerequisite
    // closure within the needed set) and above it (those that need it).
    for (int i = catalogue.FirstIndex; i <= catalogue.LastIndex; ++i) {
      const auto a = static_cast<AdvanceIndex>(i);
      if (needed_.Contains(a)) below_[a] = BelowOf(a);
    }
    for (int i = catalogue.FirstIndex; i <= catalogue.LastIndex; ++i) {
      const auto a = static_cast<AdvanceIndex>(i);
      if (!needed_.Contains(a)) continue;
      for (int j = catalogue.FirstIndex; j <= catalogue.LastIndex; ++j) {
        const auto b = static_cast<AdvanceIndex>(j);
        if (needed_.Contains(b) && below_[b].Contains(a)) above_[a].Insert(b);
      }
    }
    BuildEndings();
  }

  // False when no plan of exactly `length` steps from `start` can end well:
  // for some m, no ending of m steps passes the looser rule.
  bool EndingsPossible(const AdvanceSet& start, int stepCount, int length) const {
    const int spare = length - needed_.Count();
    for (std::size_t m = 1; m < endings_.size() && static_cast<int>(m) <= length; ++m) {
      bool any = false;
      const int firstStep = stepCount + length - static_cast<int>(m);
      for (std::size_t size = 1; size <= m && !any; ++size) {
        const int detours = static_cast<int>(m - size);
        if (detours > spare) continue;
        for (const AdvanceSet& upper : endings_[size]) {
          AdvanceSet base = start;
          base |= needed_.Without(upper);
          if (EndingPasses(base, upper, detours, firstStep, spare)) {
            any = true;
            break;
          }
        }
      }
      if (!any) return false;
    }
    return true;
  }

  // True, with the choices in Path(), when a plan of at most `budget` steps
  // leads from `known` at `stepCount` to the target.
  bool Run(const AdvanceSet& known, int stepCount, int budget) {
    ++nodes_;
    const AdvanceSet left = needed_.Without(known);
    if (!left.Contains(target_)) return true;
    const int leftCount = left.Count();
    if (leftCount > budget) return false;
    const auto memo = refuted_.find(known);
    if (memo != refuted_.end() && memo->second >= budget) return false;

    AdvanceSet offered;
    AdvanceSet researchable;
    ComputeCandidatesFor(catalogue_, known, stepCount, offered, researchable);

    const bool slack = budget > leftCount;
    if (!slack && !FixedStepsOffered(known, left, leftCount, stepCount, offered)) {
      Refute(known, budget);
      return false;
    }

    for (AdvanceIndex a : NeededMoves(offered, left, stepCount)) {
      if (Try(known, a, stepCount, budget)) return true;
    }
    if (slack) {
      for (int i = catalogue_.FirstIndex; i <= catalogue_.LastIndex; ++i) {
        const auto a = static_cast<AdvanceIndex>(i);
        if (!offered.Contains(a) || known.Contains(a) || needed_.Contains(a)) continue;
        if (Try(known, a, stepCount, budget)) return true;
      }
    }
    Refute(known, budget);
    return false;
  }

  const std::vector<AdvanceIndex>& Path() const { return path_; }
  std::int64_t Nodes() const { return nodes_; }

private:
  // The upper sets of the needed set (the target and whatever lies above each
  // member), by size, as long as they stay few.
  void BuildEndings() {
    constexpr std::size_t kLongestEnding = 6;
    constexpr std::size_t kMostEndings = 500;
    AdvanceSet top;
    top.Insert(target_);
    endings_.assign(2, {});
    endings_[1].push_back(top);
    while (endings_.size() <= kLongestEnding) {
      std::unordered_set<AdvanceSet, AdvanceSetHash> larger;
      for (const AdvanceSet& upper : endings_.back()) {
        for (int i = catalogue_.FirstIndex; i <= catalogue_.LastIndex; ++i) {
          const auto a = static_cast<AdvanceIndex>(i);
          if (!needed_.Contains(a) || upper.Contains(a) || !above_[a].IsSubsetOf(upper)) continue;
          AdvanceSet grown = upper;
          grown.Insert(a);
          larger.insert(grown);
        }
      }
      if (larger.empty() || larger.size() > kMostEndings) break;
      endings_.emplace_back(larger.begin(), larger.end());
    }
  }

  // Whether the advances of `rest` and `detours` detours can fill the steps
  // from `step` on, the target last, under the looser rule.
  bool EndingPasses(const AdvanceSet& known, const AdvanceSet& rest, int detours, int step,
                    int spare) const {
    if (rest.Empty()) return detours == 0;
    if (detours > 0 && EndingPasses(known, rest, detours - 1, step + 1, spare)) return true;
    const int hidden = StepGroup(step) % 3;
    for (int i = catalogue_.FirstIndex; i <= catalogue_.LastIndex; ++i) {
      const auto a = static_cast<AdvanceIndex>(i);
      if (!rest.Contains(a)) continue;
      const AdvanceRecord& r = catalogue_.Records[a];
      if (!PrerequisiteMet(catalogue_, r.Prereq1, known) ||
          !PrerequisiteMet(catalogue_, r.Prereq2, known)) {
        continue;
      }
      if (a % 3 == hidden && !MightBeLowest(a, known, rest, spare)) continue;
      AdvanceSet next = known;
      next.Insert(a);
      AdvanceSet left = rest;
      left.Remove(a);
      if (EndingPasses(next, left, detours, step + 1, spare)) return true;
    }
    return false;
  }

  // Whether `a` could be the lowest researchable advance once at most `spare`
  // detours have been taken from `known`.
  bool MightBeLowest(AdvanceIndex a, const AdvanceSet& known, const AdvanceSet& rest,
                     int spare) const {
    int removable = 0;
    for (int i = catalogue_.FirstIndex; i < a; ++i) {
      const auto x = static_cast<AdvanceIndex>(i);
      if (known.Contains(x) && x != catalogue_.RepeatableIndex) continue;
      const AdvanceRecord& r = catalogue_.Records[x];
      if (!PrerequisiteMet(catalogue_, r.Prereq1, known) ||
          !PrerequisiteMet(catalogue_, r.Prereq2, known)) {
        continue;
      }
      if (rest.Contains(x) || x == catalogue_.RepeatableIndex) return false;
      if (++removable > spare) return false;
    }
    return true;
  }

  AdvanceSet BelowOf(AdvanceIndex a) const {
    AdvanceSet result;
    std::vector<AdvanceIndex> todo{a};
    while (!todo.empty()) {
      const AdvanceIndex x = todo.back();
      todo.pop_back();
      for (AdvanceIndex p : {catalogue_.Records[x].Prereq1, catalogue_.Records[x].Prereq2}) {
        if (needed_.Contains(p) && !result.Contains(p)) {
          result.Insert(p);
          todo.push_back(p);
        }
      }
    }
    return result;
  }

  bool Try(const AdvanceSet& known, AdvanceIndex a, int stepCount, int budget) {
    AdvanceSet next = known;
    next.Insert(a);
    path_.push_back(a);
    if (Run(next, stepCount + 1, budget - 1)) return true;
    path_.pop_back();
    return false;
  }

  void Refute(const AdvanceSet& known, int budget) {
    int& stored = refuted_.try_emplace(known, -1).first->second;
    stored = std::max(stored, budget);
  }

  // With no slack, each needed advance comparable with all the others left is
  // chosen at a known step from a known set; it must be offered there.
  bool FixedStepsOffered(const AdvanceSet& known, const AdvanceSet& left, int leftCount,
                         int stepCount, const AdvanceSet& offeredNow) const {
    for (int i = catalogue_.FirstIndex; i <= catalogue_.LastIndex; ++i) {
      const auto a = static_cast<AdvanceIndex>(i);
      if (!left.Contains(a)) continue;
      AdvanceSet before = below_[a];
      before &= left;
      AdvanceSet after = above_[a];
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
      ComputeCandidatesFor(catalogue_, then, stepCount + beforeCount, offered, researchable);
      if (!offered.Contains(a)) return false;
    }
    return true;
  }

  std::vector<AdvanceIndex> NeededMoves(const AdvanceSet& offered, const AdvanceSet& left,
                                        int stepCount) const {
    std::vector<AdvanceIndex> moves;
    for (int i = catalogue_.FirstIndex; i <= catalogue_.LastIndex; ++i) {
      const auto a = static_cast<AdvanceIndex>(i);
      if (offered.Contains(a) && left.Contains(a)) moves.push_back(a);
    }
    const int hiddenNext = StepGroup(stepCount + 1) % 3;  // the index remainder hidden next
    auto key = [&](AdvanceIndex a) {
      AdvanceSet after = above_[a];
      after &= left;
      const int hiddenSoon = a % 3 == hiddenNext ? 1 : 0;
      return std::pair{after.Count(), hiddenSoon};
    };
    std::stable_sort(moves.begin(), moves.end(),
                     [&](AdvanceIndex x, AdvanceIndex y) { return key(x) > key(y); });
    return moves;
  }

  const Catalogue& catalogue_;
  AdvanceSet needed_;
  AdvanceIndex target_;
  std::array<AdvanceSet, kCatalogueEntries> below_{};
  std::array<AdvanceSet, kCatalogueEntries> above_{};
  std::vector<std::vector<AdvanceSet>> endings_;  // [m]: the upper sets of m members
  std::unordered_map<AdvanceSet, int, AdvanceSetHash> refuted_;
  std::vector<AdvanceIndex> path_;
  std::int64_t nodes_ = 0;
};

// Follows an unobtainable prerequisite from `start` until an advance repeats:
// that one lies on a loop.
AdvanceIndex FindLoop(const Catalogue& catalogue, AdvanceIndex start, const AdvanceSet& known,
                      const AdvanceSet& obtainable) {
  AdvanceSet seen;
  AdvanceIndex a = start;
  while (!seen.Contains(a)) {
    seen.Insert(a);
    const AdvanceRecord& r = catalogue.Records[a];
    a = PrerequisiteMet(catalogue, r.Prereq1, known) || obtainable.Contains(r.Prereq1)
            ? r.Prereq2
            : r.Prereq1;
  }
  return a;
}

}  // namespace

bool NeededAdvances(const Catalogue& catalogue, const AdvanceSet& known, AdvanceIndex target,
                    AdvanceSet& needed, PlanOutcome& outcome, AdvanceIndex& blocker) {
  AdvanceSet closure;
  std::vector<AdvanceIndex> todo;
  if (!known.Contains(target)) {
    closure.Insert(target);
    todo.push_back(target);
  }
  // Depth first from the target, lowest prerequisite first, so the advance
  // reported for a missing "no" is the same on every run.
  while (!todo.empty()) {
    const AdvanceIndex a = todo.back();
    todo.pop_back();
    const AdvanceRecord& r = catalogue.Records[a];
    for (AdvanceIndex p : {r.Prereq2, r.Prereq1}) {
      if (PrerequisiteMet(catalogue, p, known)) continue;
      if (p == catalogue.NoIndex) {
        outcome = PlanOutcome::NeedsNo;
        blocker = a;
        return false;
      }
      if (!closure.Contains(p)) {
        closure.Insert(p);
        todo.push_back(p);
      }
    }
  }
  const AdvanceSet obtainable = EverObtainable(catalogue, known);
  if (!closure.IsSubsetOf(obtainable)) {
    outcome = PlanOutcome::PrerequisiteLoop;
    blocker = FindLoop(catalogue, target, known, obtainable);
    return false;
  }
  needed = closure;
  return true;
}

ResearchPlan PlanResearch(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                          AdvanceIndex target) {
  ResearchPlan plan;
  if (target < catalogue.FirstIndex || target > catalogue.LastIndex) {
    plan.Outcome = PlanOutcome::NotAnAdvance;
    return plan;
  }
  if (known.Contains(target)) {
    plan.Outcome = PlanOutcome::AlreadyKnown;
    return plan;
  }
  AdvanceSet needed;
  if (!NeededAdvances(catalogue, known, target, needed, plan.Outcome, plan.Blocker)) {
    return plan;
  }
  plan.NeededCount = needed.Count();

  Search search(catalogue, needed, target);
  const int longest = EverObtainable(catalogue, known).Count();
  bool found = false;
  for (int bound = plan.NeededCount; bound <= longest && !found; ++bound) {
    found = search.EndingsPossible(known, stepCount, bound) && search.Run(known, stepCount, bound);
  }
  plan.SearchNodes = search.Nodes();
  if (!found) {
    plan.Outcome = PlanOutcome::Blocked;
    return plan;
  }

  AdvanceSet state = known;
  int step = stepCount;
  for (AdvanceIndex a : search.Path()) {
    AdvanceSet offered;
    AdvanceSet researchable;
    ComputeCandidatesFor(catalogue, state, step, offered, researchable);
    AdvanceSet neededOffered = offered;
    neededOffered &= needed.Without(state);
    plan.Steps.push_back(PlanStep{step, a, !needed.Contains(a), neededOffered.Empty()});
    state.Insert(a);
    ++step;
  }
  plan.Outcome = PlanOutcome::Planned;
  return plan;
}

}  // namespace bw
