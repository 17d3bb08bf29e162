/*
 * Lets the player choose the next advance from a block of cells on the step strip, with a cursor
 * that skips cells not on offer. BuildPick fills the PickGrid that all functions here share,
 * DrawPick opens and paints its window, and InitPick does both in that order. The move functions
 * blank the old cursor cell, find an open one and end in FinishMove, which draws it and records
 * the selection. PickCellAt turns a screen position into a target for MovePickTo. MarkPickCells
 * adds goal marks to a block already shown, ShowPickName lays the full name and facts over it, and
 * DonePick takes all windows down.
 */
#include "widgets/pick_grid.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "catalogue/lookups.h"
#include "game/game_rules.h"
#include "base/utf8.h"
#include "planner/advance_facts.h"
#include "text/cell_text.h"

namespace bw {

namespace {

// The facts window's lines of what an advance needs and brings.
constexpr std::size_t kFactsWidth = 60;

// Cells are stored column by column from 1-based positions: column 2, row 1 is slot kPickRows.
// Nothing is checked here. Row 0 in column 1 would give -1, a huge index once cast, so the
// position must be known to be in the grid first.
std::size_t Slot(int column, int row) {
  return static_cast<std::size_t>((column - 1) * kPickRows + (row - 1));
}

bool InGrid(int column, int row) {
  return column >= 1 && column <= kPickColumns && row >= 1 && row <= kPickRows;
}

// The catalogue pointer is null until BuildPick has run; the constant stands in for its "no
// advance" index until then.
AdvanceIndex NoIndexOf(const PickGrid& grid) {
  return grid.Block.Advances != nullptr ? grid.Block.Advances->NoIndex : kNoRepeatable;
}

// Full mode gives block column 1 to the vertical rule, so its cells start one column later. With a
// cell width of 4, column 3 starts at 4 * 2 + 1 = 9 in brief mode and at 10 in full mode.
int BlockColumnOf(const PickGrid& grid, int column) {
  return grid.Block.CellWidth * (column - 1) + 1 + (grid.Block.BriefMode ? 0 : 1);
}

// Block row 1 holds the label and row 3 the rule; row 2 between them is left for the header
// position's abbreviation. Grid row n is therefore drawn on block row n + 3.
void DrawLabelAndRules(Screen& screen, const PickGrid& grid, std::uint8_t attr) {
  const int start = grid.Block.BriefMode ? 1 : 2;
  WriteInWindow(screen, PickLabel(grid.Block.Number, PickBlockWidth(grid)), 1, start, attr);
  WriteInWindow(screen, RepeatChar(196, grid.Block.CellWidth * grid.Block.ColumnsUsed), 3, start, attr);
  if (!grid.Block.BriefMode) WriteDown(screen, RepeatChar(179, kStripRows - 1), 2, 1, attr);
}

// The column after a cell's abbreviation: the goal's mark where the cell is
// marked, else a blank; where the first advance's "*" stands, the "*" in the
// colour the mark would have, or as it was drawn.
void DrawGoalMark(Screen& screen, const PickGrid& grid, int column, int row,
                  const std::string& text) {
  const int markColumn = BlockColumnOf(grid, column) + grid.Block.CellWidth - 1;
  const AdvanceIndex advance = grid.Block.Cells[Slot(column, row)];
  // An empty or blocked cell never gets a mark, even when its advance is in one of the sets.
  const bool shown = advance != NoIndexOf(grid) && !grid.Block.Blocked[Slot(column, row)];
  const bool proven = shown && grid.Marks.Goal.Contains(advance);
  const bool marked = proven || (shown && grid.Marks.BestFound.Contains(advance));
  const auto last = static_cast<std::size_t>(grid.Block.CellWidth - 1);
  // The text reaches into the mark's column, as "Bro*" does in a cell 4 wide. The text may hold
  // characters of several bytes, so the cut is taken from the byte size of its first `last`
  // characters. An unmarked cell returns without the blank below, which would wipe the asterisk.
  if (CharacterCount(text) > last) {
    const std::string_view rest = std::string_view(text).substr(FirstCharacters(text, last).size());
    if (marked) WriteInWindow(screen, FirstCharacters(rest, 1), row + 3, markColumn, kAttrGoalMark);
    return;
  }
  const std::string glyph = DosGlyph(proven ? kGoalMarkGlyph : kBestFoundGlyph);
  WriteInWindow(screen, marked ? glyph : " ", row + 3, markColumn,
                marked ? kAttrGoalMark : kAttrBackground);
}

// Row 0 means the header position, where the preselected advance stands above the cells. Without a
// shown window nothing is drawn, yet the move functions still move the cursor and change the
// selection.
void DrawPickCell(Screen& screen, const PickGrid& grid, int column, int row, bool highlighted) {
  if (!grid.BlockWindow.Shown) return;
  std::uint8_t attr = highlighted ? kAttrAlert : kAttrBackground;
  if (row >= 1) {
    if (!InGrid(column, row)) return;
    const AdvanceIndex advance = grid.Block.Cells[Slot(column, row)];
    std::string text;
    if (advance == NoIndexOf(grid)) {
      text = "   ";
    } else {
      text = CellText(AbbreviationOf(*grid.Block.Advances, advance));
      // A hidden advance stays red even under the cursor.
      if (grid.Block.Blocked[Slot(column, row)]) attr = kAttrHidden;
      if (!grid.Block.BriefMode && column == grid.Block.MarkColumn && row == grid.Block.MarkRow) text += '*';
    }
    WriteInWindow(screen, text, row + 3, BlockColumnOf(grid, column), attr);
    if (grid.Marks.Shown) DrawGoalMark(screen, grid, column, row, text);
  } else {
    const std::string abbreviation = CellText(AbbreviationOf(*grid.Block.Advances, grid.Cursor.Selected));
    // Taking the highlight off the header blanks as many characters as the abbreviation has. This
    // reads Cursor.Selected, so it must run before FinishMove replaces the selection.
    const std::string text =
        highlighted ? abbreviation : RepeatChar(' ', static_cast<int>(CharacterCount(abbreviation)));
    WriteInWindow(screen, text, 2, grid.Block.BriefMode ? 1 : 2, attr);
  }
}

// Going up from the cursor row, the first cell of the cursor column that can
// be chosen; the cursor is left alone when there is none.
bool FitCursorRow(PickGrid& grid) {
  // Row 0 makes the loop end at once with false. The row changes only on success, so a caller
  // trying several columns starts each from the same row.
  for (int row = std::min(grid.Cursor.Row, kPickRows); row >= 1; --row) {
    if (!PickCellBlocked(grid, grid.Cursor.Column, row)) {
      grid.Cursor.Row = row;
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
  const int start = grid.Cursor.Column;
  const int startRow = grid.Cursor.Row;
  // The search within a column goes up only, so one whose open cells all lie below the cursor row
  // is passed over in this round. From column 3 of 3, a step of +1 tries 1, 2 and then 3 itself.
  for (int tried = 0; tried < grid.Block.ColumnsUsed; ++tried) {
    grid.Cursor.Column += step;
    if (grid.Cursor.Column < 1) grid.Cursor.Column = grid.Block.ColumnsUsed;
    if (grid.Cursor.Column > grid.Block.ColumnsUsed) grid.Cursor.Column = 1;
    if (FitCursorRow(grid)) return;
  }
  for (int tried = 0; tried < grid.Block.ColumnsUsed; ++tried) {
    grid.Cursor.Column += step;
    if (grid.Cursor.Column < 1) grid.Cursor.Column = grid.Block.ColumnsUsed;
    if (grid.Cursor.Column > grid.Block.ColumnsUsed) grid.Cursor.Column = 1;
    grid.Cursor.Row = kPickRows;
    if (FitCursorRow(grid)) return;
  }
  // Reached only when no used column has an open cell, or there are no columns; the cursor goes
  // back to where it was.
  grid.Cursor.Column = start;
  grid.Cursor.Row = startRow;
}

// The cursor must stand on a grid cell by now, since row 0 has no slot. The HasOpenCell tests in
// the arrow moves and the blocked test in MovePickTo see to that.
void FinishMove(Screen& screen, PickGrid& grid) {
  DrawPickCell(screen, grid, grid.Cursor.Column, grid.Cursor.Row, true);
  grid.Cursor.Selected = grid.Block.Cells[Slot(grid.Cursor.Column, grid.Cursor.Row)];
}

void LeaveHeaderRow(Screen& screen, PickGrid& grid) {
  if (grid.Cursor.Row != 0) return;
  DrawPickCell(screen, grid, grid.Cursor.Column, 0, false);
  // The row is set before MovePickRight is called, because that function calls this one again;
  // with row 1 it returns at once and the recursion ends. The caller's own move then follows from
  // the cell reached.
  grid.Cursor.Row = 1;
  if (PickCellBlocked(grid, grid.Cursor.Column, 1)) MovePickRight(screen, grid);
}

// The cursor's first cell when nothing is preselected: row 1 of the first
// column that can take it there, else the first open cell at all.
void PlaceCursorOnFirstCell(PickGrid& grid) {
  // Cells further down are tried only after row 1 of all columns. With nothing open the cursor
  // stays in the header position without a selection.
  for (int column = 1; column <= grid.Block.ColumnsUsed; ++column) {
    if (!PickCellBlocked(grid, column, 1)) {
      grid.Cursor.Column = column;
      grid.Cursor.Row = 1;
      grid.Cursor.Selected = grid.Block.Cells[Slot(column, 1)];
      return;
    }
  }
  for (int column = 1; column <= grid.Block.ColumnsUsed; ++column) {
    for (int row = 1; row <= kPickRows; ++row) {
      if (!PickCellBlocked(grid, column, row)) {
        grid.Cursor.Column = column;
        grid.Cursor.Row = row;
        grid.Cursor.Selected = grid.Block.Cells[Slot(column, row)];
        return;
      }
    }
  }
}

}  // namespace

// Sets the grid's state without touching the screen. The catalogue is kept by pointer, so it must
// outlive the grid's use.
void BuildPick(PickGrid& grid, const Catalogue& catalogue, const PickGridOptions& options) {
  grid.Block.Advances = &catalogue;
  grid.Block.BriefMode = options.BriefMode;
  grid.Block.CellWidth = options.CellWidth;
  grid.Cursor.Selected = options.Selected;
  grid.Cursor.Row = 0;
  grid.Cursor.Column = 1;
  grid.Block.MarkColumn = 0;
  grid.Block.MarkRow = 0;
  grid.Block.Number = options.Number;
  grid.Block.Start = options.Start;
  // All cells start blocked and the loop opens those on offer, so empty slots and unused columns
  // stay closed to the cursor.
  grid.Block.Blocked.fill(true);
  grid.Marks.Goal.Clear();
  grid.Marks.BestFound.Clear();
  grid.Marks.Shown = false;

  grid.Block.Cells = options.Layout.Block.Cells;
  grid.Block.ColumnsUsed = options.Layout.Block.ColumnsUsed;
  grid.Block.Width = options.Layout.Width;
  for (int column = 1; column <= grid.Block.ColumnsUsed; ++column) {
    for (int row = 1; row <= kPickRows; ++row) {
      const std::size_t slot = Slot(column, row);
      const AdvanceIndex k = grid.Block.Cells[slot];
      if (k == catalogue.NoIndex) continue;
      const bool offered = options.Offered.Contains(k);
      if (offered) grid.Block.Blocked[slot] = false;
      // The first member is marked whether or not it is on offer. Column 0 matches no cell, so a
      // grid without such a member shows no asterisk.
      if (IsFirstMember(catalogue, k, options.Researchable)) {
        grid.Block.MarkColumn = column;
        grid.Block.MarkRow = row;
      }
      // A preselected advance that is not in the cells, or not on offer, leaves the cursor at row
      // 0, where it is shown in the header instead.
      if (k == grid.Cursor.Selected && offered) {
        grid.Cursor.Column = column;
        grid.Cursor.Row = row;
      }
    }
  }
  grid.Block.HasOpenCell =
      std::find(grid.Block.Blocked.begin(), grid.Block.Blocked.end(), false) != grid.Block.Blocked.end();

  if (options.Selected == catalogue.NoIndex) PlaceCursorOnFirstCell(grid);
}

// On false nothing has been drawn, but what BuildPick set is still in place.
bool DrawPick(Screen& screen, PickGrid& grid, StepStrip& strip) {
  if (!OpenStripBlock(screen, strip, grid.BlockWindow, grid.Block.Start, PickBlockWidth(grid))) {
    return false;
  }
  // WriteInWindow is not told which window to write to, so the block is raised before its label
  // and cells are written.
  RaiseWindow(screen, grid.BlockWindow);

  DrawLabelAndRules(screen, grid, kAttrLabel);

  for (int column = 1; column <= grid.Block.ColumnsUsed; ++column) {
    for (int row = 1; row <= kPickRows; ++row) DrawPickCell(screen, grid, column, row, false);
  }
  // With nothing to choose and nothing preselected there is no cursor to show.
  if (PickHasSelection(grid)) {
    DrawPickCell(screen, grid, grid.Cursor.Column, grid.Cursor.Row, true);
  }
  return true;
}

bool InitPick(Screen& screen, PickGrid& grid, StepStrip& strip, const Catalogue& catalogue,
              const PickGridOptions& options) {
  BuildPick(grid, catalogue, options);
  return DrawPick(screen, grid, strip);
}

// Sets handed over while the block is not shown are dropped, not kept for later. Once marks are
// on, a cell in neither set gets a blank in its mark column, so a second call with other sets
// clears the old marks.
void MarkPickCells(Screen& screen, PickGrid& grid, const AdvanceSet& marked,
                   const AdvanceSet& bestFound) {
  if (!grid.BlockWindow.Shown) return;
  grid.Marks.Goal = marked;
  grid.Marks.BestFound = bestFound;
  grid.Marks.Shown = true;
  for (int column = 1; column <= grid.Block.ColumnsUsed; ++column) {
    for (int row = 1; row <= kPickRows; ++row) {
      const bool cursor = column == grid.Cursor.Column && row == grid.Cursor.Row;
      DrawPickCell(screen, grid, column, row, cursor && PickHasSelection(grid));
    }
  }
}

// From the header the cursor first takes row 1 of column 1, if that is open, and then steps left,
// which wraps to the last column.
void MovePickLeft(Screen& screen, PickGrid& grid) {
  if (!grid.Block.HasOpenCell) return;
  LeaveHeaderRow(screen, grid);
  DrawPickCell(screen, grid, grid.Cursor.Column, grid.Cursor.Row, false);
  StepColumnsUntilFit(grid, -1);
  FinishMove(screen, grid);
}

void MovePickRight(Screen& screen, PickGrid& grid) {
  if (!grid.Block.HasOpenCell) return;
  LeaveHeaderRow(screen, grid);
  DrawPickCell(screen, grid, grid.Cursor.Column, grid.Cursor.Row, false);
  StepColumnsUntilFit(grid, +1);
  FinishMove(screen, grid);
}

void MovePickUp(Screen& screen, PickGrid& grid) {
  if (!grid.Block.HasOpenCell) return;
  LeaveHeaderRow(screen, grid);
  DrawPickCell(screen, grid, grid.Cursor.Column, grid.Cursor.Row, false);
  // Row 1 wraps to the bottom, and FitCursorRow then climbs to the lowest open cell. From the
  // header, Up therefore lands there as well.
  if (--grid.Cursor.Row < 1) grid.Cursor.Row = kPickRows;
  if (!FitCursorRow(grid)) {
    // Nothing open above: the lowest open cell of the column, its own at worst.
    grid.Cursor.Row = kPickRows;
    FitCursorRow(grid);
  }
  FinishMove(screen, grid);
}

void MovePickDown(Screen& screen, PickGrid& grid) {
  if (!grid.Block.HasOpenCell) return;
  // From the header position this blanks the header text.
  DrawPickCell(screen, grid, grid.Cursor.Column, grid.Cursor.Row, false);
  // The header's row 0 becomes row 1 here, so LeaveHeaderRow is not needed. A blocked cell below
  // is not skipped: with rows 1 to 3 open, Down from row 3 finds row 4 blocked and returns to row
  // 1. If row 1 is blocked too, the search moves on to the columns at the right.
  if (++grid.Cursor.Row > kPickRows) grid.Cursor.Row = 1;
  if (PickCellBlocked(grid, grid.Cursor.Column, grid.Cursor.Row)) grid.Cursor.Row = 1;
  if (!FitCursorRow(grid)) StepColumnsUntilFit(grid, +1);
  FinishMove(screen, grid);
}

namespace {

// Under the name (above it where the screen ends first), in a window of its
// own, so the name stands where it always has.
void ShowPickFacts(Screen& screen, PickGrid& grid, AdvanceIndex advance, int nameRow,
                   int nameLeft) {
  std::vector<std::string> lines;
  std::size_t widest = 0;
  for (const std::string& fact : AdvanceFactLines(*grid.Block.Advances, advance, kFactsWidth)) {
    lines.push_back(" " + CellText(fact) + " ");
    widest = std::max(widest, CharacterCount(lines.back()));
  }
  if (lines.empty()) return;
  const int height = static_cast<int>(lines.size());
  const int width = static_cast<int>(widest);
  // With 25 screen rows and the name on row 20, 5 lines fit below on rows 21 to 25; 6 lines go
  // above, on rows 14 to 19. If they fit neither way, top falls below 1 and the name stays up
  // without facts.
  const int top = nameRow + height <= screen.Model.Rows ? nameRow + 1 : nameRow - height;
  const int left = std::max(1, std::min(nameLeft, kScreenColumns - width + 1));
  if (top < 1 || !OpenWindow(screen, grid.FactsWindow,
                             {.Left = left,
                              .Top = top,
                              .Right = left + width - 1,
                              .Bottom = top + height - 1,
                              .WindowAttr = kAttrAlert})) {
    return;
  }
  // A window opened but not shown is freed at once, so it is not left behind as open.
  if (!ShowWindow(screen, grid.FactsWindow)) {
    FreeWindow(screen, grid.FactsWindow);
    return;
  }
  for (int i = 0; i < height; ++i) {
    std::string line = lines[static_cast<std::size_t>(i)];
    line.resize(widest, ' ');
    WriteInWindow(screen, line, i + 1, 1, kAttrAlert);
  }
}

}  // namespace

// Does nothing while a name is already up, so HidePickName must come before the next one.
void ShowPickName(Screen& screen, PickGrid& grid) {
  if (grid.NameWindow.Open || !PickHasSelection(grid)) return;
  AdvanceIndex advance = grid.Cursor.Selected;
  int blockRow = 2;
  int blockColumn = 1;
  if (grid.Cursor.Row != 0) {
    advance = grid.Block.Cells[Slot(grid.Cursor.Column, grid.Cursor.Row)];
    blockRow = grid.Cursor.Row + 3;
    // No column is added for full mode's rule, unlike in BlockColumnOf. There the opening quote
    // falls on the column before the abbreviation and the name's first letter on the
    // abbreviation's first.
    blockColumn = grid.Block.CellWidth * (grid.Cursor.Column - 1) + 1;
  }
  // Guards the Records lookup below against an index that stands for no advance.
  if (advance >= kCatalogueEntries) return;
  std::string text(1, '"');
  text += CellText(TrimBlanks(grid.Block.Advances->Records[advance].Name));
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
  ShowPickFacts(screen, grid, advance, row, left);
}

void HidePickName(Screen& screen, PickGrid& grid) {
  if (grid.FactsWindow.Open) FreeWindow(screen, grid.FactsWindow);
  if (grid.NameWindow.Open) FreeWindow(screen, grid.NameWindow);
}

// While the cursor is in the header this is the preselected advance, which need not be in any open
// cell.
AdvanceIndex PickSelection(const PickGrid& grid) { return grid.Cursor.Selected; }

bool PickHasSelection(const PickGrid& grid) { return grid.Cursor.Selected != NoIndexOf(grid); }

int PickColumnsUsed(const PickGrid& grid) { return grid.Block.ColumnsUsed; }

int PickBlockWidth(const PickGrid& grid) {
  return grid.Block.Width;
}

std::string PickLabel(int number, int width) {
  // Number 7 in a width of 4 gives "=7". Number 12 in a width of 3 stays "12", since the sign
  // would use up the last blank.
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
  const int first = grid.Block.BriefMode ? 1 : 2;
  // Tested before the division, which rounds toward zero: in full mode the rule at block column 1
  // would otherwise count as column 1.
  if (blockColumn < first || blockColumn >= first + grid.Block.CellWidth * grid.Block.ColumnsUsed)
    return std::nullopt;
  // A cell includes its mark column. In full mode with a width of 4, block columns 2 to 5 belong
  // to column 1 and 6 starts column 2.
  const int column = (blockColumn - first) / grid.Block.CellWidth + 1;
  if (blockRow == 2 && grid.Cursor.Row == 0 && PickHasSelection(grid)) {
    // The header position: the preselected abbreviation from the block's start.
    const int length =
        static_cast<int>(CharacterCount(AbbreviationOf(*grid.Block.Advances, grid.Cursor.Selected)));
    if (blockColumn < first + length) return PickTarget{grid.Cursor.Column, 0};
    return std::nullopt;
  }
  // The label, header and rule rows give 0 or less here, which PickCellBlocked refuses as outside
  // the grid.
  const int row = blockRow - 3;
  if (PickCellBlocked(grid, column, row)) return std::nullopt;
  return PickTarget{column, row};
}

bool PickCursorAt(const PickGrid& grid, const PickTarget& target) {
  // The header is a single position, so its column does not matter.
  return grid.Cursor.Row == target.Row && (target.Row == 0 || grid.Cursor.Column == target.Column);
}

void MovePickTo(Screen& screen, PickGrid& grid, const PickTarget& target) {
  // A header target needs no move: PickCellAt gives row 0 only while the cursor is already there.
  if (target.Row == 0 || PickCellBlocked(grid, target.Column, target.Row)) return;
  // From the header position this blanks the header text.
  DrawPickCell(screen, grid, grid.Cursor.Column, grid.Cursor.Row, false);
  grid.Cursor.Column = target.Column;
  grid.Cursor.Row = target.Row;
  FinishMove(screen, grid);
}

AdvanceIndex PickCell(const PickGrid& grid, int column, int row) {
  return InGrid(column, row) ? grid.Block.Cells[Slot(column, row)] : NoIndexOf(grid);
}

bool PickCellBlocked(const PickGrid& grid, int column, int row) {
  // Positions outside the grid count as blocked, so callers may probe any row or column; the range
  // test must stay first to keep Slot from a bad index.
  return !InGrid(column, row) || grid.Block.Blocked[Slot(column, row)];
}

// Windows are freed only if open, so this also suits a grid whose DrawPick failed. The cells and
// the selection are left as they were.
void DonePick(Screen& screen, PickGrid& grid) {
  // The name window lies over the block; left behind, it would stay on the
  // screen and on the window stack after the grid is gone.
  HidePickName(screen, grid);
  if (grid.BlockWindow.Open) FreeWindow(screen, grid.BlockWindow);
}

}  // namespace bw
