/*
 * Centres the screen by halving the spare room, rounded down: 30 lines for 25 rows give Top 2,
 * leaving three lines below.
 */
#include "terminal/screen_fit.h"

#include "terminal/cell.h"

namespace bw {

ScreenPlacement PlaceScreen(int terminalLines, int terminalColumns, int screenRows) {
  ScreenPlacement placement;
  placement.Fits = terminalLines >= screenRows && terminalColumns >= kScreenColumns;
  if (placement.Fits) {
    placement.Top = (terminalLines - screenRows) / 2;
    placement.Left = (terminalColumns - kScreenColumns) / 2;
  }
  return placement;
}

}  // namespace bw
