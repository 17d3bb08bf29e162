#pragma once
// What an advance needs and what it brings, in words, for the name window
// and the plan window: its prerequisites, the advances it opens, the
// buildings, wonders and units it allows, the units it makes obsolete and
// the wonders it ends.
#include <cstddef>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"

namespace bw {

// One line per kind that the advance has ("Needs: ..." always), each at
// most `width` characters, a long list going on in lines of its own two
// columns in.
std::vector<std::string> AdvanceFactLines(const Catalogue& catalogue, AdvanceIndex advance,
                                          std::size_t width);

// The plan window's section on the advance under the cursor: a blank line,
// "Under the cursor: Monarchy (Mon)", then its AdvanceFactLines.
std::vector<std::string> AdvanceReport(const Catalogue& catalogue, AdvanceIndex advance);

}  // namespace bw
