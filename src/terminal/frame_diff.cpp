/*
 * Compares two screens cell by cell into runs of changes, and reduces such runs to one rectangle,
 * relying on their row order.
 */
#include "terminal/frame_diff.h"

#include <algorithm>

namespace bw {

std::vector<CellRun> ChangedRuns(const ScreenModel& shown, const ScreenModel& wanted) {
  std::vector<CellRun> runs;
  const int rows = std::clamp(wanted.Rows, 0, kScreenRows);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (shown.At(row, column) == wanted.At(row, column)) continue;
      // Without the row test, a change at row 1, column 4 would join one at row 2, column 5.
      if (!runs.empty() && runs.back().Row == row && runs.back().Last == column - 1) {
        runs.back().Last = column;
      } else {
        runs.push_back(CellRun{row, column, column});
      }
    }
  }
  return runs;
}

std::optional<CellRect> BoundsOf(const std::vector<CellRun>& runs) {
  if (runs.empty()) return std::nullopt;
  // Top and bottom need no search, as rows ascend: runs 5-7 in row 2 and 3-4 in row 4 give 1, 2,
  // 3, 6.
  CellRect bounds{runs.front().Row - 1, runs.front().First - 1, runs.back().Row - 1,
                  runs.front().Last - 1};
  for (const CellRun& run : runs) {
    bounds.Left = std::min(bounds.Left, run.First - 1);
    bounds.Right = std::max(bounds.Right, run.Last - 1);
  }
  return bounds;
}

}  // namespace bw
