#pragma once
// Rectangles of the screen model and the few raw cell operations the window
// stack and the writes share. Everything here is clipped to the screen.
#include <cstdint>
#include <string_view>
#include <vector>

#include "terminal/cell.h"

namespace bw {

// Inclusive screen rectangle, 1-based.
struct CellArea {
  int Left = 1, Top = 1, Right = kScreenColumns, Bottom = kScreenRows;

  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
  bool Contains(int row, int column) const {
    return row >= Top && row <= Bottom && column >= Left && column <= Right;
  }
};

// Every cell of the screen in use.
inline CellArea WholeScreen(const ScreenModel& model) {
  return CellArea{1, 1, kScreenColumns, model.Rows};
}

// The part of `area` that lies on the screen (may be empty: Left > Right).
CellArea ClipToScreen(const ScreenModel& model, const CellArea& area);

// The cells of `area` row by row (cells off the screen read as default cells).
std::vector<Cell> SaveArea(const ScreenModel& model, const CellArea& area);
// The same into `cells`, whose memory is used again: a window saves what it
// covers at every frame.
void SaveAreaInto(const ScreenModel& model, const CellArea& area, std::vector<Cell>& cells);
// Puts back cells taken by SaveArea for the same area; a wrong-sized copy is ignored.
void RestoreArea(ScreenModel& model, const CellArea& area, const std::vector<Cell>& cells);
// Fills with a code page 437 glyph.
void FillArea(ScreenModel& model, const CellArea& area, std::uint8_t glyph, std::uint8_t attr);
// Writes `text` (UTF-8, one character a cell: see text/cell_text.h) from
// (row, column) to the right, skipping cells outside `clip`.
void PutText(ScreenModel& model, std::string_view text, int row, long long column,
             std::uint8_t attr, const CellArea& clip);
// One code page 437 glyph, the program's own (a frame's line, a mark).
void PutCell(ScreenModel& model, int row, int column, std::uint8_t glyph, std::uint8_t attr,
             const CellArea& clip);
// One character, as a cell holds it (CellCharacter).
void PutCharacter(ScreenModel& model, int row, int column, char32_t c, std::uint8_t attr,
                  const CellArea& clip);

}  // namespace bw
