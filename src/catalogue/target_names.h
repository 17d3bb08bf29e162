#pragma once
// A list of advances named the way a player names them (a goal): each an
// abbreviation, a full name or the start of one name (ResolveAdvanceName),
// separated by commas or blanks. Full names keep their blanks, so "Theory of
// Gravity, Mon" and "Theory of Gravity Mon" both name two advances.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/advance_names.h"
#include "catalogue/catalogue.h"

namespace bw {

struct TargetList {
  bool Ok = true;
  std::vector<AdvanceIndex> Targets;  // each once, in the catalogue's order
  std::string Problem;                // when not Ok: the first text that failed, and why
};

// One comma-separated piece of a list of targets, read the one way every
// list is read (a goal typed or kept, --goal, --plan): as one name, and as
// runs of blank-separated names. What a reader accepts is its own.
struct TargetPiece {
  std::string_view Text;  // blanks around it left out; empty between two commas
  NameMatch Whole;        // the piece as one name (nil and no name their entries)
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

}  // namespace bw
