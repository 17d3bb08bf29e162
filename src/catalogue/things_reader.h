#pragma once
// Reading what the advances allow from the sections after @CIVILIZE:
// @IMPROVE (the buildings, then the wonders), @ENDWONDER (the advance that
// ends each wonder, in the wonders' order) and @UNITS. Tolerantly: a missing
// section, a short one or a line laid out otherwise leaves that knowledge
// out, and nothing here stops a start.
#include <string_view>

#include "catalogue/catalogue.h"

namespace bw {

// The game's @IMPROVE has this many buildings ("Nothing" first, which no
// one builds) before its wonders.
inline constexpr std::size_t kBuildingLines = 39;

// Fills catalogue.Things from `text` (the whole file, in catalogue.Encoding),
// once the advances are read.
void ReadThings(std::string_view text, Catalogue& catalogue);

}  // namespace bw
