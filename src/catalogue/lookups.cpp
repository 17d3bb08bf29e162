#include "catalogue/lookups.h"

#include <algorithm>

#include "base/code_pages.h"
#include "base/utf8.h"

namespace bw {

namespace {

// The highest table index a loop may touch, whatever the bounds hold.
int ClampToTable(int index) { return std::min(index, kCatalogueEntries - 1); }

bool FindAbbreviationRead(const Catalogue& catalogue, std::string_view reading,
                          AdvanceIndex& index) {
  const int last = ClampToTable(catalogue.NoIndex);
  const std::string_view key = FirstCharacters(reading, kAbbrevLength);
  for (int i = catalogue.FirstIndex; i <= last; ++i) {
    if (SameFolded(key, catalogue.Records[static_cast<std::size_t>(i)].Abbrev)) {
      index = static_cast<AdvanceIndex>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

// Only "a".."z" fold; accented letters and the signs next to the letters
// ("`", "{", "|", ...) stay as they are.
char FoldToCapital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsFolded(a, b);
}

bool StartsFolded(std::string_view text, std::string_view start) {
  if (start.size() > text.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (FoldToCapital(text[i]) != FoldToCapital(start[i])) return false;
  }
  return true;
}

std::vector<std::string> ReadingsOf(const Catalogue& catalogue, std::string_view text) {
  if (IsUtf8(text)) return {std::string(text)};
  std::vector<std::string> readings = {Utf8FromCodePage(CodePage::Dos437, text)};
  if (catalogue.Encoding == RulesEncoding::Windows1252) {
    readings.push_back(Utf8FromCodePage(CodePage::Windows1252, text));
  }
  return readings;
}

bool FindAbbreviation(const Catalogue& catalogue, std::string_view text, AdvanceIndex& index) {
  // UTF-8, as nearly every text is, has one reading: itself, with no copy.
  if (IsUtf8(text)) return FindAbbreviationRead(catalogue, text, index);
  for (const std::string& reading : ReadingsOf(catalogue, text)) {
    if (FindAbbreviationRead(catalogue, reading, index)) return true;
  }
  return false;
}

const std::string& AbbreviationOf(const Catalogue& catalogue, AdvanceIndex index) {
  // Callers pass FirstIndex..NoIndex; an index past the table reads as empty
  // rather than outside the array.
  static const std::string kNone;
  if (index >= kCatalogueEntries) return kNone;
  return catalogue.Records[index].Abbrev;
}

bool IsFirstMember(const Catalogue& catalogue, AdvanceIndex index, const AdvanceSet& set) {
  for (AdvanceIndex a : set) {
    if (a >= catalogue.FirstIndex && a <= catalogue.LastIndex) return a == index;
  }
  return false;
}

int ObtainableCount(const Catalogue& catalogue) {
  int count = 0;
  const int last = ClampToTable(catalogue.LastIndex);
  for (int i = catalogue.FirstIndex; i <= last; ++i) {
    const AdvanceRecord& record = catalogue.Records[static_cast<std::size_t>(i)];
    if (record.Prereq1 != catalogue.NoIndex && record.Prereq2 != catalogue.NoIndex) ++count;
  }
  return count;
}

}  // namespace bw
