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
//   others (detours). A detour is tried only when b > |N| (with b = |N| it
//   would leave more needed advances than steps) and the stronger bound below
//   leaves room for one at this step. Nothing else is cut from the moves, so
//   the answer is exact for the bound b.
// * What is memoised: for each K, the largest bound b for which Search(K, b)
//   was refuted. No plan within b means none within any smaller bound, so a
//   later visit with a bound no larger than that is refuted at once.
// * Pruning beyond the lower bound, only when b = |N| (no slack): every step
//   left must then take a needed advance. A needed advance comparable with
//   every other one left (each is its prerequisite or needs it) is chosen at a
//   fixed step from a fixed known set: K plus its needed prerequisites. If the
//   hiding rule does not offer it there, no plan within b exists. The target is
//   always such an advance.
// * A stronger bound when there is slack (b > |N|), from a looser problem
//   that every plan within b also solves. Fix the step T at which a plan
//   ends (it then takes D = T - s + 1 - |N| detours, s the step now) and
//   give each advance a of N a window of steps:
//   - at the earliest, s plus the number of its needed prerequisites left,
//     and after each of them; at the latest, T minus the number of advances
//     left that need it, and before each of them; the target exactly at T.
//   - a step that hides a's remainder lets a through only when a is the
//     lowest researchable advance. Advances stay researchable until taken,
//     so each one below a that would be researchable at that step and is not
//     needed costs a detour taken before it, and the repeatable advance, once
//     its prerequisites are met, never goes away. What is known when a is
//     taken includes its prerequisites and every other advance whose window
//     closes at that step or before; at its earliest possible step exactly
//     its prerequisites, with no detour taken (so any researchable advance
//     below it, needed or not, blocks it); at its latest, every advance left
//     but those that need it. The detours before a step are at most D less
//     the steps after it that must be detours (below), and at most the steps
//     before it that its prerequisites leave free. A window end that hides
//     a moves in by one.
//   Then each advance needs a step of its own in its window that lets it
//   through (a bipartite matching); the steps no advance can take at all are
//   detours, so they leave fewer detours for the steps before them, which
//   can close more steps (repeated until nothing changes). Each condition
//   holds for every real plan ending at T, so when no T up to s + b - 1
//   passes, Search(K, b) is refuted; and when no passing T leaves room for a
//   detour at the current step, detours are not tried there.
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
    // Needed advances with their needed prerequisites before them.
    AdvanceSet placed;
    std::function<void(AdvanceIndex)> place = [&](AdvanceIndex a) {
      if (placed.Contains(a)) return;
      placed.Insert(a);
      for (AdvanceIndex p : {catalogue_.Records[a].Prereq1, catalogue_.Records[a].Prereq2}) {
        if (needed_.Contains(p)) {
          children_[p].push_back(a);
          place(p);
        }
      }
      order_.push_back(a);
    };
    place(target_);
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

    bool slack = budget > leftCount;
    if (slack) {
      bool detourNow = false;
      if (LowerBound(known, left, leftCount, stepCount, budget, detourNow) > budget) {
        Refute(known, budget);
        return false;
      }
      slack = detourNow;
    }
    if (budget == leftCount && !FixedStepsOffered(known, left, leftCount, stepCount, offered)) {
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

  // The fewest steps any plan within `budget` can take from here, under a
  // looser rule (see the head of this file); budget + 1 when none fits.
  int LowerBound(const AdvanceSet& known, const AdvanceSet& left, int leftCount, int stepCount,
                 int budget, bool& detourNow) {
    for (AdvanceIndex a : order_) {
      if (!left.Contains(a)) continue;
      firstBlockers_[a] = kUnknown;
      anyBlockers_[a] = kUnknown;
      lastBlockers_[a] = kUnknown;
      AdvanceSet before = below_[a];
      before &= left;
      belowLeft_[a] = before.Count();
      AdvanceSet after = above_[a];
      after &= left;
      aboveLeft_[a] = after.Count();
    }
    blockerCap_ = budget - leftCount;
    // The advances a detour could take that need nothing but known advances
    // and advances left.
    unlocked_.clear();
    for (int i = catalogue_.FirstIndex; i <= catalogue_.LastIndex; ++i) {
      const auto x = static_cast<AdvanceIndex>(i);
      const bool repeatable = x == catalogue_.RepeatableIndex;
      if (!repeatable && (known.Contains(x) || needed_.Contains(x))) continue;
      Unlocked u{x, {kNone, kNone}};
      bool possible = true;
      int n = 0;
      for (AdvanceIndex p : {catalogue_.Records[x].Prereq1, catalogue_.Records[x].Prereq2}) {
        if (PrerequisiteMet(catalogue_, p, known)) continue;
        if (left.Contains(p)) {
          u.Needs[static_cast<std::size_t>(n++)] = p;
        } else {
          possible = false;
        }
      }
      if (possible) unlocked_.push_back(u);
    }
    int fewest = budget + 1;
    for (int end = stepCount + leftCount - 1; end < stepCount + budget; ++end) {
      if (StepsFit(known, left, stepCount, end, end - stepCount + 1 - leftCount)) {
        fewest = std::min(fewest, end - stepCount + 1);
        if (room_[0] > 0) detourNow = true;
      }
    }
    return fewest;
  }

  // The advances below `a` that would be researchable from `then` and keep
  // `a` from being the lowest one: those not needed (a detour can take each
  // away), and the needed ones too when `withNeeded`; kNever for the
  // repeatable advance, which stays researchable once its prerequisites are met.
  int Blockers(AdvanceIndex a, const AdvanceSet& then, bool withNeeded) const {
    int blockers = 0;
    for (int i = catalogue_.FirstIndex; i < a; ++i) {
      const auto x = static_cast<AdvanceIndex>(i);
      const bool repeatable = x == catalogue_.RepeatableIndex;
      if (!repeatable && (then.Contains(x) || (!withNeeded && needed_.Contains(x)))) continue;
      const AdvanceRecord& r = catalogue_.Records[x];
      if (!PrerequisiteMet(catalogue_, r.Prereq1, then) ||
          !PrerequisiteMet(catalogue_, r.Prereq2, then)) {
        continue;
      }
      if (repeatable) return kNever;
      if (++blockers > blockerCap_) break;  // more would not change any answer
    }
    return blockers;
  }

  // Whether every advance left has a step, with the target at `end` and
  // `detours` detours: no earlier than its prerequisites allow, no later than
  // the advances above it allow, and at a step that does not hide it unless
  // it might be the lowest researchable advance there.
  bool StepsFit(const AdvanceSet& known, const AdvanceSet& left, int stepCount, int end,
                int detours) {
    for (AdvanceIndex a : order_) {
      if (!left.Contains(a)) continue;
      const int first = stepCount + belowLeft_[a];
      int step = first;
      for (AdvanceIndex p : {catalogue_.Records[a].Prereq1, catalogue_.Records[a].Prereq2}) {
        if (left.Contains(p)) step = std::max(step, earliest_[p] + 1);
      }
      if (Hides(a, step)) {
        // At its first possible step only its prerequisites are known and no
        // detour has been taken.
        const bool tight = step == first;
        int& blockers = tight ? firstBlockers_[a] : anyBlockers_[a];
        if (blockers == kUnknown) blockers = Blockers(a, EarlyKnown(known, a), tight);
        if (blockers > (tight ? 0 : detours)) ++step;
      }
      earliest_[a] = step;
    }
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
      const AdvanceIndex a = *it;
      if (!left.Contains(a)) continue;
      const int last = end - aboveLeft_[a];
      int step = last;
      for (AdvanceIndex c : children_[a]) {
        if (left.Contains(c)) step = std::min(step, latest_[c] - 1);
      }
      if (Hides(a, step)) {
        // At its last possible step everything but the advances above it is known.
        int& blockers = step == last ? lastBlockers_[a] : anyBlockers_[a];
        if (blockers == kUnknown) {
          blockers =
              Blockers(a, step == last ? LateKnown(known, left, a) : EarlyKnown(known, a), false);
        }
        if (blockers > detours) --step;
      }
      if (step < earliest_[a]) return false;
      if (a == target_) {
        // The plan ends with the target.
        if (step != end) return false;
        earliest_[a] = end;
      }
      latest_[a] = step;
    }
    return SlotsMatch(known, left, stepCount, end, detours);
  }

  // Whether each advance left can have a step of its own within its window
  // at which the hiding rule might let it through: a matching between the
  // advances left and the steps up to `end`, the steps left over being the
  // detours. A step no advance can take is a detour, so fewer detours remain
  // for the steps before it, which may close more steps.
  bool SlotsMatch(const AdvanceSet& known, const AdvanceSet& left, int stepCount, int end,
                  int detours) {
    const auto slots = static_cast<std::size_t>(end - stepCount + 1);
    jobs_.clear();
    for (AdvanceIndex a : order_) {
      if (left.Contains(a)) jobs_.push_back(a);
    }
    room_.assign(slots, detours);
    stepCount_ = stepCount;
    end_ = end;
    known_ = &known;
    left_ = &left;
    std::vector<char> fillable(slots);
    for (bool changed = true; changed;) {
      // A step whose remainder some advance whose window holds it does not
      // share needs no look at what else is researchable: count the windows
      // over each step by the advances' remainders.
      std::array<std::vector<int>, 3> cover;
      for (auto& c : cover) c.assign(slots + 1, 0);
      for (AdvanceIndex a : jobs_) {
        std::vector<int>& c = cover[static_cast<std::size_t>(a % 3)];
        ++c[static_cast<std::size_t>(earliest_[a] - stepCount)];
        --c[static_cast<std::size_t>(latest_[a] - stepCount + 1)];
      }
      std::array<int, 3> running{};
      for (std::size_t slot = 0; slot < slots; ++slot) {
        for (std::size_t r = 0; r < 3; ++r) running[r] += cover[r][slot];
        const auto hidden =
            static_cast<std::size_t>(((static_cast<int>(slot) + stepCount) % 3 + 3) % 3);
        fillable[slot] = 0;
        for (std::size_t r = 0; r < 3; ++r) {
          if (r != hidden && running[r] > 0) fillable[slot] = 1;
        }
      }
      for (std::size_t slot = 0; slot < slots; ++slot) {
        if (fillable[slot]) continue;
        const int step = static_cast<int>(slot) + stepCount;
        for (AdvanceIndex a : jobs_) {
          if (Allowed(a, step)) {
            fillable[slot] = 1;
            break;
          }
        }
      }
      changed = false;
      int forcedAfter = 0;
      for (std::size_t slot = slots; slot-- > 0;) {
        const int room = detours - forcedAfter;
        if (room < 0) return false;
        if (room < room_[slot]) {
          room_[slot] = room;
          changed = true;
        }
        if (!fillable[slot]) ++forcedAfter;
      }
      if (forcedAfter > detours) return false;
    }
    std::sort(jobs_.begin(), jobs_.end(),
              [&](AdvanceIndex x, AdvanceIndex y) { return latest_[x] < latest_[y]; });
    owner_.assign(slots, -1);
    seen_.assign(slots, 0);
    stamp_ = 0;
    for (AdvanceIndex a : jobs_) {
      ++stamp_;
      if (!Place(a)) return false;
    }
    return true;
  }

  // Whether the hiding rule might let `a` through at `step` (see SlotsMatch).
  bool Allowed(AdvanceIndex a, int step) {
    if (step < earliest_[a] || step > latest_[a]) return false;
    if (!Hides(a, step)) return true;
    // Detours that can come before: not more than the steps before that its
    // prerequisites leave free.
    const int room = std::min(room_[static_cast<std::size_t>(step - stepCount_)],
                              step - stepCount_ - belowLeft_[a]);
    if (step == stepCount_ + belowLeft_[a]) {
      if (firstBlockers_[a] == kUnknown) {
        firstBlockers_[a] = Blockers(a, EarlyKnown(*known_, a), true);
      }
      if (firstBlockers_[a] > 0) return false;
    }
    if (step == end_ - aboveLeft_[a]) {
      if (lastBlockers_[a] == kUnknown) {
        lastBlockers_[a] = Blockers(a, LateKnown(*known_, *left_, a), false);
      }
      if (lastBlockers_[a] > room) return false;
    }
    // Known by then besides its prerequisites: every advance whose window
    // closes before this step. Each advance these leave researchable below
    // `a` takes a detour to clear away.
    int blockers = 0;
    for (const Unlocked& u : unlocked_) {
      if (u.Advance >= a) break;
      bool met = true;
      for (AdvanceIndex p : u.Needs) {
        // Known by then: its prerequisites, and the others whose windows
        // close at this step or before (this step being taken by `a`).
        if (p == kNone || below_[a].Contains(p)) continue;
        if (p == a || latest_[p] > step) met = false;
      }
      if (!met) continue;
      if (u.Advance == catalogue_.RepeatableIndex || ++blockers > room) return false;
    }
    return true;
  }

  static bool Hides(AdvanceIndex a, int step) { return ((step - a) % 3 + 3) % 3 == 0; }

  // One augmenting step of the matching: a free step for `a`, or one whose
  // owner can move.
  bool Place(AdvanceIndex a) {
    for (int step = earliest_[a]; step <= latest_[a]; ++step) {
      const auto slot = static_cast<std::size_t>(step - stepCount_);
      if (owner_[slot] < 0 && Allowed(a, step)) {
        owner_[slot] = a;
        return true;
      }
    }
    for (int step = earliest_[a]; step <= latest_[a]; ++step) {
      const auto slot = static_cast<std::size_t>(step - stepCount_);
      if (seen_[slot] == stamp_ || !Allowed(a, step)) continue;
      seen_[slot] = stamp_;
      if (Place(static_cast<AdvanceIndex>(owner_[slot]))) {
        owner_[slot] = a;
        return true;
      }
    }
    return false;
  }

  AdvanceSet EarlyKnown(const AdvanceSet& known, AdvanceIndex a) const {
    AdvanceSet then = known;
    then |= below_[a];
    return then;
  }

  AdvanceSet LateKnown(const AdvanceSet& known, const AdvanceSet& left, AdvanceIndex a) const {
    AdvanceSet then = known;
    then |= left.Without(above_[a]);
    then.Remove(a);
    return then;
  }

  static constexpr int kNever = 1 << 20;
  static constexpr AdvanceIndex kNone = 255;
  struct Unlocked {
    AdvanceIndex Advance;
    std::array<AdvanceIndex, 2> Needs;  // its prerequisites among the advances left, or kNone
  };
  std::vector<Unlocked> unlocked_;  // by index
  static constexpr int kUnknown = -1;
  const Catalogue& catalogue_;
  std::vector<AdvanceIndex> order_;  // the needed advances, prerequisites first
  std::array<int, kCatalogueEntries> earliest_{};
  std::array<int, kCatalogueEntries> latest_{};
  std::array<std::vector<AdvanceIndex>, kCatalogueEntries> children_{};  // needed, needing it
  std::array<int, kCatalogueEntries> belowLeft_{};  // for LowerBound: below_ and above_
  std::array<int, kCatalogueEntries> aboveLeft_{};  // counted within the advances left
  int blockerCap_ = 0;
  std::vector<AdvanceIndex> jobs_;  // for SlotsMatch
  std::vector<int> owner_;
  std::vector<int> seen_;
  std::vector<int> room_;
  int stamp_ = 0;
  int stepCount_ = 0;
  int end_ = 0;
  const AdvanceSet* known_ = nullptr;
  const AdvanceSet* left_ = nullptr;  // its largest number of detours
  std::array<int, kCatalogueEntries> firstBlockers_{};
  std::array<int, kCatalogueEntries> anyBlockers_{};
  std::array<int, kCatalogueEntries> lastBlockers_{};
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
    a = PrerequisiteMet(catalogue, r.Prereq1, known) || obtainable.Contains(r.Prereq1) ? r.Prereq2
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
