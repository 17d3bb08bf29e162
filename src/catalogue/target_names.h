#pragma once
// Advances named the way a player names them: an abbreviation as rules.txt
// writes it, a full name, or the start of one name, in any case. A list of
// them (a goal) is separated by commas or blanks; full names keep their
// blanks, so "Theory of Gravity, Mon" names two advances.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace bw {

enum class TargetMatch {
  Found,      // exactly one advance
  Unknown,    // no abbreviation, name or start of a name
  Ambiguous,  // the start of more than one name
};

struct TargetLookup {
  TargetMatch Match = TargetMatch::Unknown;
  AdvanceIndex Advance = 0;                // for Found
  std::vector<AdvanceIndex> Alternatives;  // for Ambiguous, in catalogue order
};

// One advance: an exact abbreviation (any case) first, then a full name
// (any case, blanks as in the file), then the start of exactly one name.
// Only FirstIndex..LastIndex count: "nil" and "no" name nothing.
TargetLookup LookUpTarget(const Catalogue& catalogue, std::string_view text);

// "E: did you mean E1 Electricity, E2 Electronics, Eco Economics?" or
// "Xyz: no advance has this abbreviation or name".
std::string TargetProblem(const Catalogue& catalogue, std::string_view text,
                          const TargetLookup& lookup);

struct TargetList {
  bool Ok = true;
  std::vector<AdvanceIndex> Targets;  // in the order named, each once
  std::string Problem;                // when not Ok: the first text that failed, and why
};

// A list of advances. Runs of blank-separated words are taken as long as
// they name one advance, so full names with blanks need no commas. An empty
// text gives an empty list.
TargetList LookUpTargets(const Catalogue& catalogue, std::string_view text);

// The abbreviations of `targets` joined by `separator`.
std::string TargetAbbreviations(const Catalogue& catalogue,
                                const std::vector<AdvanceIndex>& targets,
                                std::string_view separator);

}  // namespace bw
