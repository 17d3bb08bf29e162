#include "widgets/discovered_list.h"

#include <algorithm>
#include <string>

#include "base/fatal_error.h"
#include "catalogue/lookups.h"
#include "terminal/cell.h"
#include "text/cell_text.h"

namespace bw {
namespace {

constexpr std::string_view kWindowError = "Window error (List of discovered advances)";

// Enough columns for every obtainable advance; at least one, so the window
// always has a width, and never wider than the screen with a column to spare
// on the left.
int ColumnsFor(int obtainableCount, int perColumn, int cellWidth) {
  const int needed = obtainableCount > 0 ? (obtainableCount - 1) / perColumn + 1 : 1;
  const int fitting = std::max(1, (kScreenColumns - 2) / cellWidth);
  return std::clamp(needed, 1, fitting);
}

// Place n of the list, column by column from the top left.
void WriteInPlace(Screen& screen, const DiscoveredList& list, int place, std::string_view text) {
  const int column = place / list.PerColumn;
  const int row = place % list.PerColumn + 1;
  WriteInWindow(screen, text, row, list.CellWidth * column + 1, kAttrLabel);
}

}  // namespace

void InitDiscoveredWindow(Screen& screen, DiscoveredList& list, int obtainableCount,
                          int cellWidth) {
  list.ObtainableCount = obtainableCount;
  list.CellWidth = std::clamp(cellWidth, 1, kScreenColumns - 2);
  list.PerColumn = screen.Model.Rows - kDiscoveredTop + 1;
  list.Columns = ColumnsFor(obtainableCount, list.PerColumn, list.CellWidth);
  const int width = list.CellWidth * list.Columns;
  list.Left = (kScreenColumns - width) / 2;
  if (!OpenWindow(screen, list.View,
                  {.Left = list.Left,
                   .Top = kDiscoveredTop,
                   .Right = list.Left + width - 1,
                   .Bottom = screen.Model.Rows,
                   .Keep = true,
                   .WindowAttr = kAttrLabel})) {
    FatalError(kWindowError);
  }
}

void ShowDiscovered(Screen& screen, DiscoveredList& list, const Catalogue& catalogue,
                    const AdvanceSet& known) {
  if (!RaiseWindow(screen, list.View)) FatalError(kWindowError);
  const std::uint8_t previousAttr = screen.CurrentAttr;
  screen.CurrentAttr = kAttrLabel;
  BlankWindow(screen);
  screen.CurrentAttr = previousAttr;

  const int places = list.PerColumn * list.Columns;
  int count = 0;
  for (int k = catalogue.FirstIndex; k <= catalogue.LastIndex; ++k)
    if (known.Contains(static_cast<AdvanceIndex>(k))) ++count;
  // When not all fit, the last place tells how many are left out.
  const int shown = count > places ? places - 1 : count;
  int listed = 0;
  for (int k = catalogue.FirstIndex; k <= catalogue.LastIndex && listed < shown; ++k) {
    const auto index = static_cast<AdvanceIndex>(k);
    if (!known.Contains(index)) continue;
    WriteInPlace(screen, list, listed++, CellText(AbbreviationOf(catalogue, index)));
  }
  if (count > places) WriteInPlace(screen, list, places - 1, "+" + std::to_string(count - shown));
}

}  // namespace bw
