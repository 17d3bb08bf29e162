#include "planner/detail/plan_needs.h"

#include "game/game_rules.h"

namespace bw {
namespace {

// Follows an unobtainable prerequisite from `start` until an advance repeats:
// that one lies on a loop.
AdvanceIndex FindLoop(const Catalogue& catalogue, AdvanceIndex start, const AdvanceSet& known,
                      const AdvanceSet& obtainable) {
  AdvanceSet seen;
  AdvanceIndex a = start;
  while (!seen.Contains(a)) {
    seen.Insert(a);
    const AdvanceRecord& r = catalogue.Records[a];
    a = PrerequisiteMet(catalogue, known, r.Prereq1) || obtainable.Contains(r.Prereq1) ? r.Prereq2
                                                                                       : r.Prereq1;
  }
  return a;
}

// Appends `a` to graph.Order after its needed prerequisites, depth first,
// and notes it as a child of each.
void PlaceNeeded(const Catalogue& catalogue, AdvanceIndex a, AdvanceSet& placed, NeedGraph& graph) {
  if (placed.Contains(a)) return;
  placed.Insert(a);
  for (AdvanceIndex p : {catalogue.Records[a].Prereq1, catalogue.Records[a].Prereq2}) {
    if (graph.Needed.Contains(p)) {
      graph.Children[p].push_back(a);
      PlaceNeeded(catalogue, p, placed, graph);
    }
  }
  graph.Order.push_back(a);
}

}  // namespace

AdvanceSet EverObtainable(const Catalogue& catalogue, const AdvanceSet& known) {
  // Grows the set by the advances whose prerequisites are met, until nothing changes.
  AdvanceSet reach = known;
  AdvanceSet gained;
  bool grew = true;
  while (grew) {
    grew = false;
    for (int i = catalogue.FirstIndex; i <= catalogue.LastIndex; ++i) {
      const auto a = static_cast<AdvanceIndex>(i);
      if (reach.Contains(a) || !PrerequisitesMet(catalogue, reach, a)) continue;
      reach.Insert(a);
      gained.Insert(a);
      grew = true;
    }
  }
  return gained;
}

namespace {

// NeededAdvances for one target.
bool NeededFor(const Catalogue& catalogue, const AdvanceSet& known, AdvanceIndex target,
               AdvanceSet& closure, PlanOutcome& outcome, AdvanceIndex& blocker) {
  std::vector<AdvanceIndex> todo;
  if (!known.Contains(target) && !closure.Contains(target)) {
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
      if (PrerequisiteMet(catalogue, known, p)) continue;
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
  return true;
}

}  // namespace

bool NeededAdvances(const Catalogue& catalogue, const AdvanceSet& known, const AdvanceSet& targets,
                    AdvanceSet& needed, PlanOutcome& outcome, AdvanceIndex& blocker,
                    AdvanceIndex& blockedTarget) {
  const AdvanceSet obtainable = EverObtainable(catalogue, known);
  AdvanceSet closure;
  for (AdvanceIndex target : targets) {
    AdvanceSet own;
    if (!NeededFor(catalogue, known, target, own, outcome, blocker)) {
      blockedTarget = target;
      return false;
    }
    if (!own.IsSubsetOf(obtainable)) {
      outcome = PlanOutcome::PrerequisiteLoop;
      blocker = FindLoop(catalogue, target, known, obtainable);
      blockedTarget = target;
      return false;
    }
    closure |= own;
  }
  needed = closure;
  return true;
}

void MakeNeedGraph(const Catalogue& catalogue, const AdvanceSet& needed, NeedGraph& graph) {
  graph.Needed = needed;
  for (int i = catalogue.FirstIndex; i <= catalogue.LastIndex; ++i) {
    const AdvanceRecord& record = catalogue.Records[static_cast<std::size_t>(i)];
    for (AdvanceIndex p : {record.Prereq1, record.Prereq2}) {
      if (p >= kCatalogueEntries) continue;
      if (i < p) graph.OpensLower[p] = true;
      graph.Opens[p].Insert(static_cast<AdvanceIndex>(i));
    }
    graph.ByRemainder[static_cast<std::size_t>(i % 3)].Insert(static_cast<AdvanceIndex>(i));
  }
  // The tops: needed advances that no needed advance names as a prerequisite
  // (one that needs it through others names it or something above it).
  graph.Tops = needed;
  for (AdvanceIndex a : needed) {
    graph.Tops.Remove(catalogue.Records[a].Prereq1);
    graph.Tops.Remove(catalogue.Records[a].Prereq2);
  }
  // Needed advances with their needed prerequisites before them.
  AdvanceSet placed;
  for (AdvanceIndex top : graph.Tops) PlaceNeeded(catalogue, top, placed, graph);
  // Below each advance, in that order: its needed prerequisites and theirs.
  for (AdvanceIndex a : graph.Order) {
    for (AdvanceIndex p : {catalogue.Records[a].Prereq1, catalogue.Records[a].Prereq2}) {
      if (!needed.Contains(p)) continue;
      graph.Below[a] |= graph.Below[p];
      graph.Below[a].Insert(p);
    }
  }
  for (AdvanceIndex b : needed) {
    for (AdvanceIndex a : graph.Below[b]) graph.Above[a].Insert(b);
  }
}

void CandidatesAfter(const Catalogue& catalogue, const NeedGraph& graph, const AdvanceSet& before,
                     AdvanceIndex chosen, const AdvanceSet& next, int stepCount,
                     AdvanceSet& offered, AdvanceSet& researchable) {
  // Whether any other advance is researchable depends on neither.
  researchable = before;
  AdvanceSet again = graph.Opens[chosen];
  again.Insert(chosen);
  for (AdvanceIndex a : again) {
    if (IsResearchable(catalogue, next, a)) {
      researchable.Insert(a);
    } else {
      researchable.Remove(a);
    }
  }
  // The step hides the indices with its own remainder by three, but never
  // the first researchable advance.
  const auto hidden = static_cast<std::size_t>((stepCount % 3 + 3) % 3);
  offered = researchable.Without(graph.ByRemainder[hidden]);
  const int lowest = researchable.Lowest();
  if (lowest >= 0) offered.Insert(static_cast<AdvanceIndex>(lowest));
}

}  // namespace bw
