/*
 * Places a step's candidates in a fixed grid of cells, filled down each column and then on to the
 * next, and works out how wide the block is. Both modes share one filler, whose final column
 * becomes the number of columns used.
 */
#include "game/step_block.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace bw {
namespace {

// Fills the cells in listing order, a new column after every 12 rows.
struct CellFiller {
  StepBlock& Block;
  int Column = 1;
  int Row = 0;

  void StartColumn() {
    ++Column;
    Row = 0;
  }

  void Add(AdvanceIndex advance) {
    // Row is the last row filled, so the first advance lands in row 1 and the thirteenth in row 1
    // of the next column.
    if (++Row > kBlockRows) {
      Row = 1;
      ++Column;
    }
    if (Column > kBlockColumns) return;
    Block.Cells[static_cast<std::size_t>((Column - 1) * kBlockRows + (Row - 1))] = advance;
  }
};

}  // namespace

StepBlock LayOutStepBlock(const Catalogue& catalogue, bool briefMode, const AdvanceSet& offered,
                          const AdvanceSet& researchable) {
  StepBlock block;
  block.Cells.fill(catalogue.NoIndex);
  CellFiller filler{block};
  if (briefMode) {
    for (AdvanceIndex advance : offered) filler.Add(advance);
  } else {
    // Each group starts a column of its own, even one without members.
    filler.Column = 0;
    for (const AdvanceSet& group : catalogue.Groups) {
      filler.StartColumn();
      for (AdvanceIndex advance : researchable) {
        if (group.Contains(advance)) filler.Add(advance);
      }
    }
  }
  // Column keeps counting past the grid when cells are dropped, hence the cap.
  block.ColumnsUsed = std::min(filler.Column, kBlockColumns);
  return block;
}

int StepBlockWidth(int columnsUsed, bool briefMode, int cellWidth, int number) {
  const int cells = cellWidth * columnsUsed + (briefMode ? 0 : 1);
  // The minus sign counts too: -100 takes 4 characters and needs a width of 5.
  const int digits = static_cast<int>(std::to_string(number).size());
  return std::max(cells, digits + 1);
}

}  // namespace bw
