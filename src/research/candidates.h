#pragma once
// The game's research rule: which advances are researchable and which of them
// the game offers at a given step.
#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "research/research_history.h"

namespace bw {

// The group hidden at step count n: 1, 2 or 3 (n = 0 gives 3, n = -1 gives 2).
int StepGroup(int n);

// Offered and researchable sets for a known set at a step count.
void ComputeCandidatesFor(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                          AdvanceSet& offered, AdvanceSet& researchable);
void ComputeCandidates(const Catalogue& catalogue, const ResearchHistory& history,
                       AdvanceSet& offered, AdvanceSet& researchable);

}  // namespace bw
