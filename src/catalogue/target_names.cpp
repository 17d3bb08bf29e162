#include "catalogue/target_names.h"

#include <algorithm>

#include "catalogue/lookups.h"

namespace bw {
namespace {

// As the abbreviation lookup folds: "a".."z" only.
char Folded(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsFolded(std::string_view text, std::string_view start) {
  if (start.size() > text.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (Folded(text[i]) != Folded(start[i])) return false;
  }
  return true;
}

bool SameFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsFolded(a, b);
}

// A name as the file has it, without the blanks around it.
std::string_view NameOf(const Catalogue& catalogue, int index) {
  std::string_view name = catalogue.Records[static_cast<std::size_t>(index)].Name;
  while (!name.empty() && static_cast<unsigned char>(name.front()) <= ' ') name.remove_prefix(1);
  while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ') name.remove_suffix(1);
  return name;
}

int LastAdvance(const Catalogue& catalogue) {
  return std::min<int>(catalogue.LastIndex, kCatalogueEntries - 1);
}

// The words of one comma-separated piece: where each starts and ends.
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

void AddOnce(std::vector<AdvanceIndex>& targets, AdvanceIndex advance) {
  if (std::find(targets.begin(), targets.end(), advance) == targets.end())
    targets.push_back(advance);
}

}  // namespace

TargetLookup LookUpTarget(const Catalogue& catalogue, std::string_view text) {
  TargetLookup lookup;
  if (text.empty()) return lookup;
  const int last = LastAdvance(catalogue);
  for (int i = catalogue.FirstIndex; i <= last; ++i) {
    if (SameFolded(catalogue.Records[static_cast<std::size_t>(i)].Abbrev, text)) {
      lookup.Match = TargetMatch::Found;
      lookup.Advance = static_cast<AdvanceIndex>(i);
      return lookup;
    }
  }
  std::vector<AdvanceIndex> starting;
  for (int i = catalogue.FirstIndex; i <= last; ++i) {
    const std::string_view name = NameOf(catalogue, i);
    if (SameFolded(name, text)) {
      lookup.Match = TargetMatch::Found;
      lookup.Advance = static_cast<AdvanceIndex>(i);
      return lookup;
    }
    if (StartsFolded(name, text)) starting.push_back(static_cast<AdvanceIndex>(i));
  }
  if (starting.size() == 1) {
    lookup.Match = TargetMatch::Found;
    lookup.Advance = starting.front();
  } else if (starting.size() > 1) {
    lookup.Match = TargetMatch::Ambiguous;
    lookup.Alternatives = std::move(starting);
  }
  return lookup;
}

std::string TargetProblem(const Catalogue& catalogue, std::string_view text,
                          const TargetLookup& lookup) {
  std::string problem(text);
  if (lookup.Match != TargetMatch::Ambiguous) {
    return problem + ": no advance has this abbreviation or name";
  }
  // Listed by abbreviation, the way the player will type the choice.
  std::vector<AdvanceIndex> alternatives = lookup.Alternatives;
  std::stable_sort(alternatives.begin(), alternatives.end(), [&](AdvanceIndex a, AdvanceIndex b) {
    return AbbreviationOf(catalogue, a) < AbbreviationOf(catalogue, b);
  });
  problem += ": did you mean ";
  for (std::size_t i = 0; i < alternatives.size(); ++i) {
    if (i > 0) problem += ", ";
    problem += AbbreviationOf(catalogue, alternatives[i]);
    problem += ' ';
    problem += NameOf(catalogue, alternatives[i]);
  }
  problem += '?';
  return problem;
}

TargetList LookUpTargets(const Catalogue& catalogue, std::string_view text) {
  TargetList list;
  std::size_t pieceBegin = 0;
  while (pieceBegin <= text.size()) {
    std::size_t pieceEnd = text.find(',', pieceBegin);
    if (pieceEnd == std::string_view::npos) pieceEnd = text.size();
    const std::string_view piece = text.substr(pieceBegin, pieceEnd - pieceBegin);
    const std::vector<Word> words = WordsOf(piece);
    // The longest run of words from `first` that names one advance.
    for (std::size_t first = 0; first < words.size();) {
      std::size_t taken = 0;
      for (std::size_t end = words.size(); end > first && taken == 0; --end) {
        const std::string_view run =
            piece.substr(words[first].Begin, words[end - 1].End - words[first].Begin);
        const TargetLookup lookup = LookUpTarget(catalogue, run);
        if (lookup.Match == TargetMatch::Found) {
          AddOnce(list.Targets, lookup.Advance);
          taken = end - first;
        } else if (end == first + 1) {
          list.Ok = false;
          list.Problem = TargetProblem(catalogue, run, lookup);
          list.Targets.clear();
          return list;
        }
      }
      first += taken;
    }
    pieceBegin = pieceEnd + 1;
  }
  return list;
}

std::string TargetAbbreviations(const Catalogue& catalogue,
                                const std::vector<AdvanceIndex>& targets,
                                std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (i > 0) text += separator;
    text += AbbreviationOf(catalogue, targets[i]);
  }
  return text;
}

}  // namespace bw
