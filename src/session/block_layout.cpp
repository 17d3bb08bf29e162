/*
 * Lays out a step's cells first, because the block's width is worked out from the columns they
 * used.
 */
#include "session/block_layout.h"

namespace bw {

BlockLayout LayOutBlock(const Catalogue& catalogue, bool briefMode, const AdvanceSet& offered,
                        const AdvanceSet& researchable, int number) {
  BlockLayout layout;
  layout.Block = LayOutStepBlock(catalogue, briefMode, offered, researchable);
  layout.Width = StepBlockWidth(layout.Block.ColumnsUsed, briefMode, kCellWidth, number);
  return layout;
}

}  // namespace bw
