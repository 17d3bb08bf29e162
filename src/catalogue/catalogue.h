#pragma once
// The advance catalogue read from the @CIVILIZE section of rules.txt.
#include <array>
#include <cstdint>
#include <string>

#include "catalogue/advance_set.h"

namespace bw {

inline constexpr int kMaxAdvances = 119;       // a 120th advance line is an error
inline constexpr int kCatalogueEntries = 201;  // table size, indices 0..200
inline constexpr std::size_t kNameLength = 20;
inline constexpr std::size_t kAbbrevLength = 3;
inline constexpr AdvanceIndex kNoRepeatable = 255;  // no line has the abbreviation "..."

struct AdvanceRecord {
  std::string Name;
  AdvanceIndex Prereq1 = 0;
  AdvanceIndex Prereq2 = 0;
  std::string Abbrev;
  std::string Prereq1Abbrev;
  std::string Prereq2Abbrev;
};

// Group g (1..3) holds the advances whose index has g as its group (GroupOf in
// game/game_rules.h); stored at [g - 1].
using GroupSets = std::array<AdvanceSet, 3>;

struct Catalogue {
  std::array<AdvanceRecord, kCatalogueEntries> Records;
  AdvanceIndex FirstIndex = 0;
  AdvanceIndex LastIndex = 0;
  AdvanceIndex NilIndex = 0;
  AdvanceIndex NoIndex = 0;
  AdvanceIndex RepeatableIndex = kNoRepeatable;
  GroupSets Groups;  // filled by BuildGroupSets (game/game_rules.h)
};

}  // namespace bw
