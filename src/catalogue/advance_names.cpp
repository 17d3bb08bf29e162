/*
 * Finds the advance that a typed text means, and words the refusal when there is none.
 * ResolveAdvanceName tries the possible readings of the text in order, and ResolveReading takes
 * each through three passes: a whole abbreviation, a whole name, then beginnings. An earlier pass
 * wins over a later one. NameTest does the comparing of names, and the candidates left by a failed
 * search feed UnresolvedNameMessage.
 */
#include "catalogue/advance_names.h"

#include <algorithm>

#include "catalogue/lookups.h"
#include "catalogue/name_folding.h"

namespace bw {
namespace {

// The most candidates a refusal lists; the rest are counted.
constexpr std::size_t kListedCandidates = 8;

// Capped so that a loop up to it stays inside Records.
int LastAdvance(const Catalogue& catalogue) {
  return std::min(static_cast<int>(catalogue.LastIndex), kCatalogueEntries - 1);
}

// The name as players say it: without a leading "The" ("Republic" for "The
// Republic"); empty for a name that has none.
std::string_view WithoutThe(std::string_view name) {
  // The blank belongs to the prefix: a name like "Theology" keeps its first letters.
  constexpr std::string_view kThe = "THE ";
  if (!StartsFolded(name, kThe)) return {};
  name.remove_prefix(kThe.size());
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A name set against the text typed, both folded (name_folding.h); where
// both are ASCII, folding is "a".."z" to capitals, done in place.
class NameTest {
public:
  // Keeps a view of the text, which must outlive the object. Take comes before NamedBy or BegunBy,
  // which judge the name taken last.
  explicit NameTest(std::string_view text) : text_(text), ascii_(IsAscii(text)) {
    if (!ascii_) AppendFolded(key_, text);
  }
  // Longer than any name's folded form: no name is, or begins with, it.
  bool MayName() const {
    return (ascii_ ? text_.size() : key_.size()) <= FoldedLengthBound(kNameLength);
  }
  void Take(std::string_view name) {
    name_ = name;
    spoken_ = WithoutThe(name);
    folded_ = !ascii_ || !IsAscii(name);
    if (!folded_) return;
    // The key of an ASCII text is built at the first name that is not ASCII, then kept for later
    // names; the two name keys are made anew each time.
    if (key_.empty()) AppendFolded(key_, text_);
    whole_.clear();
    AppendFolded(whole_, name);
    spokenKey_.clear();
    AppendFolded(spokenKey_, spoken_);
  }
  bool NamedBy() const {
    if (!folded_)
      return SameFolded(text_, name_) || (!spoken_.empty() && SameFolded(text_, spoken_));
    return key_ == whole_ || (!spokenKey_.empty() && key_ == spokenKey_);
  }
  bool BegunBy() const {
    if (!folded_) {
      return StartsFolded(name_, text_) || (!spoken_.empty() && StartsFolded(spoken_, text_));
    }
    return whole_.starts_with(key_) || (!spokenKey_.empty() && spokenKey_.starts_with(key_));
  }

private:
  std::string_view text_;
  bool ascii_;
  std::u32string key_;
  std::string_view name_;
  std::string_view spoken_;
  bool folded_ = false;
  std::u32string whole_;
  std::u32string spokenKey_;
};

// ResolveAdvanceName for one reading of the text (UTF-8).
NameMatch ResolveReading(const Catalogue& catalogue, std::string_view text) {
  NameMatch match;
  // An empty text would otherwise count as the beginning of every name.
  if (text.empty()) return match;
  // Abbreviations are matched up to NoIndex here, while the name passes below stop at LastIndex.
  const int lastEntry = std::min(static_cast<int>(catalogue.NoIndex), kCatalogueEntries - 1);
  for (int i = catalogue.FirstIndex; i <= lastEntry; ++i) {
    if (SameFolded(text, catalogue.Records[static_cast<std::size_t>(i)].Abbrev)) {
      match.Found = true;
      match.Exact = true;
      match.Index = static_cast<AdvanceIndex>(i);
      return match;
    }
  }
  NameTest name(text);
  // A text too long for a name skips the name tests, but the last pass still holds it against the
  // abbreviations.
  const bool mayName = name.MayName();
  const int last = LastAdvance(catalogue);
  for (int i = catalogue.FirstIndex; i <= last && mayName; ++i) {
    name.Take(catalogue.Records[static_cast<std::size_t>(i)].Name);
    if (name.NamedBy()) {
      match.Found = true;
      match.Exact = true;
      match.Index = static_cast<AdvanceIndex>(i);
      return match;
    }
  }
  int nameStarts = 0;
  for (int i = catalogue.FirstIndex; i <= last; ++i) {
    const AdvanceRecord& record = catalogue.Records[static_cast<std::size_t>(i)];
    bool byName = false;
    if (mayName) {
      name.Take(record.Name);
      byName = name.BegunBy();
    }
    if (byName) {
      ++nameStarts;
      match.Index = static_cast<AdvanceIndex>(i);
    }
    // One test for both, so an advance whose name and abbreviation both begin with the text is
    // listed once.
    if (byName || StartsFolded(record.Abbrev, text)) {
      match.Candidates.push_back(static_cast<AdvanceIndex>(i));
    }
  }
  // A single name begun by the text decides, even when abbreviations of other advances begin with
  // it too; Exact stays false. A lone abbreviation begun by it does not decide and remains a
  // candidate.
  if (nameStarts == 1) {
    match.Found = true;
    match.Candidates.clear();
    return match;
  }
  // The last pass may have left the index of one of several names here.
  match.Index = 0;
  return match;
}

}  // namespace

NameMatch ResolveAdvanceName(const Catalogue& catalogue, std::string_view text) {
  const std::vector<std::string> readings = ReadingsOf(catalogue, text);
  NameMatch first;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    NameMatch match = ResolveReading(catalogue, readings[i]);
    if (match.Found) return match;
    // The first reading's candidates are kept because UnresolvedNameMessage quotes the first
    // reading as well.
    if (i == 0) first = std::move(match);
  }
  return first;
}

// Meant for a match that was not found: a found one carries no candidates and would be worded as
// an unknown name.
std::string UnresolvedNameMessage(const Catalogue& catalogue, std::string_view text,
                                  const NameMatch& match) {
  if (match.Candidates.empty()) {
    return "no advance has the abbreviation or name " + ReadingsOf(catalogue, text).front();
  }
  std::string message = ReadingsOf(catalogue, text).front() + ": did you mean ";
  const std::size_t listed = std::min(match.Candidates.size(), kListedCandidates);
  for (std::size_t i = 0; i < listed; ++i) {
    const AdvanceRecord& record = catalogue.Records[match.Candidates[i]];
    if (i > 0) message += ", ";
    message += record.Abbrev + " " + record.Name;
  }
  // With 11 candidates, 8 are listed and the line ends in "or one of 3 more?".
  if (match.Candidates.size() > listed) {
    message += " or one of " + std::to_string(match.Candidates.size() - listed) + " more";
  }
  return message + "?";
}

std::string NotAnAdvanceText(std::string_view text) {
  // Short enough for the abbreviation prompt's answer line.
  return std::string(text) + " is no advance";
}

}  // namespace bw
