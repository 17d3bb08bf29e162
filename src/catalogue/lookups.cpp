#include "catalogue/lookups.h"

#include <algorithm>

namespace bw {

namespace {

// Only "a".."z" fold; accented letters and the signs next to the letters
// ("`", "{", "|", ...) stay as they are.
char FoldToCapital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldToCapital(a[i]) != FoldToCapital(b[i])) return false;
  }
  return true;
}

// The highest table index a loop may touch, whatever the bounds hold.
int ClampToTable(int index) { return std::min(index, kCatalogueEntries - 1); }

}  // namespace

bool FindAbbreviation(const Catalogue& catalogue, std::string_view text, AdvanceIndex& index) {
  const std::string_view key = text.substr(0, std::min(text.size(), kAbbrevLength));
  const int last = ClampToTable(catalogue.NoIndex);
  for (int i = catalogue.FirstIndex; i <= last; ++i) {
    if (SameFolded(key, catalogue.Records[static_cast<std::size_t>(i)].Abbrev)) {
      index = static_cast<AdvanceIndex>(i);
      return true;
    }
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
