#include "widgets/pick_grid.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "catalogue/lookups.h"
#include "game/game_rules.h"
#include "base/utf8.h"
#include "text/cell_text.h"

namespace bw {

namespace {

std::size_t Slot(int column, int row) {
  return static_cast<std::size_t>((column - 1) * kPickRows + (row - 1));
}

bool InGrid(int column, int row) {
  return column >= 1 && column <= kPickColumns && row >= 1 && row <= kPickRows;
}

AdvanceIndex NoIndexOf(const PickGrid& grid) {
  return grid.Advances != nullptr ? grid.Advances->NoIndex : kNoRepeatable;
}

int BlockColumnOf(const PickGrid& grid, int column) {
  return grid.CellWidth * (column - 1) + 1 + (grid.BriefMode ? 0 : 1);
}

void DrawLabelAndRules(Screen& screen, const PickGrid& grid, std::uint8_t attr) {
  const int start = grid.BriefMode ? 1 : 2;
  WriteInWindow(screen, PickLabel(grid.Number, PickBlockWidth(grid)), 1, start, attr);
  WriteInWindow(screen, RepeatChar(196, grid.CellWidth * grid.ColumnsUsed), 3, start, attr);
  if (!grid.BriefMode) WriteDown(screen, RepeatChar(179, kStripRows - 1), 2, 1, attr);
}

// The column after a cell's abbreviation: the goal's mark where the cell is
// marked, else a blank; where the first advance's "*" stands, the "*" in the
// colour the mark would have, or as it was drawn.
void DrawGoalMark(Screen& screen, const PickGrid& grid, int column, int row,
                  const std::string& text) {
  const int markColumn = BlockColumnOf(grid, column) + grid.CellWidth - 1;
  const AdvanceIndex advance = grid.Cells[Slot(column, row)];
  const bool shown = advance != NoIndexOf(grid) && !grid.Blocked[Slot(column, row)];
  const bool proven = shown && grid.Marked.Contains(advance);
  const bool marked = proven || (shown && grid.BestFound.Contains(advance));
  const auto last = static_cast<std::size_t>(grid.CellWidth - 1);
  if (CharacterCount(text) > last) {
    const std::string_view rest = std::string_view(text).substr(FirstCharacters(text, last).size());
    if (marked) WriteInWindow(screen, FirstCharacters(rest, 1), row + 3, markColumn, kAttrGoalMark);
    return;
  }
  const std::string glyph = DosGlyph(proven ? kGoalMarkGlyph : kBestFoundGlyph);
  WriteInWindow(screen, marked ? glyph : " ", row + 3, markColumn,
                marked ? kAttrGoalMark : kAttrBackground);
}

void DrawPickCell(Screen& screen, const PickGrid& grid, int column, int row, bool highlighted) {
  if (!grid.BlockWindow.Shown) return;
  std::uint8_t attr = highlighted ? kAttrAlert : kAttrBackground;
  if (row >= 1) {
    if (!InGrid(column, row)) return;
    const AdvanceIndex advance = grid.Cells[Slot(column, row)];
    std::string text;
    if (advance == NoIndexOf(grid)) {
      text = "   ";
    } else {
      text = CellText(AbbreviationOf(*grid.Advances, advance));
      // A hidden advance stays red even under the cursor.
      if (grid.Blocked[Slot(column, row)]) attr = kAttrHidden;
      if (!grid.BriefMode && column == grid.MarkColumn && row == grid.MarkRow) text += '*';
    }
    WriteInWindow(screen, text, row + 3, BlockColumnOf(grid, column), attr);
    if (grid.ShowsMarks) DrawGoalMark(screen, grid, column, row, text);
  } else {
    const std::string abbreviation = CellText(AbbreviationOf(*grid.Advances, grid.Selected));
    const std::string text =
        highlighted ? abbreviation : RepeatChar(' ', static_cast<int>(CharacterCount(abbreviation)));
    WriteInWindow(screen, text, 2, grid.BriefMode ? 1 : 2, attr);
  }
}

// Going up from the cursor row, the first cell of the cursor column that can
// be chosen; the cursor is left alone when there is none.
bool FitCursorRow(PickGrid& grid) {
  for (int row = std::min(grid.CursorRow, kPickRows); row >= 1; --row) {
    if (!PickCellBlocked(grid, grid.CursorColumn, row)) {
      grid.CursorRow = row;
      return true;
    }
  }
  return false;
}

// Steps column after column (wrapping) until the cursor row fits. Every
// column is tried once, the cursor's own last; should none fit (a grid whose
// open cells do not start at row 1), the lowest open cell of the first column
// that has one is taken, so the loop always ends on a cell that can be chosen.
void StepColumnsUntilFit(PickGrid& grid, int step) {
  const int start = grid.CursorColumn;
  const int startRow = grid.CursorRow;
  for (int tried = 0; tried < grid.ColumnsUsed; ++tried) {
    grid.CursorColumn += step;
    if (grid.CursorColumn < 1) grid.CursorColumn = grid.ColumnsUsed;
    if (grid.CursorColumn > grid.ColumnsUsed) grid.CursorColumn = 1;
    if (FitCursorRow(grid)) return;
  }
  for (int tried = 0; tried < grid.ColumnsUsed; ++tried) {
    grid.CursorColumn += step;
    if (grid.CursorColumn < 1) grid.CursorColumn = grid.ColumnsUsed;
    if (grid.CursorColumn > grid.ColumnsUsed) grid.CursorColumn = 1;
    grid.CursorRow = kPickRows;
    if (FitCursorRow(grid)) return;
  }
  grid.CursorColumn = start;
  grid.CursorRow = startRow;
}

void FinishMove(Screen& screen, PickGrid& grid) {
  DrawPickCell(screen, grid, grid.CursorColumn, grid.CursorRow, true);
  grid.Selected = grid.Cells[Slot(grid.CursorColumn, grid.CursorRow)];
}

void LeaveHeaderRow(Screen& screen, PickGrid& grid) {
  if (grid.CursorRow != 0) return;
  DrawPickCell(screen, grid, grid.CursorColumn, 0, false);
  grid.CursorRow = 1;
  if (PickCellBlocked(grid, grid.CursorColumn, 1)) MovePickRight(screen, grid);
}

// The cursor's first cell when nothing is preselected: row 1 of the first
// column that can take it there, else the first open cell at all.
void PlaceCursorOnFirstCell(PickGrid& grid) {
  for (int column = 1; column <= grid.ColumnsUsed; ++column) {
    if (!PickCellBlocked(grid, column, 1)) {
      grid.CursorColumn = column;
      grid.CursorRow = 1;
      grid.Selected = grid.Cells[Slot(column, 1)];
      return;
    }
  }
  for (int column = 1; column <= grid.ColumnsUsed; ++column) {
    for (int row = 1; row <= kPickRows; ++row) {
      if (!PickCellBlocked(grid, column, row)) {
        grid.CursorColumn = column;
        grid.CursorRow = row;
        grid.Selected = grid.Cells[Slot(column, row)];
        return;
      }
    }
  }
}

}  // namespace

void BuildPick(PickGrid& grid, const Catalogue& catalogue, const PickGridOptions& options) {
  grid.Advances = &catalogue;
  grid.BriefMode = options.BriefMode;
  grid.CellWidth = options.CellWidth;
  grid.Selected = options.Selected;
  grid.CursorRow = 0;
  grid.CursorColumn = 1;
  grid.MarkColumn = 0;
  grid.MarkRow = 0;
  grid.Number = options.Number;
  grid.Start = options.Start;
  grid.Blocked.fill(true);
  grid.Marked.Clear();
  grid.BestFound.Clear();
  grid.ShowsMarks = false;

  const StepBlock block =
      LayOutStepBlock(catalogue, options.BriefMode, options.Offered, options.Researchable);
  grid.Cells = block.Cells;
  grid.ColumnsUsed = block.ColumnsUsed;
  for (int column = 1; column <= grid.ColumnsUsed; ++column) {
    for (int row = 1; row <= kPickRows; ++row) {
      const std::size_t slot = Slot(column, row);
      const AdvanceIndex k = grid.Cells[slot];
      if (k == catalogue.NoIndex) continue;
      const bool offered = options.Offered.Contains(k);
      if (offered) grid.Blocked[slot] = false;
      if (IsFirstMember(catalogue, k, options.Researchable)) {
        grid.MarkColumn = column;
        grid.MarkRow = row;
      }
      if (k == grid.Selected && offered) {
        grid.CursorColumn = column;
        grid.CursorRow = row;
      }
    }
  }
  grid.HasOpenCell =
      std::find(grid.Blocked.begin(), grid.Blocked.end(), false) != grid.Blocked.end();

  if (options.Selected == catalogue.NoIndex) PlaceCursorOnFirstCell(grid);
}

bool DrawPick(Screen& screen, PickGrid& grid, StepStrip& strip) {
  if (!OpenStripBlock(screen, strip, grid.BlockWindow, grid.Start, PickBlockWidth(grid))) {
    return false;
  }
  RaiseWindow(screen, grid.BlockWindow);

  DrawLabelAndRules(screen, grid, kAttrLabel);

  for (int column = 1; column <= grid.ColumnsUsed; ++column) {
    for (int row = 1; row <= kPickRows; ++row) DrawPickCell(screen, grid, column, row, false);
  }
  // With nothing to choose and nothing preselected there is no cursor to show.
  if (PickHasSelection(grid)) {
    DrawPickCell(screen, grid, grid.CursorColumn, grid.CursorRow, true);
  }
  return true;
}

bool InitPick(Screen& screen, PickGrid& grid, StepStrip& strip, const Catalogue& catalogue,
              const PickGridOptions& options) {
  BuildPick(grid, catalogue, options);
  return DrawPick(screen, grid, strip);
}

void MarkPickCells(Screen& screen, PickGrid& grid, const AdvanceSet& marked,
                   const AdvanceSet& bestFound) {
  if (!grid.BlockWindow.Shown) return;
  grid.Marked = marked;
  grid.BestFound = bestFound;
  grid.ShowsMarks = true;
  for (int column = 1; column <= grid.ColumnsUsed; ++column) {
    for (int row = 1; row <= kPickRows; ++row) {
      const bool cursor = column == grid.CursorColumn && row == grid.CursorRow;
      DrawPickCell(screen, grid, column, row, cursor && PickHasSelection(grid));
    }
  }
}

void MovePickLeft(Screen& screen, PickGrid& grid) {
  if (!grid.HasOpenCell) return;
  LeaveHeaderRow(screen, grid);
  DrawPickCell(screen, grid, grid.CursorColumn, grid.CursorRow, false);
  StepColumnsUntilFit(grid, -1);
  FinishMove(screen, grid);
}

void MovePickRight(Screen& screen, PickGrid& grid) {
  if (!grid.HasOpenCell) return;
  LeaveHeaderRow(screen, grid);
  DrawPickCell(screen, grid, grid.CursorColumn, grid.CursorRow, false);
  StepColumnsUntilFit(grid, +1);
  FinishMove(screen, grid);
}

void MovePickUp(Screen& screen, PickGrid& grid) {
  if (!grid.HasOpenCell) return;
  LeaveHeaderRow(screen, grid);
  DrawPickCell(screen, grid, grid.CursorColumn, grid.CursorRow, false);
  if (--grid.CursorRow < 1) grid.CursorRow = kPickRows;
  if (!FitCursorRow(grid)) {
    // Nothing open above: the lowest open cell of the column, its own at worst.
    grid.CursorRow = kPickRows;
    FitCursorRow(grid);
  }
  FinishMove(screen, grid);
}

void MovePickDown(Screen& screen, PickGrid& grid) {
  if (!grid.HasOpenCell) return;
  // From the header position this blanks the header text.
  DrawPickCell(screen, grid, grid.CursorColumn, grid.CursorRow, false);
  if (++grid.CursorRow > kPickRows) grid.CursorRow = 1;
  if (PickCellBlocked(grid, grid.CursorColumn, grid.CursorRow)) grid.CursorRow = 1;
  if (!FitCursorRow(grid)) StepColumnsUntilFit(grid, +1);
  FinishMove(screen, grid);
}

void ShowPickName(Screen& screen, PickGrid& grid) {
  if (grid.NameWindow.Open || !PickHasSelection(grid)) return;
  AdvanceIndex advance = grid.Selected;
  int blockRow = 2;
  int blockColumn = 1;
  if (grid.CursorRow != 0) {
    advance = grid.Cells[Slot(grid.CursorColumn, grid.CursorRow)];
    blockRow = grid.CursorRow + 3;
    blockColumn = grid.CellWidth * (grid.CursorColumn - 1) + 1;
  }
  if (advance >= kCatalogueEntries) return;
  std::string text(1, '"');
  text += CellText(TrimBlanks(grid.Advances->Records[advance].Name));
  text += '"';
  const int length = static_cast<int>(CharacterCount(text));

  const int row = grid.BlockWindow.InnerTop() + blockRow - 1;
  int left = grid.BlockWindow.InnerLeft() + blockColumn - 1;
  // Kept on the screen: a name that would pass column 80 starts further left.
  left = std::max(1, std::min(left, kScreenColumns - length + 1));
  const int right = std::min(kScreenColumns, left + length - 1);

  if (!OpenWindow(
          screen, grid.NameWindow,
          {.Left = left, .Top = row, .Right = right, .Bottom = row, .WindowAttr = kAttrAlert})) {
    return;
  }
  if (!ShowWindow(screen, grid.NameWindow)) {
    FreeWindow(screen, grid.NameWindow);
    return;
  }
  WriteInWindow(screen, text, 1, 1, kAttrAlert);
}

void HidePickName(Screen& screen, PickGrid& grid) {
  if (grid.NameWindow.Open) FreeWindow(screen, grid.NameWindow);
}

AdvanceIndex PickSelection(const PickGrid& grid) { return grid.Selected; }

bool PickHasSelection(const PickGrid& grid) { return grid.Selected != NoIndexOf(grid); }

int PickColumnsUsed(const PickGrid& grid) { return grid.ColumnsUsed; }

int PickBlockWidth(const PickGrid& grid) {
  return StepBlockWidth(grid.ColumnsUsed, grid.BriefMode, grid.CellWidth, grid.Number);
}

std::string PickLabel(int number, int width) {
  std::string label = std::to_string(number);
  // A blank must stay between this label and the next block's.
  if (static_cast<int>(label.size()) + 1 < width) label.insert(0, 1, '=');
  return label;
}

void MarkPickCurrent(Screen& screen, PickGrid& grid) {
  if (!grid.BlockWindow.Shown) return;
  RaiseWindow(screen, grid.BlockWindow);
  DrawLabelAndRules(screen, grid, kAttrCurrentLabel);
}

std::optional<PickTarget> PickCellAt(const PickGrid& grid, int screenRow, int screenColumn) {
  if (!grid.BlockWindow.Open) return std::nullopt;
  const int blockRow = screenRow - grid.BlockWindow.InnerTop() + 1;
  const int blockColumn = screenColumn - grid.BlockWindow.InnerLeft() + 1;
  const int first = grid.BriefMode ? 1 : 2;
  if (blockColumn < first || blockColumn >= first + grid.CellWidth * grid.ColumnsUsed)
    return std::nullopt;
  const int column = (blockColumn - first) / grid.CellWidth + 1;
  if (blockRow == 2 && grid.CursorRow == 0 && PickHasSelection(grid)) {
    // The header position: the preselected abbreviation from the block's start.
    const int length =
        static_cast<int>(CharacterCount(AbbreviationOf(*grid.Advances, grid.Selected)));
    if (blockColumn < first + length) return PickTarget{grid.CursorColumn, 0};
    return std::nullopt;
  }
  const int row = blockRow - 3;
  if (PickCellBlocked(grid, column, row)) return std::nullopt;
  return PickTarget{column, row};
}

bool PickCursorAt(const PickGrid& grid, const PickTarget& target) {
  return grid.CursorRow == target.Row && (target.Row == 0 || grid.CursorColumn == target.Column);
}

void MovePickTo(Screen& screen, PickGrid& grid, const PickTarget& target) {
  if (target.Row == 0 || PickCellBlocked(grid, target.Column, target.Row)) return;
  // From the header position this blanks the header text.
  DrawPickCell(screen, grid, grid.CursorColumn, grid.CursorRow, false);
  grid.CursorColumn = target.Column;
  grid.CursorRow = target.Row;
  FinishMove(screen, grid);
}

AdvanceIndex PickCell(const PickGrid& grid, int column, int row) {
  return InGrid(column, row) ? grid.Cells[Slot(column, row)] : NoIndexOf(grid);
}

bool PickCellBlocked(const PickGrid& grid, int column, int row) {
  return !InGrid(column, row) || grid.Blocked[Slot(column, row)];
}

void DonePick(Screen& screen, PickGrid& grid) {
  // The name window lies over the block; left behind, it would stay on the
  // screen and on the window stack after the grid is gone.
  HidePickName(screen, grid);
  if (grid.BlockWindow.Open) FreeWindow(screen, grid.BlockWindow);
}

}  // namespace bw
