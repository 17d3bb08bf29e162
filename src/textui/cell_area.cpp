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

namespace {

// An area whose every cell is on the screen: its rows are copied whole.
bool OnScreen(const ScreenModel& model, const CellArea& area) {
  return WholeScreen(model).Contains(area.Top, area.Left) &&
         WholeScreen(model).Contains(area.Bottom, area.Right);
}

}  // namespace

std::vector<Cell> SaveArea(const ScreenModel& model, const CellArea& area) {
  std::vector<Cell> cells;
  if (area.Width() <= 0 || area.Height() <= 0) return cells;
  cells.reserve(static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height()));
  for (int row = area.Top; row <= area.Bottom; ++row) {
    if (OnScreen(model, area)) {
      const Cell* first = &model.At(row, area.Left);
      cells.insert(cells.end(), first, first + area.Width());
      continue;
    }
    for (int column = area.Left; column <= area.Right; ++column)
      cells.push_back(WholeScreen(model).Contains(row, column) ? model.At(row, column) : Cell{});
  }
  return cells;
}

void RestoreArea(ScreenModel& model, const CellArea& area, const std::vector<Cell>& cells) {
  if (area.Width() <= 0 || area.Height() <= 0) return;
  if (cells.size() !=
      static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height()))
    return;
  std::size_t next = 0;
  for (int row = area.Top; row <= area.Bottom; ++row) {
    if (OnScreen(model, area)) {
      const auto width = static_cast<std::size_t>(area.Width());
      std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(next), width,
                  &model.At(row, area.Left));
      next += width;
      continue;
    }
    for (int column = area.Left; column <= area.Right; ++column, ++next)
      if (WholeScreen(model).Contains(row, column)) model.At(row, column) = cells[next];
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
