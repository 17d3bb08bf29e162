#pragma once
// Going between abbreviations and indices, and counts derived from the catalogue.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace bw {

// "a".."z" folded to capitals, every other character as it is.
char FoldToCapital(char c);
bool SameFolded(std::string_view a, std::string_view b);
// True when `text` begins with `start`, folded alike.
bool StartsFolded(std::string_view text, std::string_view start);

// A text given to a lookup, as UTF-8, the catalogue's encoding: the text
// itself when it is UTF-8. Any other text is read in the DOS code page, the
// one keys typed at the terminal come in, and, after a rules file in the
// Windows code page, also in that page, the bytes an earlier copy of the
// program wrote to the save and goal files. The first reading that finds
// something counts.
std::vector<std::string> ReadingsOf(const Catalogue& catalogue, std::string_view text);

// The entry whose abbreviation equals the first three characters of `text`
// (ReadingsOf), "a".."z" folded to capitals; searches FirstIndex..NoIndex,
// lowest first. On failure `index` is left untouched.
bool FindAbbreviation(const Catalogue& catalogue, std::string_view text, AdvanceIndex& index);
const std::string& AbbreviationOf(const Catalogue& catalogue, AdvanceIndex index);
// True when `index` is the lowest member of `set` between FirstIndex and LastIndex.
bool IsFirstMember(const Catalogue& catalogue, AdvanceIndex index, const AdvanceSet& set);
// Advances whose two prerequisites both differ from NoIndex.
int ObtainableCount(const Catalogue& catalogue);

}  // namespace bw
