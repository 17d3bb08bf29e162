#pragma once
// The game's research rule in one place. An advance is researchable when
// both its prerequisites are met and it is not known yet (the repeatable
// advance stays researchable once known). A step hides one of three groups of
// indices, yet the lowest researchable advance is offered whatever its group.
// Everything that offers, plans or draws by group calls these.
#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"

namespace bw {

// The group of an index, and the group a step count hides: the remainder by
// three with 0 read as 3 (n = 0 gives 3, n = -1 gives 2). C++ division
// truncates, so n % 3 has the sign of n.
constexpr int GroupOf(int n) {
  const int r = (n % 3 + 3) % 3;
  return r == 0 ? 3 : r;
}

// True when step `stepCount` hides the group of `advance`; the caller still
// offers it when it is the lowest researchable advance.
constexpr bool InHiddenGroup(int advance, int stepCount) {
  return (advance - stepCount) % 3 == 0;  // the same group: the same remainder by three
}

// A prerequisite entry is met by the nil entry or by a known advance.
inline bool PrerequisiteMet(const Catalogue& catalogue, const AdvanceSet& known,
                            AdvanceIndex prereq) {
  return prereq == catalogue.NilIndex || known.Contains(prereq);
}

inline bool PrerequisitesMet(const Catalogue& catalogue, const AdvanceSet& known,
                             AdvanceIndex advance) {
  const AdvanceRecord& record = catalogue.Records[advance];
  return PrerequisiteMet(catalogue, known, record.Prereq1) &&
         PrerequisiteMet(catalogue, known, record.Prereq2);
}

// Fills the catalogue's three groups from FirstIndex to LastIndex; the nil
// and no entries belong to none.
void BuildGroupSets(Catalogue& catalogue);

inline bool IsResearchable(const Catalogue& catalogue, const AdvanceSet& known,
                           AdvanceIndex advance) {
  if (known.Contains(advance) && advance != catalogue.RepeatableIndex) return false;
  return PrerequisitesMet(catalogue, known, advance);
}

}  // namespace bw
