#pragma once
// What a target needs: the advances still to acquire, and how they depend on
// one another within that set (planner.cpp, steps 1 and 2).
#include <array>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "planner/planner.h"

namespace bw {

// The advances still to acquire for `targets`: the targets not known and,
// followed down through unknown advances, every prerequisite that is not
// known. False when a needed advance can never become researchable;
// `outcome`, `blocker` and `blockedTarget` then say why (NeedsNo or
// PrerequisiteLoop) and for which target, the lowest such one.
bool NeededAdvances(const Catalogue& catalogue, const AdvanceSet& known, const AdvanceSet& targets,
                    AdvanceSet& needed, PlanOutcome& outcome, AdvanceIndex& blocker,
                    AdvanceIndex& blockedTarget);

// Every advance that could ever become researchable from `known` and is not
// known: a plan takes at most that many steps.
AdvanceSet EverObtainable(const Catalogue& catalogue, const AdvanceSet& known);

// The needed set as a partial order, fixed for one search.
struct NeedGraph {
  AdvanceSet Needed;
  AdvanceSet Tops;  // the needed advances no other needed advance needs: targets all
  // For each needed advance: the needed advances below it (its prerequisite
  // closure within the needed set) and above it (those that need it).
  std::array<AdvanceSet, kCatalogueEntries> Below{};
  std::array<AdvanceSet, kCatalogueEntries> Above{};
  // The needed advances that name it as a prerequisite.
  std::array<std::vector<AdvanceIndex>, kCatalogueEntries> Children{};
  std::vector<AdvanceIndex> Order;  // the needed advances, prerequisites first
  // Of every advance: whether some advance of a lower index names it as a
  // prerequisite (a walk upwards through the indices can miss what it opens).
  std::array<bool, kCatalogueEntries> OpensLower{};
  // Of every advance: the advances that name it as a prerequisite.
  std::array<AdvanceSet, kCatalogueEntries> Opens{};
  // The advances whose index leaves remainder r by three, at [r]: the group a
  // step hides (game/game_rules.h).
  std::array<AdvanceSet, 3> ByRemainder{};
};

void MakeNeedGraph(const Catalogue& catalogue, const AdvanceSet& needed, NeedGraph& graph);

// The candidates (game/candidates.h) of `next`, the known set one choice
// after one whose researchable set was `before`, at `stepCount`: the same as
// from the whole catalogue, but only the choice and what it opens are looked
// at again. The search takes a choice at every state it looks at.
void CandidatesAfter(const Catalogue& catalogue, const NeedGraph& graph, const AdvanceSet& before,
                     AdvanceIndex chosen, const AdvanceSet& next, int stepCount,
                     AdvanceSet& offered, AdvanceSet& researchable);

}  // namespace bw
