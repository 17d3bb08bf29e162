// Off-screen grids of cells. A grid that was never created (or whose cells do
// not match its size) is ignored by every operation.
#include <algorithm>
#include <cstddef>

#include "text/cell_text.h"
#include "text/cp437.h"
#include "textui/window_area.h"

namespace bw {
namespace {

constexpr long long kMaxVirtualBytes = 65520;  // two bytes a cell

bool Created(const VirtualScreen& vs) {
  return vs.Rows > 0 && vs.Columns > 0 &&
         vs.Cells.size() ==
             static_cast<std::size_t>(vs.Rows) * static_cast<std::size_t>(vs.Columns);
}

std::size_t IndexOf(const VirtualScreen& vs, int row, int column) {
  return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(vs.Columns) +
         static_cast<std::size_t>(column - 1);
}

// Calls visit(screenRow, screenColumn, vsRow, vsColumn, count) for every row
// of the current window's inside whose partner from (row, column) lies in the
// grid: `count` cells from those, left to right, are partners.
template <typename Visit>
void ForOverlap(const Screen& screen, const VirtualScreen& vs, int row, int column, Visit visit) {
  const CellArea inside = CurrentInside(screen);
  // The window's columns whose grid column lies in 1..vs.Columns.
  const long long firstC = std::max(0LL, 1 - static_cast<long long>(column));
  const long long endC =
      std::min(static_cast<long long>(inside.Width()), vs.Columns - static_cast<long long>(column) + 1);
  if (firstC >= endC) return;
  for (int r = 0; r < inside.Height(); ++r) {
    const long long vsRow = static_cast<long long>(row) + r;
    if (vsRow < 1) continue;
    if (vsRow > vs.Rows) break;
    const auto c = static_cast<int>(firstC);
    visit(inside.Top + r, inside.Left + c, static_cast<int>(vsRow), column + c,
          static_cast<std::ptrdiff_t>(endC - firstC));
  }
}

}  // namespace

bool CreateVirtualScreen(VirtualScreen& vs, int rows, int columns) {
  if (rows <= 0 || columns <= 0) return false;
  if (static_cast<long long>(rows) * columns * 2 > kMaxVirtualBytes) return false;
  vs.Rows = rows;
  vs.Columns = columns;
  vs.Cells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), Cell{});
  return true;
}

void FillVirtualScreen(VirtualScreen& vs, std::uint8_t attr, std::uint8_t glyph) {
  if (!Created(vs)) return;
  for (Cell& cell : vs.Cells) cell = Cell{Cp437ToUnicode(glyph), attr};
}

void WriteVirtualScreen(VirtualScreen& vs, std::string_view text, int row, int column,
                        std::uint8_t attr) {
  if (!Created(vs) || row < 1 || row > vs.Rows) return;
  // Cut at the last cell of the row: a write never spills into the next row.
  const std::u32string cells = CellCharacters(text);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const long long target = static_cast<long long>(column) + static_cast<long long>(i);
    if (target > vs.Columns) break;
    if (target < 1) continue;
    vs.Cells[IndexOf(vs, row, static_cast<int>(target))] = Cell{cells[i], attr};
  }
}

void CopyVirtualToWindow(Screen& screen, const VirtualScreen& vs, int row, int column) {
  if (!Created(vs)) return;
  ForOverlap(screen, vs, row, column, [&](int sr, int sc, int vr, int vc, std::ptrdiff_t count) {
    const auto from = vs.Cells.begin() + static_cast<std::ptrdiff_t>(IndexOf(vs, vr, vc));
    std::copy(from, from + count, &screen.Model.At(sr, sc));
  });
}

void CopyWindowToVirtual(Screen& screen, VirtualScreen& vs, int row, int column) {
  if (!Created(vs)) return;
  ForOverlap(screen, vs, row, column, [&](int sr, int sc, int vr, int vc, std::ptrdiff_t count) {
    const Cell* from = &screen.Model.At(sr, sc);
    std::copy(from, from + count,
              vs.Cells.begin() + static_cast<std::ptrdiff_t>(IndexOf(vs, vr, vc)));
  });
}

}  // namespace bw
