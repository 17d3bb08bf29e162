#include "textui/cell_area.h"

#include <algorithm>
#include <cstddef>

namespace bw {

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
  if (whole) {
    cells.resize(width * static_cast<std::size_t>(area.Height()));
  } else {
    cells.assign(width * static_cast<std::size_t>(area.Height()), Cell{});
  }
  for (int row = shown.Top; row <= shown.Bottom && shown.Left <= shown.Right; ++row) {
    const auto from = model.Cells.begin() + (row - 1) * kScreenColumns + (shown.Left - 1);
    const std::size_t at = static_cast<std::size_t>(row - area.Top) * width +
                           static_cast<std::size_t>(shown.Left - area.Left);
    std::copy(from, from + (shown.Right - shown.Left + 1),
              cells.begin() + static_cast<std::ptrdiff_t>(at));
  }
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

void FillArea(ScreenModel& model, const CellArea& area, std::uint8_t ch, std::uint8_t attr) {
  const CellArea clipped = ClipToScreen(model, area);
  if (clipped.Left > clipped.Right) return;
  for (int row = clipped.Top; row <= clipped.Bottom; ++row) {
    Cell* first = &model.At(row, clipped.Left);
    std::fill(first, first + (clipped.Right - clipped.Left + 1), Cell{ch, attr});
  }
}

void PutCell(ScreenModel& model, int row, int column, std::uint8_t ch, std::uint8_t attr,
             const CellArea& clip) {
  if (clip.Contains(row, column) && WholeScreen(model).Contains(row, column))
    model.At(row, column) = Cell{ch, attr};
}

void PutText(ScreenModel& model, std::string_view text, int row, long long column,
             std::uint8_t attr, const CellArea& clip) {
  const CellArea shown = ClipToScreen(model, clip);
  if (row < shown.Top || row > shown.Bottom) return;
  // Only the part of the text inside the clip is looked at, so huge texts
  // cost nothing extra.
  const long long first = std::max(column, static_cast<long long>(shown.Left));
  const long long end =
      std::min(column + static_cast<long long>(text.size()), static_cast<long long>(shown.Right) + 1);
  if (first >= end) return;
  Cell* cell = &model.At(row, static_cast<int>(first));
  for (long long i = first - column; i < end - column; ++i)
    *cell++ = Cell{static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]), attr};
}

}  // namespace bw
