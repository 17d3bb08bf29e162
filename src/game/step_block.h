#pragma once
// The layout of one step's block: its candidates in columns of twelve, in
// brief mode the offered advances, in full mode the researchable ones in one
// run of columns per index group. Its width decides the room the step takes
// in the strip.
#include <array>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"

namespace bw {

// Twelve columns, so that full mode can list every researchable advance of a
// full catalogue: a group holds at most 40 of 119 advances, 4 columns each.
inline constexpr int kBlockColumns = 12;
inline constexpr int kBlockRows = 12;

struct StepBlock {
  // Column by column: cell (c, r) is at (c - 1) * kBlockRows + (r - 1);
  // the catalogue's NoIndex where empty.
  std::array<AdvanceIndex, kBlockColumns * kBlockRows> Cells{};
  int ColumnsUsed = 1;
};

// The block's cells for the candidates of a step. Cells past the last column
// are left out.
StepBlock LayOutStepBlock(const Catalogue& catalogue, bool briefMode, const AdvanceSet& offered,
                          const AdvanceSet& researchable);

// cellWidth x ColumnsUsed, plus 1 for the rule column in full mode; one
// column more where the label's number alone fills the block (steps -100 and
// below in a one-column brief block), so it never touches the next label.
int StepBlockWidth(int columnsUsed, bool briefMode, int cellWidth, int number);

}  // namespace bw
