#pragma once
// Catalogues and sets built by hand, so the tests of the layers above the
// rules reader do not depend on it.
#include <initializer_list>
#include <string>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"

namespace bw::test {

// The advances are 0..count-1 (their records are the caller's); the nil and
// the no entry follow them.
inline void PlaceNilAndNo(Catalogue& catalogue, int count) {
  catalogue.FirstIndex = 0;
  catalogue.LastIndex = static_cast<AdvanceIndex>(count - 1);
  catalogue.NilIndex = static_cast<AdvanceIndex>(count);
  catalogue.NoIndex = static_cast<AdvanceIndex>(count + 1);
  catalogue.Records[catalogue.NilIndex].Abbrev = "nil";
  catalogue.Records[catalogue.NoIndex].Abbrev = "no";
}

inline AdvanceSet SetOf(std::initializer_list<int> members) {
  AdvanceSet set;
  for (const int m : members) set.Insert(static_cast<AdvanceIndex>(m));
  return set;
}

struct HandAdvance {
  std::string Abbrev;
  int Prereq1 = -1;  // -1: none (the nil entry)
  int Prereq2 = -1;
};

inline constexpr int kNeedsNo = -2;  // the prerequisite is the "no" entry

// Advances 0..n-1 in the order given, then the nil and the no entry.
inline Catalogue MakeCatalogue(const std::vector<HandAdvance>& advances) {
  Catalogue catalogue;
  const auto count = static_cast<int>(advances.size());
  PlaceNilAndNo(catalogue, count);
  auto resolve = [&](int prereq) {
    if (prereq == -1) return catalogue.NilIndex;
    if (prereq == kNeedsNo) return catalogue.NoIndex;
    return static_cast<AdvanceIndex>(prereq);
  };
  for (int i = 0; i < count; ++i) {
    AdvanceRecord& record = catalogue.Records[static_cast<std::size_t>(i)];
    const HandAdvance& advance = advances[static_cast<std::size_t>(i)];
    record.Name = advance.Abbrev + " name";
    record.Abbrev = advance.Abbrev;
    record.Prereq1 = resolve(advance.Prereq1);
    record.Prereq2 = resolve(advance.Prereq2);
    if (advance.Abbrev == "...") catalogue.RepeatableIndex = static_cast<AdvanceIndex>(i);
  }
  return catalogue;
}

inline std::vector<int> MembersOf(const AdvanceSet& set) {
  std::vector<int> members;
  for (AdvanceIndex a : set) members.push_back(a);
  return members;
}

}  // namespace bw::test
