#pragma once
// Going between abbreviations and indices, and counts derived from the catalogue.
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"

namespace bw {

// "a".."z" folded to capitals, every other character as it is.
char FoldToCapital(char c);
bool SameFolded(std::string_view a, std::string_view b);
// True when `text` begins with `start`, folded alike.
bool StartsFolded(std::string_view text, std::string_view start);

// The entry whose abbreviation equals the first three characters of `text`,
// "a".."z" folded to capitals; searches FirstIndex..NoIndex, lowest first.
// On failure `index` is left untouched.
bool FindAbbreviation(const Catalogue& catalogue, std::string_view text, AdvanceIndex& index);
const std::string& AbbreviationOf(const Catalogue& catalogue, AdvanceIndex index);
// True when `index` is the lowest member of `set` between FirstIndex and LastIndex.
bool IsFirstMember(const Catalogue& catalogue, AdvanceIndex index, const AdvanceSet& set);
// Advances whose two prerequisites both differ from NoIndex.
int ObtainableCount(const Catalogue& catalogue);

}  // namespace bw
