#pragma once
// The model of the text screen, 80 columns of 25 rows or, in a terminal of
// fewer lines, of 24: every drawing operation writes here, and only the
// Terminal turns it into output.
#include <array>
#include <cstdint>

#include "text/attributes.h"

namespace bw {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;       // the full screen
inline constexpr int kShortScreenRows = 24;  // the screen in a terminal of fewer than 25 lines

// The one place that decides the screen's height: the full 25 rows when the
// terminal has them, else 24 (the most common default terminal size), whose
// bottom row the layout gives up.
constexpr int ScreenRowsFor(int terminalLines) {
  return terminalLines >= kScreenRows ? kScreenRows : kShortScreenRows;
}

// A character and a DOS text attribute (background * 16 + foreground). The
// character is a Unicode code point that takes one column (see
// text/cell_text.h): the DOS glyphs of code page 437 as their Unicode
// characters, names and file names as the letters they are.
struct Cell {
  char32_t Char = U' ';
  std::uint8_t Attr = 7;
  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

struct ScreenModel {
  std::array<Cell, kScreenColumns * kScreenRows> Cells{};
  int Rows = kScreenRows;  // rows in use, kScreenRows or kShortScreenRows; the rest stays blank
  bool CursorVisible = true;
  int CursorRow = 1;     // 1-based
  int CursorColumn = 1;  // 1-based

  Cell& At(int row, int column) {
    return Cells[static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1))];
  }
  const Cell& At(int row, int column) const {
    return Cells[static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1))];
  }
};

}  // namespace bw
