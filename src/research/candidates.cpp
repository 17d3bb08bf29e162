/*
 * Walks the catalogue in ascending index order, collecting as researchable each advance whose two
 * prerequisites are met, and as offered those of them outside the group hidden at this step.
 * Because the first one found is exempt from hiding, offered is empty only when researchable is.
 */
#include "research/candidates.h"

namespace bw {

int StepGroup(int n) {
  const int r = (n % 3 + 3) % 3;  // C++ division truncates, so n % 3 has the sign of n
  return r == 0 ? 3 : r;
}

namespace {

// Groups run from 1 to 3, so group 3 holds the multiples of 3; index 7 with group 1 gives 9 % 3 =
// 0, a match.
bool InGroup(int index, int group) { return (index + 3 - group) % 3 == 0; }

bool PrerequisiteMet(const Catalogue& catalogue, const AdvanceSet& known, AdvanceIndex prereq) {
  return prereq == catalogue.NilIndex || known.Contains(prereq);
}

}  // namespace

void ComputeCandidatesFor(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                          AdvanceSet& offered, AdvanceSet& researchable) {
  offered.Clear();
  researchable.Clear();
  const int hidden = StepGroup(stepCount);
  for (int i = catalogue.FirstIndex; i <= catalogue.LastIndex; ++i) {
    const auto index = static_cast<AdvanceIndex>(i);
    const AdvanceRecord& record = catalogue.Records[index];
    if (known.Contains(index) && index != catalogue.RepeatableIndex) continue;
    if (!PrerequisiteMet(catalogue, known, record.Prereq1)) continue;
    if (!PrerequisiteMet(catalogue, known, record.Prereq2)) continue;
    // The first researchable advance is never hidden, whatever its group.
    const bool isHidden = InGroup(i, hidden) && !researchable.Empty();
    // Inserted only after isHidden is worked out, since the exemption depends on the set still
    // being empty.
    researchable.Insert(index);
    if (!isHidden) offered.Insert(index);
  }
}

void ComputeCandidates(const Catalogue& catalogue, const ResearchHistory& history,
                       AdvanceSet& offered, AdvanceSet& researchable) {
  ComputeCandidatesFor(catalogue, history.Known, history.StepCount, offered, researchable);
}

}  // namespace bw
