/*
 * Goes through the catalogue once in index order, collecting the researchable advances and, as a
 * subset of them, those on offer at the step.
 */
#include "game/candidates.h"

#include "game/game_rules.h"

namespace bw {

void ComputeCandidatesFor(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                          AdvanceSet& offered, AdvanceSet& researchable) {
  offered.Clear();
  researchable.Clear();
  for (int i = catalogue.FirstIndex; i <= catalogue.LastIndex; ++i) {
    const auto index = static_cast<AdvanceIndex>(i);
    if (!IsResearchable(catalogue, known, index)) continue;
    // The first researchable advance is never hidden, whatever its group.
    const bool isHidden = InHiddenGroup(index, stepCount) && !researchable.Empty();
    // Must come after the test above: inserted earlier, the set would never be empty there and the
    // lowest researchable advance could be hidden.
    researchable.Insert(index);
    if (!isHidden) offered.Insert(index);
  }
}

void ComputeCandidates(const Catalogue& catalogue, const ResearchHistory& history,
                       AdvanceSet& offered, AdvanceSet& researchable) {
  ComputeCandidatesFor(catalogue, history.Known(), history.StepCount(), offered, researchable);
}

}  // namespace bw
