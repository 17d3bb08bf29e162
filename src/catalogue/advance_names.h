#pragma once
// An advance named by a person: its exact abbreviation, its full name or an
// unambiguous beginning of its name, each in any case. One resolver for the
// command line, the goal view and the prompt's preview.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace bw {

struct NameMatch {
  bool Found = false;
  bool Exact = false;  // found by its whole abbreviation or name, not a beginning
  AdvanceIndex Index = 0;
  // When not found: the advances whose name or abbreviation begins with the
  // text, lowest index first.
  std::vector<AdvanceIndex> Candidates;
};

// In this order: an abbreviation equal to the whole text ("a".."z" folded,
// FirstIndex..NoIndex, so nil and no name their entries), a name equal to it
// (blanks as in the file), then the one advance whose name begins with it. A
// name's leading "The" may be left out ("Republic", "wheel").
// The lowest index wins where two entries are spelt alike.
NameMatch ResolveAdvanceName(const Catalogue& catalogue, std::string_view text);

// What to tell a person whose text named no advance, without an "Error: "
// prefix: "E: did you mean E1 Electricity, E2 Electronics, Eco Economics?",
// or "no advance has the abbreviation or name X" when nothing comes close.
std::string UnresolvedNameMessage(const Catalogue& catalogue, std::string_view text,
                                  const NameMatch& match);

// What a text that names one of the catalogue's two extra entries ("nil",
// "no") is answered with wherever an advance is asked for.
std::string NotAnAdvanceText(std::string_view text);

}  // namespace bw
