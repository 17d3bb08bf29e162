#pragma once
// Pieces for catalogues and sets built by hand in the tests, so they need no
// rules file.
#include <initializer_list>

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

}  // namespace bw::test
