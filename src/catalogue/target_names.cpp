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
void AddOnce(std::vector<AdvanceIndex>& targets, AdvanceIndex advance) {
  const auto at = std::lower_bound(targets.begin(), targets.end(), advance);
  if (at == targets.end() || *at != advance) targets.insert(at, advance);
}

bool IsAdvance(const Catalogue& catalogue, AdvanceIndex index) {
  return index >= catalogue.FirstIndex && index <= catalogue.LastIndex;
}

// Why the single word `text` names no advance.
std::string ProblemOf(const Catalogue& catalogue, std::string_view text, const NameMatch& match) {
  if (match.Found) return NotAnAdvanceText(text);
  return UnresolvedNameMessage(catalogue, text, match);
}

// The runs of one piece: the longest run of words from each word on that
// names one advance.
TargetList RunsOf(const Catalogue& catalogue, std::string_view piece) {
  TargetList list;
  const std::vector<Word> words = WordsOf(piece);
  for (std::size_t first = 0; first < words.size();) {
    std::size_t taken = 0;
    for (std::size_t end = words.size(); end > first && taken == 0; --end) {
      const std::string_view run =
          piece.substr(words[first].Begin, words[end - 1].End - words[first].Begin);
      const NameMatch match = ResolveAdvanceName(catalogue, run);
      if (match.Found && IsAdvance(catalogue, match.Index)) {
        AddOnce(list.Targets, match.Index);
        taken = end - first;
      } else if (end == first + 1) {
        list.Ok = false;
        list.Problem = ProblemOf(catalogue, run, match);
        list.Targets.clear();
        return list;
      }
    }
    first += taken;
  }
  return list;
}

}  // namespace

std::vector<TargetPiece> ReadTargetPieces(const Catalogue& catalogue, std::string_view text) {
  std::vector<TargetPiece> pieces;
  std::size_t pieceBegin = 0;
  while (pieceBegin <= text.size()) {
    std::size_t pieceEnd = text.find(',', pieceBegin);
    if (pieceEnd == std::string_view::npos) pieceEnd = text.size();
    std::string_view piece = text.substr(pieceBegin, pieceEnd - pieceBegin);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    TargetPiece read;
    read.Text = piece;
    if (!piece.empty()) {
      read.Whole = ResolveAdvanceName(catalogue, piece);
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
  }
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

}  // namespace bw
