#include "terminal/console_cells.h"

#include <algorithm>

#include "text/cp437.h"

namespace bw {

ConsoleCell ConsoleCellOf(const Cell& cell) {
  // Every CP437 glyph lies in the Basic Multilingual Plane: one UTF-16 unit.
  return ConsoleCell{static_cast<char16_t>(Cp437ToUnicode(cell.Char)),
                     static_cast<std::uint16_t>(cell.Attr & 0x7F)};
}

void FillConsoleFrame(const ScreenModel& model, ConsoleFrame& frame) {
  std::transform(model.Cells.begin(), model.Cells.end(), frame.begin(), ConsoleCellOf);
}

}  // namespace bw
