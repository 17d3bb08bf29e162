#include "terminal/console_cells.h"

#include <algorithm>

#include "text/console_palette.h"
#include "text/cell_text.h"

namespace bw {

ConsoleCell ConsoleCellOf(const Cell& cell, ThemeChoice theme) {
  // A cell holds a character of the Basic Multilingual Plane (CellCharacter):
  // one UTF-16 unit. A character beyond it, or a control, is never sent.
  return ConsoleCell{static_cast<char16_t>(CellCharacter(cell.Char)),
                     ConsoleAttributeOf(static_cast<std::uint8_t>(cell.Attr & 0x7F), theme)};
}

void FillConsoleFrame(const ScreenModel& model, ConsoleFrame& frame, ThemeChoice theme) {
  std::transform(model.Cells.begin(), model.Cells.end(), frame.begin(),
                 [theme](const Cell& cell) { return ConsoleCellOf(cell, theme); });
}

}  // namespace bw
