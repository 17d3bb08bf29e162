/*
 * Turns a typed goal into the advances to head for and to avoid, and such lists back into text.
 * LookUpTargets has ReadTargetPieces cut the text at commas, RunsOf splits each piece into runs of
 * words, and ResolveGoalName settles a run by weighing advance names against thing names. The
 * first refused piece comes back as the whole answer, with Ok false and its Problem. Lists grow
 * through AddOnce, which depends on their staying sorted. GoalNames and AvoidedNames match the
 * things kept to their advances again, by AllowedBy and EndedBy.
 */
#include "catalogue/target_names.h"

#include <algorithm>

#include "catalogue/advance_names.h"
#include "catalogue/lookups.h"

namespace bw {
namespace {

// Where each word of one comma-separated piece starts and ends.
struct Word {
  std::size_t Begin = 0;
  std::size_t End = 0;
};

// Positions are kept rather than copies, so that RunsOf can cut several words out of the piece
// with the blanks between them as typed. Only a blank parts words, not a tab.
std::vector<Word> WordsOf(std::string_view piece) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < piece.size()) {
    while (i < piece.size() && piece[i] == ' ') ++i;
    if (i == piece.size()) break;
    const std::size_t begin = i;
    while (i < piece.size() && piece[i] != ' ') ++i;
    words.push_back({begin, i});
  }
  return words;
}

// Each once, in the catalogue's order: the order the goal is shown in
// everywhere, whatever order it was typed in.
template <typename T>
void AddOnce(std::vector<T>& list, T value) {
  // The binary search needs a list that is sorted already: 5 put into {3, 9} lands before the 9,
  // and a second 5 finds the first and is dropped.
  const auto at = std::lower_bound(list.begin(), list.end(), value);
  if (at == list.end() || *at != value) list.insert(at, value);
}

// The most candidates a refusal lists, as for advances alone.
constexpr std::size_t kListedCandidates = 8;

// Both ends count. A lookup can also find the entries for nil and no, so a found name still has to
// pass here before it is a target or avoided.
bool IsAdvance(const Catalogue& catalogue, AdvanceIndex index) {
  return index >= catalogue.FirstIndex && index <= catalogue.LastIndex;
}

// Why the single word `text` names no advance.
std::string ProblemOf(const Catalogue& catalogue, std::string_view text,
                      const GoalNameMatch& match) {
  if (match.Found) return NotAnAdvanceText(text);
  return UnresolvedGoalNameMessage(catalogue, text, match);
}

TargetList Refused(std::string problem) {
  TargetList list;
  list.Ok = false;
  list.Problem = std::move(problem);
  return list;
}

// The advance a minus sign before `match` avoids: the advance itself, the
// one that ends a wonder or makes a unit obsolete; `problem` says why a
// building (or a thing nothing ends) avoids none.
AdvanceIndex AvoidedBy(const Catalogue& catalogue, const GoalNameMatch& match,
                       std::string& problem) {
  // For a thing match.Advance is the advance that allows it, not the one to avoid, so EndedBy is
  // read instead. It is returned even when it is no advance: the caller must look at `problem`
  // first.
  if (!match.ByThing) return match.Advance;
  const ThingRecord& thing = catalogue.Things[match.Thing];
  if (!IsAdvance(catalogue, thing.EndedBy)) problem = thing.Name + " is ended by no advance";
  return thing.EndedBy;
}

// The runs of one piece: the longest run of words from each word on that
// names one advance.
TargetList RunsOf(const Catalogue& catalogue, std::string_view piece) {
  TargetList list;
  const std::vector<Word> words = WordsOf(piece);
  for (std::size_t first = 0; first < words.size();) {
    std::size_t taken = 0;
    const bool avoid = piece[words[first].Begin] == '-';
    const std::size_t begin = words[first].Begin + (avoid ? 1 : 0);
    // Longest first: "Theory of Gravity Mon" is tried as four words, then its first three are
    // taken and the outer loop goes on at "Mon". When one word is left it is either taken or
    // refused, so `taken` is at least 1 after this loop and the outer loop cannot stall.
    for (std::size_t end = words.size(); end > first && taken == 0; --end) {
      const std::string_view run = piece.substr(begin, words[end - 1].End - begin);
      // Empty only for a minus that is a word by itself, at its shortest run: "- Bro" is tried as
      // " Bro" before it comes to this.
      if (avoid && run.empty()) return Refused("a minus sign names no advance to avoid");
      const GoalNameMatch match = ResolveGoalName(catalogue, run);
      if (avoid) {
        if (match.Found) {
          std::string problem;
          const AdvanceIndex avoided = AvoidedBy(catalogue, match, problem);
          if (!problem.empty()) return Refused(std::move(problem));
          if (!IsAdvance(catalogue, avoided)) return Refused(NotAnAdvanceText(run));
          list.Avoided.Insert(avoided);
          if (match.ByThing) AddOnce(list.AvoidedThings, match.Thing);
          taken = end - first;
        } else if (end == first + 1) {
          return Refused(ProblemOf(catalogue, run, match));
        }
        continue;
      }
      if (match.Found && match.ByThing) {
        // Asked before IsAdvance, so that a thing without an advance is refused by its own name
        // instead of being cut down to a shorter run.
        std::string problem = ThingTargetProblem(catalogue, match.Thing);
        if (!problem.empty()) return Refused(std::move(problem));
      }
      if (match.Found && IsAdvance(catalogue, match.Advance)) {
        AddOnce(list.Targets, match.Advance);
        if (match.ByThing) AddOnce(list.Things, match.Thing);
        taken = end - first;
      } else if (end == first + 1) {
        return Refused(ProblemOf(catalogue, run, match));
      }
    }
    first += taken;
  }
  return list;
}

}  // namespace

// A whole name on one side beats a beginning on the other; two whole names, or two beginnings,
// take neither. A beginning is taken only if the other side has nothing, not even candidates. When
// there are only advance candidates no branch runs, and match.Advances keeps them as
// ResolveAdvanceName gave them.
GoalNameMatch ResolveGoalName(const Catalogue& catalogue, std::string_view text) {
  GoalNameMatch match;
  match.Advances = ResolveAdvanceName(catalogue, text);
  const ThingMatch thing = ResolveThingName(catalogue, text);
  const NameMatch& advance = match.Advances;
  const bool advanceExact = advance.Found && advance.Exact;
  const auto takeAdvance = [&] {
    match.Found = true;
    match.Advance = advance.Index;
  };
  const auto takeThing = [&] {
    match.Found = true;
    match.ByThing = true;
    match.Thing = thing.Index;
    match.Advance = catalogue.Things[thing.Index].AllowedBy;
  };
  if (advanceExact && !thing.Exact) {
    takeAdvance();
  } else if (thing.Exact && !advanceExact) {
    takeThing();
  } else if (!advanceExact && !thing.Exact && advance.Found && !thing.Found &&
             thing.Candidates.empty()) {
    takeAdvance();
  } else if (!advanceExact && !thing.Exact && thing.Found && !advance.Found &&
             advance.Candidates.empty()) {
    takeThing();
  } else if (advance.Found || thing.Found || !thing.Candidates.empty()) {
    // Both sides name something: neither is taken, both are offered.
    if (advance.Found) match.Advances.Candidates = {advance.Index};
    // `advance` refers to match.Advances, so this has to follow the line that reads advance.Found.
    // One advance and three wonders beginning with the text leave one candidate there and three in
    // ThingCandidates.
    match.Advances.Found = false;
    match.ThingCandidates = thing.Found ? std::vector<ThingIndex>{thing.Index} : thing.Candidates;
  }
  return match;
}

std::string UnresolvedGoalNameMessage(const Catalogue& catalogue, std::string_view text,
                                      const GoalNameMatch& match) {
  if (match.ThingCandidates.empty()) return UnresolvedNameMessage(catalogue, text, match.Advances);
  std::vector<std::string> names;
  for (AdvanceIndex a : match.Advances.Candidates) {
    names.push_back(catalogue.Records[a].Abbrev + " " + catalogue.Records[a].Name);
  }
  for (ThingIndex t : match.ThingCandidates) {
    const ThingRecord& thing = catalogue.Things[t];
    names.push_back(thing.Name + " (" + std::string(ThingKindWord(thing.Kind)) + ")");
  }
  // front() needs a reading to exist. One does if `match` was resolved from this same text, as
  // thing candidates come only from ResolveThingName's loop over these readings.
  std::string message = ReadingsOf(catalogue, text).front() + ": did you mean ";
  // Of 11 names 8 are listed, followed by "or one of 3 more". Advances were added first, so things
  // are the first to be left out.
  const std::size_t listed = std::min(names.size(), kListedCandidates);
  for (std::size_t i = 0; i < listed; ++i) message += (i > 0 ? ", " : "") + names[i];
  if (names.size() > listed) {
    message += " or one of " + std::to_string(names.size() - listed) + " more";
  }
  return message + "?";
}

std::string ThingTargetProblem(const Catalogue& catalogue, ThingIndex thing) {
  const ThingRecord& record = catalogue.Things[thing];
  if (record.AllowedBy == catalogue.NilIndex) return record.Name + " needs no advance";
  if (record.AllowedBy == catalogue.NoIndex) return record.Name + " is allowed by no advance";
  return {};
}

std::vector<TargetPiece> ReadTargetPieces(const Catalogue& catalogue, std::string_view text) {
  std::vector<TargetPiece> pieces;
  std::size_t pieceBegin = 0;
  // With `<=` an empty text, or the end after a last comma, still gives a piece: "Mon," has size
  // 4, its second round starts at 4 and adds an empty piece, and 5 ends the loop.
  while (pieceBegin <= text.size()) {
    std::size_t pieceEnd = text.find(',', pieceBegin);
    if (pieceEnd == std::string_view::npos) pieceEnd = text.size();
    std::string_view piece = text.substr(pieceBegin, pieceEnd - pieceBegin);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    TargetPiece read;
    // A view into the caller's `text`, which must outlive the pieces.
    read.Text = piece;
    if (!piece.empty()) {
      read.Whole = ResolveGoalName(catalogue, piece);
      read.Runs = RunsOf(catalogue, piece);
    }
    pieces.push_back(std::move(read));
    pieceBegin = pieceEnd + 1;
  }
  return pieces;
}

TargetList LookUpTargets(const Catalogue& catalogue, std::string_view text) {
  TargetList list;
  for (const TargetPiece& piece : ReadTargetPieces(catalogue, text)) {
    if (!piece.Runs.Ok) return piece.Runs;
    for (const AdvanceIndex advance : piece.Runs.Targets) AddOnce(list.Targets, advance);
    for (const ThingIndex thing : piece.Runs.Things) AddOnce(list.Things, thing);
    list.Avoided |= piece.Runs.Avoided;
    for (const ThingIndex thing : piece.Runs.AvoidedThings) AddOnce(list.AvoidedThings, thing);
  }
  // Judged over the whole goal, since a piece "-Bro" is fine beside another that names a target.
  if (list.Targets.empty() && !list.Avoided.Empty()) return Refused(std::string(kOnlyAvoided));
  return list;
}

std::string TargetName(const Catalogue& catalogue, AdvanceIndex advance) {
  // Future Technology's "..." would read as a text cut short.
  if (advance == catalogue.RepeatableIndex) return catalogue.Records[advance].Name;
  return AbbreviationOf(catalogue, advance);
}

std::string TargetAbbreviations(const Catalogue& catalogue,
                                const std::vector<AdvanceIndex>& targets,
                                std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (i > 0) text += separator;
    text += TargetName(catalogue, targets[i]);
  }
  return text;
}

namespace {

// For each advance the things of `things` whose `field` is it, by name after
// `prefix`, else the advance's TargetName.
template <typename Advances>
std::vector<std::string> NamesBy(const Catalogue& catalogue, const Advances& advances,
                                 const std::vector<ThingIndex>& things,
                                 AdvanceIndex ThingRecord::*field, std::string_view prefix) {
  std::vector<std::string> names;
  for (AdvanceIndex advance : advances) {
    bool named = false;
    // One advance can give several names, one for each thing matched to it. A thing whose advance
    // is not in `advances` gives none.
    for (ThingIndex t : things) {
      if (t >= catalogue.Things.size() || catalogue.Things[t].*field != advance) continue;
      names.push_back(std::string(prefix) + catalogue.Things[t].Name);
      named = true;
    }
    if (!named) names.push_back(std::string(prefix) + TargetName(catalogue, advance));
  }
  return names;
}

}  // namespace

std::vector<std::string> GoalNames(const Catalogue& catalogue,
                                   const std::vector<AdvanceIndex>& targets,
                                   const std::vector<ThingIndex>& things) {
  return NamesBy(catalogue, targets, things, &ThingRecord::AllowedBy, "");
}

std::vector<std::string> AvoidedNames(const Catalogue& catalogue, const AdvanceSet& avoided,
                                      const std::vector<ThingIndex>& things) {
  return NamesBy(catalogue, avoided, things, &ThingRecord::EndedBy, "-");
}

std::string JoinedNames(const std::vector<std::string>& names, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += separator;
    text += names[i];
  }
  return text;
}

}  // namespace bw
