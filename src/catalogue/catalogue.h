#pragma once
// The advance catalogue read from the @CIVILIZE section of rules.txt.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/code_pages.h"
#include "catalogue/advance_set.h"

namespace bw {

inline constexpr int kMaxAdvances = 119;            // a 120th advance line is an error
inline constexpr int kCatalogueEntries = 201;       // table size, indices 0..200
inline constexpr std::size_t kNameLength = 20;      // characters, not bytes
inline constexpr std::size_t kAbbrevLength = 3;     // characters, not bytes
inline constexpr AdvanceIndex kNoRepeatable = 255;  // no line has the abbreviation "..."

// How the text of a rules file is read: guessed from its bytes
// (ReadCatalogue), or as named on the command line.
enum class RulesEncoding : std::uint8_t { Guess, Utf8, Dos437, Windows1252 };

// The names and abbreviations are UTF-8 whatever the file's encoding was.
struct AdvanceRecord {
  std::string Name;
  AdvanceIndex Prereq1 = 0;
  AdvanceIndex Prereq2 = 0;
  std::string Abbrev;
  std::string Prereq1Abbrev;
  std::string Prereq2Abbrev;
};

// What the other sections of rules.txt say an advance allows: a building or
// a wonder (@IMPROVE, the wonders' ends from @ENDWONDER) or a unit (@UNITS).
enum class ThingKind : std::uint8_t { Building, Wonder, Unit };
using ThingIndex = std::uint16_t;  // into Catalogue::Things
inline constexpr std::size_t kThingNameLength = 24;  // characters, not bytes

struct ThingRecord {
  ThingKind Kind = ThingKind::Building;
  std::string Name;  // UTF-8
  // The advance that allows it: an advance, NilIndex (none needed) or
  // NoIndex (never).
  AdvanceIndex AllowedBy = 0;
  // A wonder: the advance that ends it; a unit: the one that makes it
  // obsolete; NilIndex where none does (or the file does not say).
  AdvanceIndex EndedBy = 0;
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
  // The encoding the file was read in (never Guess once read): a save or
  // goal file that an earlier copy of the program wrote holds the file's own
  // bytes, and the lookups read such a text in it.
  RulesEncoding Encoding = RulesEncoding::Dos437;
  GroupSets Groups;  // filled by BuildGroupSets (game/game_rules.h)
  // The buildings, then the wonders, then the units, each in the file's
  // order; empty where the file has no such sections.
  std::vector<ThingRecord> Things;
};

}  // namespace bw
