#pragma once
// Which advances are researchable and which of them the game offers at a
// given step (the rule itself is in game_rules.h).
#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "game/research_history.h"

namespace bw {

// Offered and researchable sets for a known set at a step count.
void ComputeCandidatesFor(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                          AdvanceSet& offered, AdvanceSet& researchable);
void ComputeCandidates(const Catalogue& catalogue, const ResearchHistory& history,
                       AdvanceSet& offered, AdvanceSet& researchable);

}  // namespace bw
