#pragma once
// A list of advances named the way a player names them (a goal): each an
// abbreviation, a full name or the start of one name (ResolveAdvanceName),
// or a building, wonder or unit for the advance that allows it
// (ResolveThingName), separated by commas or blanks. Full names keep their blanks, so "Theory of
// Gravity, Mon" and "Theory of Gravity Mon" both name two advances.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/advance_names.h"
#include "catalogue/catalogue.h"
#include "catalogue/thing_names.h"

namespace bw {

struct TargetList {
  bool Ok = true;
  std::vector<AdvanceIndex> Targets;  // each once, in the catalogue's order
  // The buildings, wonders and units named, each once, in the catalogue's
  // order; the advance that allows each is among Targets.
  std::vector<ThingIndex> Things;
  // Named with a leading minus ("-Bro", "-Great Library"): the advances the
  // plan never chooses, a wonder's by the advance that ends it, a unit's by
  // the one that makes it obsolete (those things in AvoidedThings).
  AdvanceSet Avoided;
  std::vector<ThingIndex> AvoidedThings;
  std::string Problem;                // when not Ok: the first text that failed, and why
};

// One name of a goal: an advance, or a thing (building, wonder, unit) and
// the advance that allows it. A text that names an advance and a thing
// alike, whole or by a beginning, is found as neither, both among the
// candidates.
struct GoalNameMatch {
  bool Found = false;
  AdvanceIndex Advance = 0;
  bool ByThing = false;
  ThingIndex Thing = 0;
  NameMatch Advances;  // the advances' side of it (ResolveAdvanceName)
  std::vector<ThingIndex> ThingCandidates;
};
GoalNameMatch ResolveGoalName(const Catalogue& catalogue, std::string_view text);
// UnresolvedNameMessage with the things among the candidates.
std::string UnresolvedGoalNameMessage(const Catalogue& catalogue, std::string_view text,
                                      const GoalNameMatch& match);
// Why a thing found is no target: it needs no advance, or none allows it.
// Empty when the advance that allows it is one.
std::string ThingTargetProblem(const Catalogue& catalogue, ThingIndex thing);

// One comma-separated piece of a list of targets, read the one way every
// list is read (a goal typed or kept, --goal, --plan): as one name, and as
// runs of blank-separated names. What a reader accepts is its own.
struct TargetPiece {
  std::string_view Text;  // blanks around it left out; empty between two commas
  GoalNameMatch Whole;    // the piece as one name (nil and no name their entries)
  TargetList Runs;        // the piece as runs of names, each of an advance
};

// The pieces of `text`, in order; an empty text is one empty piece.
std::vector<TargetPiece> ReadTargetPieces(const Catalogue& catalogue, std::string_view text);

// A goal: every piece's runs of blank-separated words taken as long as they
// name one advance. "nil" and "no" name no advance here (NotAnAdvanceText).
// Empty pieces name nothing; an empty text gives an empty list.
TargetList LookUpTargets(const Catalogue& catalogue, std::string_view text);

// How a goal names an advance: its abbreviation, or for the repeatable
// advance, whose abbreviation "..." reads as a cut, its name.
std::string TargetName(const Catalogue& catalogue, AdvanceIndex advance);
// The TargetName of each of `targets` joined by `separator`.
std::string TargetAbbreviations(const Catalogue& catalogue,
                                const std::vector<AdvanceIndex>& targets,
                                std::string_view separator);

// The goal's names as it was asked for, in the targets' order: for each
// target the things named for it ("Great Library"), else its TargetName.
std::vector<std::string> GoalNames(const Catalogue& catalogue,
                                   const std::vector<AdvanceIndex>& targets,
                                   const std::vector<ThingIndex>& things);
// The avoided advances as asked for: "-Great Library", else "-Bro".
std::vector<std::string> AvoidedNames(const Catalogue& catalogue, const AdvanceSet& avoided,
                                      const std::vector<ThingIndex>& things);
std::string JoinedNames(const std::vector<std::string>& names, std::string_view separator);

// What a refusal says of a goal that names only advances to avoid.
inline constexpr std::string_view kOnlyAvoided = "name an advance to head for, not only ones to avoid";

}  // namespace bw
