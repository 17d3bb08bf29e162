#pragma once
// What changed between the frame a terminal shows and the one it is to show:
// both backends send only that.
#include <optional>
#include <vector>

#include "terminal/cell.h"

namespace bw {

// Cells First..Last (1-based, inclusive) of one row that changed, each run
// ending where an unchanged cell follows.
struct CellRun {
  int Row = 0;
  int First = 0;
  int Last = 0;
  friend constexpr bool operator==(const CellRun&, const CellRun&) = default;
};

// The changed cells of the rows `wanted` uses, row by row, left to right.
std::vector<CellRun> ChangedRuns(const ScreenModel& shown, const ScreenModel& wanted);

// A rectangle of cells, 0-based and inclusive, as a console's SMALL_RECT counts.
struct CellRect {
  int Top = 0, Left = 0, Bottom = 0, Right = 0;
  friend constexpr bool operator==(const CellRect&, const CellRect&) = default;
};

// The smallest rectangle that holds every run, or nothing when there is none.
std::optional<CellRect> BoundsOf(const std::vector<CellRun>& runs);

}  // namespace bw
