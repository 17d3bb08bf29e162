/*
 * Sorts the catalogue's advance indices into its three group sets afresh.
 */
#include "game/game_rules.h"

#include <algorithm>
#include <cstddef>

namespace bw {

void BuildGroupSets(Catalogue& catalogue) {
  for (AdvanceSet& group : catalogue.Groups) group.Clear();
  const int last = std::min(static_cast<int>(catalogue.LastIndex), kCatalogueEntries - 1);
  for (int i = catalogue.FirstIndex; i <= last; ++i) {
    // GroupOf gives 1..3 while the array starts at 0: index 7 goes to Groups[0].
    catalogue.Groups[static_cast<std::size_t>(GroupOf(i) - 1)].Insert(static_cast<AdvanceIndex>(i));
  }
}

}  // namespace bw
