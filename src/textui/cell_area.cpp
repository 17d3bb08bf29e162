#include "textui/cell_area.h"

#include <algorithm>
#include <cstddef>

#include "text/cell_text.h"
#include "text/cp437.h"

namespace bw {

CellArea ClipToScreen(const ScreenModel& model, const CellArea& area) {
  return CellArea{std::max(area.Left, 1), std::max(area.Top, 1),
                  std::min(area.Right, kScreenColumns), std::min(area.Bottom, model.Rows)};
}

std::vector<Cell> SaveArea(const ScreenModel& model, const CellArea& area) {
  std::vector<Cell> cells;
  if (area.Width() <= 0 || area.Height() <= 0) return cells;
  const auto width = static_cast<std::size_t>(area.Width());
  cells.resize(width * static_cast<std::size_t>(area.Height()));
  // Cells off the screen stay blank; the rest are copied a row at a time.
  const CellArea shown = ClipToScreen(model, area);
  for (int row = shown.Top; row <= shown.Bottom && shown.Left <= shown.Right; ++row) {
    const auto from = model.Cells.begin() + (row - 1) * kScreenColumns + (shown.Left - 1);
    const std::size_t at = static_cast<std::size_t>(row - area.Top) * width +
                           static_cast<std::size_t>(shown.Left - area.Left);
    std::copy(from, from + (shown.Right - shown.Left + 1),
              cells.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return cells;
}

void RestoreArea(ScreenModel& model, const CellArea& area, const std::vector<Cell>& cells) {
  if (area.Width() <= 0 || area.Height() <= 0) return;
  const auto width = static_cast<std::size_t>(area.Width());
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
  const char32_t ch = Cp437ToUnicode(glyph);
  for (int row = clipped.Top; row <= clipped.Bottom; ++row)
    for (int column = clipped.Left; column <= clipped.Right; ++column)
      model.At(row, column) = Cell{ch, attr};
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
  if (row < clip.Top || row > clip.Bottom) return;
  // Character by character, and no further than the right edge, so that
  // huge texts cost nothing extra.
  for (long long target = column; !text.empty() && target <= clip.Right; ++target) {
    const char32_t c = TakeCharacter(text);
    if (target < clip.Left) continue;
    PutCharacter(model, row, static_cast<int>(target), c, attr, clip);
  }
}

}  // namespace bw
