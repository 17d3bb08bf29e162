#pragma once
// How the session lays a step's block out for the strip: its cells, from the
// game's rule, and its width in the strip's columns. Laid out once, when the
// block joins the strip or the step is shown; the widgets draw what they are
// given.
#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "game/step_block.h"

namespace bw {

inline constexpr int kCellWidth = 4;           // strip columns of one block or list column
inline constexpr int kStripShownColumns = 80;  // the strip's columns in view: the most a block is wide

struct BlockLayout {
  StepBlock Block;
  int Width = 0;  // StepBlockWidth at kCellWidth
};

// The block of step `number` with these candidates.
BlockLayout LayOutBlock(const Catalogue& catalogue, bool briefMode, const AdvanceSet& offered,
                        const AdvanceSet& researchable, int number);

}  // namespace bw
