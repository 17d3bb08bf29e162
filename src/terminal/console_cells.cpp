#include "terminal/console_cells.h"

#include <algorithm>

#include "text/console_palette.h"
#include "text/cp437.h"

namespace bw {

ConsoleCell ConsoleCellOf(const Cell& cell, ThemeChoice theme) {
  // Every CP437 glyph lies in the Basic Multilingual Plane: one UTF-16 unit.
  return ConsoleCell{static_cast<char16_t>(Cp437ToUnicode(cell.Char)),
                     ConsoleAttributeOf(static_cast<std::uint8_t>(cell.Attr & 0x7F), theme)};
}

void FillConsoleFrame(const ScreenModel& model, ConsoleFrame& frame, ThemeChoice theme) {
  std::transform(model.Cells.begin(), model.Cells.end(), frame.begin(),
                 [theme](const Cell& cell) { return ConsoleCellOf(cell, theme); });
}

std::optional<CellRect> ChangedCells(const ConsoleFrame& shown, const ConsoleFrame& wanted,
                                     int rows) {
  std::optional<CellRect> changed;
  for (int row = 0; row < std::min(rows, kScreenRows); ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const auto at = static_cast<std::size_t>(row * kScreenColumns + column);
      if (shown[at] == wanted[at]) continue;
      if (!changed) {
        changed = CellRect{row, column, row, column};
        continue;
      }
      changed->Left = std::min(changed->Left, column);
      changed->Right = std::max(changed->Right, column);
      changed->Bottom = row;
    }
  }
  return changed;
}

}  // namespace bw
