#include "catalogue/advance_names.h"

#include <algorithm>

#include "catalogue/lookups.h"
#include "catalogue/name_folding.h"

namespace bw {
namespace {

// The most candidates a refusal lists; the rest are counted.
constexpr std::size_t kListedCandidates = 8;

int LastAdvance(const Catalogue& catalogue) {
  return std::min(static_cast<int>(catalogue.LastIndex), kCatalogueEntries - 1);
}

// The name as players say it: without a leading "The" ("Republic" for "The
// Republic"); empty for a name that has none.
std::string_view WithoutThe(std::string_view name) {
  constexpr std::string_view kThe = "THE ";
  if (!StartsFolded(name, kThe)) return {};
  name.remove_prefix(kThe.size());
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

// A name's folded forms, whole and as spoken, in buffers kept from one name
// to the next.
struct NameKeys {
  void Take(std::string_view name) {
    Whole.clear();
    AppendFolded(Whole, name);
    const std::string_view spoken = WithoutThe(name);
    Spoken.clear();
    AppendFolded(Spoken, spoken);
  }
  bool NamedBy(std::u32string_view text) const {
    return text == Whole || (!Spoken.empty() && text == Spoken);
  }
  bool BegunBy(std::u32string_view text) const {
    return Whole.starts_with(text) || (!Spoken.empty() && Spoken.starts_with(text));
  }
  std::u32string Whole;
  std::u32string Spoken;
};

// ResolveAdvanceName for one reading of the text (UTF-8).
NameMatch ResolveReading(const Catalogue& catalogue, std::string_view text) {
  NameMatch match;
  if (text.empty()) return match;
  const int lastEntry = std::min(static_cast<int>(catalogue.NoIndex), kCatalogueEntries - 1);
  for (int i = catalogue.FirstIndex; i <= lastEntry; ++i) {
    if (SameFolded(text, catalogue.Records[static_cast<std::size_t>(i)].Abbrev)) {
      match.Found = true;
      match.Index = static_cast<AdvanceIndex>(i);
      return match;
    }
  }
  const std::u32string key = Folded(text);
  // Longer than any name's folded form: no name is, or begins with, it.
  const bool nameLength = key.size() <= FoldedLengthBound(kNameLength);
  const int last = LastAdvance(catalogue);
  NameKeys name;
  for (int i = catalogue.FirstIndex; i <= last && nameLength; ++i) {
    name.Take(catalogue.Records[static_cast<std::size_t>(i)].Name);
    if (name.NamedBy(key)) {
      match.Found = true;
      match.Index = static_cast<AdvanceIndex>(i);
      return match;
    }
  }
  int nameStarts = 0;
  for (int i = catalogue.FirstIndex; i <= last; ++i) {
    const AdvanceRecord& record = catalogue.Records[static_cast<std::size_t>(i)];
    bool byName = false;
    if (nameLength) {
      name.Take(record.Name);
      byName = name.BegunBy(key);
    }
    if (byName) {
      ++nameStarts;
      match.Index = static_cast<AdvanceIndex>(i);
    }
    if (byName || StartsFolded(record.Abbrev, text)) {
      match.Candidates.push_back(static_cast<AdvanceIndex>(i));
    }
  }
  if (nameStarts == 1) {
    match.Found = true;
    match.Candidates.clear();
    return match;
  }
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
    if (i == 0) first = std::move(match);
  }
  return first;
}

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
