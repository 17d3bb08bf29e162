// Writes into the screen model, relative to the current window's inside or
// absolute; every write is clipped and marks the model as changed.
#include <cstddef>

#include "base/utf8.h"
#include "text/cell_text.h"
#include "textui/window_area.h"

namespace bw {
namespace {

// A window-relative row as a screen row, or 0 when it cannot be on the screen.
int ScreenRow(const CellArea& inside, int row) {
  // Widened before adding, so an extreme row cannot overflow. Row 1 is the top row itself: with
  // Top 5, row 3 gives 7. As rows are 1-based, 0 is free to mean outside.
  const long long screenRow = static_cast<long long>(inside.Top) + row - 1;
  return screenRow >= inside.Top && screenRow <= inside.Bottom ? static_cast<int>(screenRow) : 0;
}

// Not checked against the inside, unlike ScreenRow: a text that starts left of it may still reach
// into it, so the writers pass the inside to PutText for clipping.
long long ScreenColumn(const CellArea& inside, int column) {
  return static_cast<long long>(inside.Left) + column - 1;
}

}  // namespace

// The colour is the screen's CurrentAttr, not an argument as in the writes below.
void BlankWindow(Screen& screen) {
  FillArea(screen.Model, CurrentInside(screen), ' ', screen.CurrentAttr);
}

void WriteInWindow(Screen& screen, std::string_view text, int row, int column, std::uint8_t attr) {
  const CellArea inside = CurrentInside(screen);
  const int screenRow = ScreenRow(inside, row);
  if (screenRow == 0) return;
  PutText(screen.Model, text, screenRow, ScreenColumn(inside, column), attr, inside);
}

// Ignores the current window: positions count from the screen's corner and only its edges clip.
void WriteOnScreen(Screen& screen, std::string_view text, int row, int column, std::uint8_t attr) {
  PutText(screen.Model, text, row, column, attr, WholeScreen(screen.Model));
}

void WriteCentred(Screen& screen, std::string_view text, int row, std::uint8_t attr) {
  const CellArea inside = CurrentInside(screen);
  const int screenRow = ScreenRow(inside, row);
  if (screenRow == 0) return;
  // An inside from column 11 to 30 and 4 characters give 20 - 2 + 1 = 19, so the text fills 19 to
  // 22 with 8 blanks on each side. With 24 characters the start is 9, left of the inside, and both
  // ends are cut.
  const long long start =
      (inside.Left + inside.Right - 1) / 2 - static_cast<long long>(CharacterCount(text) / 2) + 1;
  PutText(screen.Model, text, screenRow, start, attr, inside);
}

void WriteDown(Screen& screen, std::string_view text, int row, int column, std::uint8_t attr) {
  const CellArea inside = CurrentInside(screen);
  const long long screenColumn = ScreenColumn(inside, column);
  // All the characters share this column, so one check settles it for the whole text.
  if (screenColumn < inside.Left || screenColumn > inside.Right) return;
  const std::u32string cells = CellCharacters(text);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const long long screenRow =
        static_cast<long long>(inside.Top) + row - 1 + static_cast<long long>(i);
    // Rows only grow, so the first one below the inside ends the loop, while one above it is just
    // skipped: with row 0 the first character is lost and the second lands on the top row.
    if (screenRow > inside.Bottom) break;
    if (screenRow < inside.Top) continue;
    PutCharacter(screen.Model, static_cast<int>(screenRow), static_cast<int>(screenColumn),
                 cells[i], attr, inside);
  }
}

// Changes the model alone; the terminal follows at the next PresentScreen.
void HideCursor(Screen& screen) {
  screen.Model.CursorVisible = false;
}

// A frame is not counted: a framed window from column 10 to 20 is 9 wide.
int WindowWidth(const Screen& screen) { return CurrentInside(screen).Width(); }
int WindowHeight(const Screen& screen) { return CurrentInside(screen).Height(); }
// Column c of the window is screen column origin + c - 1, and rows work the same way.
int WindowOriginColumn(const Screen& screen) { return CurrentInside(screen).Left; }
int WindowOriginRow(const Screen& screen) { return CurrentInside(screen).Top; }

}  // namespace bw
