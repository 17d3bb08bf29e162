#pragma once
// The pick grid: the candidates of one research step as columns of
// abbreviations inside the step's block at the right end of the strip, with a
// cursor moved by the arrow keys. Brief mode lists the offered advances; full
// mode lists the researchable ones in one run of columns per index group,
// those hidden at this choice in red, the first advance marked "*".
#include <array>
#include <optional>
#include <string>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "session/block_layout.h"
#include "textui/screen.h"
#include "widgets/step_strip.h"

namespace bw {

inline constexpr int kPickColumns = kBlockColumns;
inline constexpr int kPickRows = kBlockRows;

// What one step's block shows: its cells, laid out by the session, and how.
struct PickBlock {
  // Column by column: cell (c, r) is at (c - 1) * kPickRows + (r - 1).
  std::array<AdvanceIndex, kPickColumns * kPickRows> Cells{};  // NoIndex when empty
  std::array<bool, kPickColumns * kPickRows> Blocked{};        // the cursor may not rest here
  int ColumnsUsed = 1;
  int MarkColumn = 0;  // cell of the first advance; 0 when none
  int MarkRow = 0;
  bool HasOpenCell = false;  // some cell can take the cursor
  const Catalogue* Advances = nullptr;
  bool BriefMode = true;
  int CellWidth = kCellWidth;
  int Number = 0;  // the step label's number
  int Start = 1;   // the strip column the block begins at
  int Width = 0;   // the block's, as laid out
};

// Where the cursor stands, and what Enter chooses.
struct PickCursor {
  int Column = 1;             // 1..ColumnsUsed
  int Row = 0;                // 1..12, or 0 for the header position
  AdvanceIndex Selected = 0;  // the advance it designates
};

// The goal's marks in the column after each abbreviation.
struct PickMarks {
  AdvanceSet Goal;       // offered advances marked as first steps toward the goal
  AdvanceSet BestFound;  // marked as beginning the best plan found, not proven shortest
  bool Shown = false;    // the column after each abbreviation is the marks'
};

// One step's grid, owned by the caller for the length of the step. It must not
// move in memory while its block or name window is shown.
struct PickGrid {
  Window BlockWindow;  // the step's block, made by OpenStripBlock
  Window NameWindow;   // the full name of the advance under the cursor
  Window FactsWindow;  // under it, what that advance needs and brings
  PickBlock Block;
  PickCursor Cursor;
  PickMarks Marks;
};

// The mark after a marked cell's abbreviation, in the column that parts the
// grid's columns (a left arrow, "<" where the terminal has no such glyph).
inline constexpr std::uint8_t kGoalMarkGlyph = 0x11;
// The mark of an advance that begins the best plan found while no plan is
// proven shortest: a question, where the proven mark is an answer.
inline constexpr std::uint8_t kBestFoundGlyph = '?';

// One step's block: its candidates, how they are listed (laid out by the
// session), and where in the strip it goes.
struct PickGridOptions {
  bool BriefMode = true;
  int CellWidth = kCellWidth;
  AdvanceSet Offered;
  AdvanceSet Researchable;
  int Number = 0;             // the step label
  AdvanceIndex Selected = 0;  // the preselected advance, or the catalogue's NoIndex
  int Start = 1;              // the strip column the block begins at
  BlockLayout Layout;         // the cells and the width (LayOutBlock)
};

// Builds the grid: its cells and where the cursor starts. Draws nothing.
void BuildPick(PickGrid& grid, const Catalogue& catalogue, const PickGridOptions& options);
// Opens the block window at the grid's place in the strip and draws the
// block with its cursor; the block window is current afterwards. False, with
// nothing drawn, only when the strip has no room for the block there.
bool DrawPick(Screen& screen, PickGrid& grid, StepStrip& strip);
// Both.
bool InitPick(Screen& screen, PickGrid& grid, StepStrip& strip, const Catalogue& catalogue,
              const PickGridOptions& options);

// Draws the step label and the rule in the current step's colour, so the
// block being chosen in stands apart from the stored ones.
void MarkPickCurrent(Screen& screen, PickGrid& grid);

// The text of a step label in a block `width` wide: "=" and the number, or
// the number alone where the "=" would run it into the next block's label.
std::string PickLabel(int number, int width);

// Marks the offered cells of `marked` (and unmarks the others) in the
// column after the abbreviation, in the goal's colour, so the cursor, the
// hidden cells and the header position keep their looks. The first advance's
// "*" in full mode stands in that column: it takes the goal's colour instead.
// The cells of `bestFound` get the best-found mark instead.
void MarkPickCells(Screen& screen, PickGrid& grid, const AdvanceSet& marked,
                   const AdvanceSet& bestFound = {});

// Cursor moves with wrap-around. Each takes the cursor to a cell that can be
// chosen; with no such cell they do nothing. A block on the screen shows the
// move at once; otherwise it is drawn with the next frame.
void MovePickLeft(Screen& screen, PickGrid& grid);
void MovePickRight(Screen& screen, PickGrid& grid);
void MovePickUp(Screen& screen, PickGrid& grid);
void MovePickDown(Screen& screen, PickGrid& grid);

// What a click at a screen cell means to the grid: the cell (column, row)
// under it, row 0 for the header position, when the cursor can rest there.
struct PickTarget {
  int Column = 0;
  int Row = 0;
};
std::optional<PickTarget> PickCellAt(const PickGrid& grid, int screenRow, int screenColumn);
bool PickCursorAt(const PickGrid& grid, const PickTarget& target);
// Moves the cursor to a target PickCellAt gave.
void MovePickTo(Screen& screen, PickGrid& grid, const PickTarget& target);

// The quoted full name of the selected advance in a one-line window next to
// the cursor, kept inside the screen; HidePickName takes it away again.
void ShowPickName(Screen& screen, PickGrid& grid);
void HidePickName(Screen& screen, PickGrid& grid);

// The advance the cursor designates; NoIndex when the grid offers nothing and
// no advance was preselected.
AdvanceIndex PickSelection(const PickGrid& grid);
bool PickHasSelection(const PickGrid& grid);
int PickColumnsUsed(const PickGrid& grid);
// The block's width, as laid out.
int PickBlockWidth(const PickGrid& grid);
// The cell (c, r), 1-based; NoIndex and blocked outside the grid.
AdvanceIndex PickCell(const PickGrid& grid, int column, int row);
bool PickCellBlocked(const PickGrid& grid, int column, int row);

// Takes the block window (and a name window still shown) off the screen and
// releases it.
void DonePick(Screen& screen, PickGrid& grid);

}  // namespace bw
