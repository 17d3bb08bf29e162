/*
 * Copies, fills and writes cells of the screen model inside rectangles that may reach past its
 * edges. The area operations and the text writer first cut their rectangle to the screen with
 * ClipToScreen, while the single-cell writers test their one position. Saved cells keep the layout
 * of the uncut area, row by row, so saving and restoring compute the same offsets from it.
 */
#include "textui/cell_area.h"

#include <algorithm>
#include <cstddef>

#include "text/cell_text.h"
#include "text/cp437.h"

namespace bw {

// An area wholly off the screen comes back inverted, Left > Right or Top > Bottom, so callers must
// handle both.
CellArea ClipToScreen(const ScreenModel& model, const CellArea& area) {
  return CellArea{std::max(area.Left, 1), std::max(area.Top, 1),
                  std::min(area.Right, kScreenColumns), std::min(area.Bottom, model.Rows)};
}

std::vector<Cell> SaveArea(const ScreenModel& model, const CellArea& area) {
  std::vector<Cell> cells;
  SaveAreaInto(model, area, cells);
  return cells;
}

void SaveAreaInto(const ScreenModel& model, const CellArea& area, std::vector<Cell>& cells) {
  if (area.Width() <= 0 || area.Height() <= 0) {
    cells.clear();
    return;
  }
  const auto width = static_cast<std::size_t>(area.Width());
  const CellArea shown = ClipToScreen(model, area);
  // Cells off the screen are blank; the rest are copied a row at a time
  // over whatever the memory held.
  const bool whole = shown.Left == area.Left && shown.Right == area.Right &&
                     shown.Top == area.Top && shown.Bottom == area.Bottom;
  // Resizing may leave old cells in place, which is enough here because the copy overwrites every
  // one; a cut area needs the blanks written first.
  if (whole) {
    cells.resize(width * static_cast<std::size_t>(area.Height()));
  } else {
    cells.assign(width * static_cast<std::size_t>(area.Height()), Cell{});
  }
  // An area beside the screen still has rows to visit, so without the column test the copy would
  // get a negative length.
  for (int row = shown.Top; row <= shown.Bottom && shown.Left <= shown.Right; ++row) {
    const auto from = model.Cells.begin() + (row - 1) * kScreenColumns + (shown.Left - 1);
    // With Left = -1 and Right = 2 the width is 4 and the first row starts at index 2, leaving two
    // blanks before screen columns 1 and 2.
    const std::size_t at = static_cast<std::size_t>(row - area.Top) * width +
                           static_cast<std::size_t>(shown.Left - area.Left);
    std::copy(from, from + (shown.Right - shown.Left + 1),
              cells.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

void RestoreArea(ScreenModel& model, const CellArea& area, const std::vector<Cell>& cells) {
  if (area.Width() <= 0 || area.Height() <= 0) return;
  const auto width = static_cast<std::size_t>(area.Width());
  // Only the count is compared, and 4x3 and 6x2 both give 12, so the caller must pass the same
  // area it saved.
  if (cells.size() != width * static_cast<std::size_t>(area.Height())) return;
  const CellArea shown = ClipToScreen(model, area);
  for (int row = shown.Top; row <= shown.Bottom && shown.Left <= shown.Right; ++row) {
    const std::size_t at = static_cast<std::size_t>(row - area.Top) * width +
                           static_cast<std::size_t>(shown.Left - area.Left);
    const auto from = cells.begin() + static_cast<std::ptrdiff_t>(at);
    std::copy(from, from + (shown.Right - shown.Left + 1),
              model.Cells.begin() + (row - 1) * kScreenColumns + (shown.Left - 1));
  }
}

void FillArea(ScreenModel& model, const CellArea& area, std::uint8_t glyph, std::uint8_t attr) {
  const CellArea clipped = ClipToScreen(model, area);
  // Stops a reversed range from reaching the fill; an area with no rows just skips the loop.
  if (clipped.Left > clipped.Right) return;
  const Cell cell{Cp437ToUnicode(glyph), attr};
  for (int row = clipped.Top; row <= clipped.Bottom; ++row) {
    Cell* first = &model.At(row, clipped.Left);
    std::fill(first, first + (clipped.Right - clipped.Left + 1), cell);
  }
}

void PutCell(ScreenModel& model, int row, int column, std::uint8_t glyph, std::uint8_t attr,
             const CellArea& clip) {
  if (clip.Contains(row, column) && WholeScreen(model).Contains(row, column))
    model.At(row, column) = Cell{Cp437ToUnicode(glyph), attr};
}

void PutCharacter(ScreenModel& model, int row, int column, char32_t c, std::uint8_t attr,
                  const CellArea& clip) {
  if (clip.Contains(row, column) && WholeScreen(model).Contains(row, column))
    model.At(row, column) = Cell{CellCharacter(c), attr};
}

void PutText(ScreenModel& model, std::string_view text, int row, long long column,
             std::uint8_t attr, const CellArea& clip) {
  const CellArea shown = ClipToScreen(model, clip);
  if (row < shown.Top || row > shown.Bottom) return;
  // Character by character, and no further than the right edge, so that
  // huge texts cost nothing extra.
  for (long long target = column; !text.empty() && target <= shown.Right; ++target) {
    // A printable ASCII byte, as nearly every text is, is its own cell.
    const auto byte = static_cast<unsigned char>(text.front());
    const bool plain = byte >= 0x20 && byte < 0x7F;
    // TakeCharacter removes what it reads from the text itself, so only the plain byte is removed
    // here.
    const char32_t c = plain ? byte : TakeCharacter(text);
    if (plain) text.remove_prefix(1);
    // Characters left of the clip are still consumed: from column 0 with Left = 1, the second
    // character lands in column 1.
    if (target < shown.Left) continue;
    model.At(row, static_cast<int>(target)) = Cell{plain ? c : CellCharacter(c), attr};
  }
}

}  // namespace bw
