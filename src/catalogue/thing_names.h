#pragma once
// A building, wonder or unit named by a person: its whole name or the
// beginning of one name, in any case and with or without accents, as
// advances are named (advance_names.h).
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace bw {

struct ThingMatch {
  bool Found = false;
  bool Exact = false;  // the whole name, not a beginning
  ThingIndex Index = 0;
  // When not found: the things whose name begins with the text, in order.
  std::vector<ThingIndex> Candidates;
};

// A name equal to the text first (the lowest index where two are spelt
// alike), then the one thing whose name begins with it.
ThingMatch ResolveThingName(const Catalogue& catalogue, std::string_view text);

// "building", "wonder", "unit".
std::string_view ThingKindWord(ThingKind kind);

// What `advance` allows: the things it allows (AllowedBy), or those it ends
// or makes obsolete (EndedBy), of `kind`, in the catalogue's order.
std::vector<ThingIndex> ThingsAllowedBy(const Catalogue& catalogue, AdvanceIndex advance,
                                        ThingKind kind);
std::vector<ThingIndex> ThingsEndedBy(const Catalogue& catalogue, AdvanceIndex advance,
                                      ThingKind kind);

}  // namespace bw
