// Presenting the model: only a frame that differs from what the terminal
// shows goes out, and a terminal too small for the screen shows the notice.
#include <cstddef>
#include <cstdint>

#include "terminal/screen_fit.h"
#include "textui/screen.h"

namespace bw {
namespace {

// Every cell compared, without stopping at the first that differs: the
// comparison then runs several cells at a time, and a picture that came out
// the same, as it mostly does, is read through anyway.
bool SameCells(const ScreenModel& a, const ScreenModel& b) {
  std::uint32_t differ = 0;
  for (std::size_t i = 0; i < a.Cells.size(); ++i)
    differ |= (a.Cells[i].Char ^ b.Cells[i].Char) | static_cast<std::uint32_t>(a.Cells[i].Attr ^ b.Cells[i].Attr);
  return differ == 0;
}

}  // namespace

bool ScreenFits(const Screen& screen) {
  return PlaceScreen(screen.TerminalLines, screen.TerminalColumns, screen.Model.Rows).Fits;
}

void TakeTerminalSize(Screen& screen, int lines, int columns) {
  screen.TerminalLines = lines;
  screen.TerminalColumns = columns;
  // A terminal too small for both heights keeps the one in use, whose size
  // the notice then asks for.
  const int rows = ScreenRowsFor(lines);
  if (lines >= kShortScreenRows && rows != screen.Model.Rows) {
    // Rows below the screen stay in the model's first state.
    for (int row = rows + 1; row <= kScreenRows; ++row)
      for (int column = 1; column <= kScreenColumns; ++column) screen.Model.At(row, column) = Cell{};
    screen.Model.Rows = rows;
  }
  screen.PresentedOnce = false;  // drawn whole: the terminal dropped what it showed
  screen.Notice.Shown = false;
  if (ScreenFits(screen)) screen.Notice.Asking = false;
}

void PresentScreen(Screen& screen) {
  if (!ScreenFits(screen)) {
    // The model waits, changed or not, until there is room for it.
    if (screen.Notice.Shown) return;
    screen.Term->PresentNotice(SmallTerminalNoticeLines(screen.TerminalLines,
                                                        screen.TerminalColumns, screen.Model.Rows,
                                                        screen.Notice.Asking,
                                                        screen.Notice.QuitNote));
    screen.Notice.Shown = true;
    screen.PresentedOnce = false;
    return;
  }
  if (screen.PresentedOnce && SameCells(screen.Presented, screen.Model) &&
      screen.Presented.Rows == screen.Model.Rows &&
      screen.Presented.CursorVisible == screen.Model.CursorVisible &&
      screen.Presented.CursorRow == screen.Model.CursorRow &&
      screen.Presented.CursorColumn == screen.Model.CursorColumn)
    return;
  screen.Term->Present(screen.Model);
  screen.Presented = screen.Model;
  screen.PresentedOnce = true;
}

}  // namespace bw
