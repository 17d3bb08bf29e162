#include "widgets/pick_grid.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "catalogue/lookups.h"
#include "game/game_rules.h"
#include "support/hand_catalogue.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"

namespace bw {
namespace {

using test::SetOf;

std::string ThreeDigits(int i) {
  std::string text = std::to_string(i);
  return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
}

// Advances 0..count-1 named "Advance i" (with blanks around, as lines of
// rules.txt leave them) and abbreviated by their index in three digits.
Catalogue MakeCatalogue(int count) {
  Catalogue catalogue;
  for (int i = 0; i < count; ++i) {
    AdvanceRecord& record = catalogue.Records[static_cast<std::size_t>(i)];
    record.Abbrev = ThreeDigits(i);
    record.Name = "  Advance " + std::to_string(i) + " ";
  }
  test::PlaceNilAndNo(catalogue, count);
  BuildGroupSets(catalogue);
  return catalogue;
}

AdvanceSet RangeSet(int first, int last) {
  AdvanceSet set;
  for (int m = first; m <= last; ++m) set.Insert(static_cast<AdvanceIndex>(m));
  return set;
}

// Layouts are written with '-' for the horizontal rule (196) and '|' for the
// vertical one (179).
std::string Glyphs(std::string text) {
  for (char& ch : text) {
    if (ch == '-') ch = static_cast<char>(196);
    if (ch == '|') ch = static_cast<char>(179);
  }
  return text;
}

class PickGridTest : public ::testing::Test {
protected:
  PickGridTest() : screen(terminal) { InitStrip(screen, strip, room); }

  // A block at strip column `start` (the strip's left end unless a test
  // moves it).
  PickGridOptions Options(bool brief, const AdvanceSet& offered, const AdvanceSet& researchable,
                          int number, AdvanceIndex selected) const {
    return {.BriefMode = brief,
            .CellWidth = 4,
            .Offered = offered,
            .Researchable = researchable,
            .Number = number,
            .Selected = selected,
            .Start = start,
            .Layout = LayOutBlock(catalogue, brief, offered, researchable, number)};
  }

  void Init(bool brief, const AdvanceSet& offered, const AdvanceSet& researchable, int number = 1,
            int selected = -1) {
    const AdvanceIndex preselected =
        selected < 0 ? catalogue.NoIndex : static_cast<AdvanceIndex>(selected);
    ASSERT_TRUE(InitPick(screen, grid, strip, catalogue,
                         Options(brief, offered, researchable, number, preselected)));
  }

  // Block rows and columns, with the block at the strip's left end.
  std::string BlockText(int row, int column, int length) const {
    return TextAt(screen.Model, grid.BlockWindow.Top + row - 1, grid.BlockWindow.Left + column - 1,
                  length);
  }
  std::uint8_t BlockAttr(int row, int column) const {
    return AttrAt(screen.Model, grid.BlockWindow.Top + row - 1, grid.BlockWindow.Left + column - 1);
  }
  std::uint8_t CellAttr(int column, int row) const {
    return BlockAttr(row + 3, 4 * (column - 1) + 1 + (grid.Block.BriefMode ? 0 : 1));
  }

  void ExpectLayout(const std::vector<std::string>& rows) const {
    const int width = PickBlockWidth(grid);
    ASSERT_EQ(rows.size(), 15u);
    for (int row = 1; row <= 15; ++row) {
      std::string expected = Glyphs(rows[static_cast<std::size_t>(row - 1)]);
      expected.resize(static_cast<std::size_t>(width), ' ');
      EXPECT_EQ(BlockText(row, 1, width), expected) << "block row " << row;
    }
  }

  // Where in the block the cursor colour is, as (column, row) of grid cells,
  // (c, 0) for the header; every other highlighted cell is reported too.
  std::vector<std::pair<int, int>> HighlightedCells() const {
    std::vector<std::pair<int, int>> found;
    const int offset = grid.Block.BriefMode ? 1 : 2;
    if (BlockAttr(2, offset) == kAttrAlert) found.emplace_back(grid.Cursor.Column, 0);
    for (int column = 1; column <= grid.Block.ColumnsUsed; ++column) {
      for (int row = 1; row <= kPickRows; ++row) {
        if (CellAttr(column, row) == kAttrAlert) found.emplace_back(column, row);
      }
    }
    return found;
  }

  // The strip columns to the right of the block are the blank background.
  void ExpectNothingRightOfBlock() const {
    for (int row = 2; row <= 16; ++row) {
      for (int column = grid.BlockWindow.Right + 1; column <= 80; ++column) {
        ASSERT_EQ(screen.Model.At(row, column), (Cell{' ', kAttrBackground}))
            << row << "," << column;
      }
    }
  }

  ScriptedTerminal terminal;
  Screen screen;
  StepStrip strip;
  StripRoom room;  // nothing stored in it: the blocks a test opens lie at `start`
  int start = 1;  // the strip column of the blocks the test opens
  Catalogue catalogue = MakeCatalogue(20);
  PickGrid grid;
};

TEST_F(PickGridTest, BriefModeListsTheOfferedSetTwelveToAColumn) {
  Init(true, RangeSet(0, 12), RangeSet(0, 15), 5);
  EXPECT_EQ(PickColumnsUsed(grid), 2);
  EXPECT_EQ(PickBlockWidth(grid), 8);
  EXPECT_EQ(grid.BlockWindow.Left, 1);
  EXPECT_EQ(grid.BlockWindow.Right, 8);
  EXPECT_EQ(CurrentWindow(screen), &grid.BlockWindow);
  ExpectLayout({"=5", "", "--------", "000 012", "001", "002", "003", "004", "005", "006", "007",
                "008", "009", "010", "011"});
  // The first advance carries no mark in brief mode.
  EXPECT_EQ(BlockText(4, 4, 1), " ");
  EXPECT_EQ(BlockAttr(1, 1), kAttrLabel);
  EXPECT_EQ(BlockAttr(1, 2), kAttrLabel);
  for (int column = 1; column <= 8; ++column) EXPECT_EQ(BlockAttr(3, column), kAttrLabel);
  // Nothing preselected: the cursor starts on row 1 of column 1.
  EXPECT_EQ(PickSelection(grid), 0);
  EXPECT_TRUE(PickHasSelection(grid));
  EXPECT_EQ(HighlightedCells(), (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(CellAttr(2, 1), kAttrBackground);
  EXPECT_EQ(PickCell(grid, 2, 2), catalogue.NoIndex);
  EXPECT_TRUE(PickCellBlocked(grid, 2, 2));
  ExpectNothingRightOfBlock();
}

// The proven mark and the best-found mark stand in the same column in the
// goal's colour and differ in their glyph; an unmarked cell keeps a blank.
TEST_F(PickGridTest, TheBestFoundMarkIsToldApartFromAProvenOne) {
  Init(true, RangeSet(0, 4), RangeSet(0, 4), 1);
  MarkPickCells(screen, grid, SetOf({1}), SetOf({2}));
  EXPECT_EQ(BlockText(5, 4, 1), std::string(1, static_cast<char>(kGoalMarkGlyph)));
  EXPECT_EQ(BlockAttr(5, 4), kAttrGoalMark);
  EXPECT_EQ(BlockText(6, 4, 1), std::string(1, static_cast<char>(kBestFoundGlyph)));
  EXPECT_EQ(BlockAttr(6, 4), kAttrGoalMark);
  EXPECT_EQ(BlockText(7, 4, 1), " ");
  EXPECT_EQ(BlockAttr(7, 4), kAttrBackground);
  // Once proven, the best found gives way to the proven marks.
  MarkPickCells(screen, grid, SetOf({2}));
  EXPECT_EQ(BlockText(5, 4, 1), " ");
  EXPECT_EQ(BlockText(6, 4, 1), std::string(1, static_cast<char>(kGoalMarkGlyph)));
}

// Full mode: group 3 (0, 3, 6) hidden, group 2 without researchable members.
class FullModeTest : public PickGridTest {
protected:
  const AdvanceSet researchable = SetOf({0, 1, 3, 4, 6, 7});
  const AdvanceSet offered = SetOf({0, 1, 4, 7});  // the first advance is never hidden
};

TEST_F(FullModeTest, ListsEachGroupInItsOwnColumnsBehindARule) {
  Init(false, offered, researchable, 7);
  EXPECT_EQ(PickColumnsUsed(grid), 3);
  EXPECT_EQ(PickBlockWidth(grid), 13);
  ExpectLayout({" =7", "|", "|------------", "|001     000*", "|004     003", "|007     006", "|",
                "|", "|", "|", "|", "|", "|", "|", "|"});
  for (int row = 2; row <= 15; ++row) EXPECT_EQ(BlockAttr(row, 1), kAttrLabel) << row;
  EXPECT_EQ(BlockAttr(1, 1), kAttrBackground);
  EXPECT_EQ(BlockAttr(1, 2), kAttrLabel);
  // Hidden members are red; the first advance, though in the hidden group, is not.
  EXPECT_EQ(CellAttr(3, 2), kAttrHidden);
  EXPECT_EQ(CellAttr(3, 3), kAttrHidden);
  EXPECT_EQ(CellAttr(3, 1), kAttrBackground);
  EXPECT_EQ(BlockAttr(4, 13), kAttrBackground);  // the "*" mark
  EXPECT_EQ(CellAttr(1, 2), kAttrBackground);
  EXPECT_EQ(grid.Block.MarkColumn, 3);
  EXPECT_EQ(grid.Block.MarkRow, 1);
  EXPECT_TRUE(PickCellBlocked(grid, 3, 2));
  EXPECT_FALSE(PickCellBlocked(grid, 3, 1));
  EXPECT_EQ(HighlightedCells(), (std::vector<std::pair<int, int>>{{1, 1}}));
  ExpectNothingRightOfBlock();
}

TEST_F(PickGridTest, FullModeStartsOnTheFirstColumnThatCanBeChosen) {
  // Group 1 (1, 4) hidden; the first advance 0 is in group 3; group 2 has members.
  Init(false, SetOf({0, 2, 3, 5}), SetOf({0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(grid.Cursor.Column, 2);
  EXPECT_EQ(grid.Cursor.Row, 1);
  EXPECT_EQ(PickSelection(grid), 2);
  EXPECT_EQ(CellAttr(1, 1), kAttrHidden);
  EXPECT_EQ(CellAttr(1, 2), kAttrHidden);
  // Sideways moves never reach the red column.
  for (int i = 0; i < 4; ++i) {
    MovePickLeft(screen, grid);
    EXPECT_NE(grid.Cursor.Column, 1);
    MovePickRight(screen, grid);
    EXPECT_NE(grid.Cursor.Column, 1);
  }
}

// A label never runs into the next block's: where "=" and the number would
// fill a block of one column the "=" goes, and a number that fills it alone
// widens the block by a blank column.
TEST_F(PickGridTest, StepLabelShowsItsSignAndStaysApart) {
  struct Case {
    int Number;
    std::string Label;  // the block's first row and the column after it
    int Width;
  };
  const Case cases[] = {{-3, "=-3  ", 4},  {0, "=0   ", 4},    {1, "=1   ", 4},   {99, "=99  ", 4},
                        {100, "100  ", 4}, {142, "142  ", 4},  {-9, "=-9  ", 4},  {-10, "-10  ", 4},
                        {-99, "-99  ", 4}, {-104, "-104 ", 5}, {-119, "-119 ", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Number);
    PickGrid fresh;
    ASSERT_TRUE(InitPick(screen, fresh, strip, catalogue,
                         Options(true, SetOf({2}), SetOf({2}), c.Number, catalogue.NoIndex)));
    EXPECT_EQ(PickBlockWidth(fresh), c.Width);
    EXPECT_EQ(TextAt(screen.Model, 2, 1, 5), c.Label);
    // The rule keeps the cells' width: a widened block has a gap before the next.
    EXPECT_EQ(TextAt(screen.Model, 4, 1, c.Width),
              std::string(4, '\xC4') + RepeatChar(' ', c.Width - 4));
    DonePick(screen, fresh);
  }
  // Blocks of more columns have room for the "=".
  EXPECT_EQ(PickLabel(142, 8), "=142");
  EXPECT_EQ(PickLabel(-104, 13), "=-104");
}

TEST_F(PickGridTest, APreselectedOfferedAdvanceStartsUnderTheCursor) {
  Init(true, RangeSet(0, 12), RangeSet(0, 12), 1, 12);
  EXPECT_EQ(HighlightedCells(), (std::vector<std::pair<int, int>>{{2, 1}}));
  EXPECT_EQ(PickSelection(grid), 12);
  EXPECT_EQ(BlockText(2, 1, 8), "        ");
}

struct HeaderCase {
  const char* What;
  bool Brief;
  int Selected;
};

class HeaderPositionTest : public FullModeTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderPositionTest, AnAdvanceNotOfferedWaitsOnTheHeaderUntilTheFirstMove) {
  const HeaderCase c = GetParam();
  Init(c.Brief, offered, researchable, 1, c.Selected);
  const int column = c.Brief ? 1 : 2;
  const std::string abbreviation = ThreeDigits(c.Selected);
  EXPECT_EQ(grid.Cursor.Row, 0);
  EXPECT_EQ(BlockText(2, column, 3), abbreviation);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(BlockAttr(2, column + i), kAttrAlert);
  EXPECT_EQ(PickSelection(grid), c.Selected);  // Enter chooses it
  EXPECT_EQ(HighlightedCells(), (std::vector<std::pair<int, int>>{{1, 0}}));

  MovePickDown(screen, grid);
  EXPECT_EQ(BlockText(2, column, 3), "   ");
  EXPECT_EQ(BlockAttr(2, column), kAttrBackground);
  EXPECT_EQ(grid.Cursor.Row, 1);
  EXPECT_EQ(PickSelection(grid), PickCell(grid, grid.Cursor.Column, 1));
  // Nothing brings it back.
  for (auto move : {MovePickUp, MovePickLeft, MovePickRight, MovePickDown}) {
    move(screen, grid);
    EXPECT_NE(grid.Cursor.Row, 0);
    EXPECT_EQ(BlockText(2, column, 3), "   ");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderPositionTest,
                         ::testing::Values(HeaderCase{"hidden", false, 3},
                                           HeaderCase{"not researchable", false, 2},
                                           HeaderCase{"brief, hidden", true, 6}),
                         [](const ::testing::TestParamInfo<HeaderCase>& param) {
                           std::string name = param.param.What;
                           for (char& ch : name) {
                             if (ch == ' ' || ch == ',') ch = '_';
                           }
                           return name;
                         });

struct MoveCase {
  const char* Grid;  // "brief13", "brief5", "full", "hiddenFirst"
  int Selected;      // preselected advance, -1 for none
  const char* Keys;  // L R U D
  int EndColumn;
  int EndRow;
};

class CursorMoveTest : public PickGridTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CursorMoveTest, EndsOnTheExpectedCell) {
  const MoveCase c = GetParam();
  const std::string name = c.Grid;
  if (name == "brief13") {
    Init(true, RangeSet(0, 12), RangeSet(0, 12), 1, c.Selected);
  } else if (name == "brief5") {
    Init(true, SetOf({2, 5, 8, 11, 14}), RangeSet(0, 19), 1, c.Selected);
  } else if (name == "full") {
    Init(false, SetOf({0, 1, 4, 7}), SetOf({0, 1, 3, 4, 6, 7}), 1, c.Selected);
  } else {
    // Group 1 (1, 4) hidden, first advance 0 in group 3.
    Init(false, SetOf({0, 2, 3, 5}), SetOf({0, 1, 2, 3, 4, 5}), 1, c.Selected);
  }
  for (const char* key = c.Keys; *key != '\0'; ++key) {
    switch (*key) {
      case 'L':
        MovePickLeft(screen, grid);
        break;
      case 'R':
        MovePickRight(screen, grid);
        break;
      case 'U':
        MovePickUp(screen, grid);
        break;
      case 'D':
        MovePickDown(screen, grid);
        break;
    }
  }
  EXPECT_EQ(grid.Cursor.Column, c.EndColumn);
  EXPECT_EQ(grid.Cursor.Row, c.EndRow);
  EXPECT_FALSE(PickCellBlocked(grid, c.EndColumn, c.EndRow));
  EXPECT_EQ(PickSelection(grid), PickCell(grid, c.EndColumn, c.EndRow));
  EXPECT_EQ(HighlightedCells(), (std::vector<std::pair<int, int>>{{c.EndColumn, c.EndRow}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CursorMoveTest,
    ::testing::Values(
        // Row 7 of column 1, right: column 2 has only row 1; right again wraps.
        MoveCase{"brief13", -1, "DDDDDDR", 2, 1}, MoveCase{"brief13", -1, "DDDDDDRR", 1, 1},
        MoveCase{"brief13", -1, "L", 2, 1}, MoveCase{"brief13", -1, "LL", 1, 1},
        MoveCase{"brief13", -1, "U", 1, 12}, MoveCase{"brief13", -1, "UD", 1, 1},
        MoveCase{"brief13", 12, "D", 2, 1}, MoveCase{"brief13", 12, "U", 2, 1},
        MoveCase{"brief13", 12, "RDDD", 1, 4},
        // A single column of 5: up from row 1 to row 5, down from 5 to 1,
        // sideways back to its own cell.
        MoveCase{"brief5", -1, "U", 1, 5}, MoveCase{"brief5", -1, "UD", 1, 1},
        MoveCase{"brief5", -1, "DDL", 1, 3}, MoveCase{"brief5", -1, "DDR", 1, 3},
        // Full mode passes over the empty group column and the red cells.
        MoveCase{"full", -1, "R", 3, 1}, MoveCase{"full", -1, "RR", 1, 1},
        MoveCase{"full", -1, "L", 3, 1}, MoveCase{"full", -1, "DDR", 3, 1},
        MoveCase{"full", -1, "DDL", 3, 1}, MoveCase{"full", -1, "RD", 3, 1},
        MoveCase{"full", -1, "RU", 3, 1}, MoveCase{"full", -1, "U", 1, 3},
        MoveCase{"full", -1, "DDD", 1, 1},
        // From the header: down goes to row 1 of the same column when it can
        // be chosen; otherwise on to the right.
        MoveCase{"full", 3, "D", 1, 1}, MoveCase{"full", 3, "R", 3, 1},
        MoveCase{"full", 3, "U", 1, 3}, MoveCase{"hiddenFirst", 4, "D", 2, 1},
        MoveCase{"hiddenFirst", 4, "R", 3, 1}, MoveCase{"hiddenFirst", 4, "L", 3, 1},
        MoveCase{"hiddenFirst", 4, "U", 2, 2}, MoveCase{"hiddenFirst", -1, "D", 2, 2},
        MoveCase{"hiddenFirst", -1, "DDL", 3, 1}),
    // "full_from3_keysRU": the grid, the preselected advance, the keys.
    [](const ::testing::TestParamInfo<MoveCase>& param) {
      const MoveCase& c = param.param;
      return std::string(c.Grid) + "_" +
             (c.Selected < 0 ? std::string("fromHeader") : "from" + std::to_string(c.Selected)) +
             "_keys" + c.Keys;
    });

TEST_F(PickGridTest, TheNameWindowStaysInsideTheScreen) {
  start = 300;  // the block lies at the right end of the screen
  Init(true, SetOf({7}), SetOf({7}));
  ASSERT_EQ(grid.BlockWindow.Left, 77);
  const ScreenModel before = screen.Model;
  ShowPickName(screen, grid);
  const std::string text = "\"Advance 7\"";
  EXPECT_EQ(grid.NameWindow.Left, 70);
  EXPECT_EQ(grid.NameWindow.Right, 80);
  EXPECT_EQ(TextAt(screen.Model, 5, 70, 11), text);
  for (int column = 70; column <= 80; ++column) EXPECT_EQ(AttrAt(screen.Model, 5, column), 79);
  HidePickName(screen, grid);
  EXPECT_EQ(screen.Model.Cells, before.Cells) << DiffScreens(before, screen.Model);
  EXPECT_EQ(CurrentWindow(screen), &grid.BlockWindow);
}

TEST_F(PickGridTest, TheNameWindowStartsAtTheCellsColumn) {
  // Full mode: one column left of the cell text, on the cursor's row.
  Init(false, SetOf({0, 1, 4, 7}), SetOf({0, 1, 3, 4, 6, 7}));
  MovePickRight(screen, grid);
  ShowPickName(screen, grid);
  EXPECT_EQ(grid.NameWindow.Left, 9);
  EXPECT_EQ(grid.NameWindow.Top, 5);
  EXPECT_EQ(TextAt(screen.Model, 5, 9, 11), "\"Advance 0\"");
  HidePickName(screen, grid);

  // At the header position: the preselected advance's name on block row 2.
  PickGrid header;
  DonePick(screen, grid);
  ASSERT_TRUE(
      InitPick(screen, header, strip, catalogue, Options(true, SetOf({0}), SetOf({0, 3}), 1, 3)));
  ShowPickName(screen, header);
  EXPECT_EQ(header.NameWindow.Left, 1);
  EXPECT_EQ(TextAt(screen.Model, 3, 1, 11), "\"Advance 3\"");
  HidePickName(screen, header);
  DonePick(screen, header);

  // In full mode the header's name starts on the rule column, not on the text.
  PickGrid fullHeader;
  ASSERT_TRUE(InitPick(screen, fullHeader, strip, catalogue,
                       Options(false, SetOf({0}), SetOf({0, 3}), 1, 3)));
  ASSERT_EQ(fullHeader.Cursor.Row, 0);
  ShowPickName(screen, fullHeader);
  EXPECT_EQ(fullHeader.NameWindow.Left, 1);
  EXPECT_EQ(fullHeader.NameWindow.Top, 3);
  EXPECT_EQ(TextAt(screen.Model, 3, 1, 11), "\"Advance 3\"");
  HidePickName(screen, fullHeader);
  DonePick(screen, fullHeader);
}

TEST_F(PickGridTest, DonePickAlsoTakesDownAnOpenNameWindow) {
  ShowStrip(screen, strip, start);
  const ScreenModel before = screen.Model;
  Init(true, SetOf({3}), SetOf({3}));
  ShowPickName(screen, grid);  // wider than the block, over the strip
  ASSERT_TRUE(grid.NameWindow.Shown);
  DonePick(screen, grid);
  EXPECT_FALSE(grid.NameWindow.Open);
  EXPECT_FALSE(grid.BlockWindow.Open);
  // Nothing of the grid stays on the window stack once the grid is done.
  EXPECT_EQ(CurrentWindow(screen), &strip.View);
  EXPECT_EQ(screen.Model.Cells, before.Cells) << DiffScreens(before, screen.Model);
}

TEST_F(PickGridTest, AnEmptyGridHasNoCursorAndMovesReturn) {
  for (bool brief : {true, false}) {
    PickGrid empty;
    ASSERT_TRUE(InitPick(screen, empty, strip, catalogue,
                         Options(brief, AdvanceSet{}, AdvanceSet{}, 1, catalogue.NoIndex)));
    EXPECT_EQ(PickColumnsUsed(empty), brief ? 1 : 3);
    EXPECT_FALSE(PickHasSelection(empty));
    EXPECT_EQ(PickSelection(empty), catalogue.NoIndex);
    const ScreenModel before = screen.Model;
    for (auto move : {MovePickLeft, MovePickRight, MovePickUp, MovePickDown}) {
      move(screen, empty);
      EXPECT_EQ(empty.Cursor.Row, 0);
      EXPECT_EQ(PickSelection(empty), catalogue.NoIndex);
    }
    ShowPickName(screen, empty);  // nothing to name
    HidePickName(screen, empty);
    EXPECT_EQ(screen.Model.Cells, before.Cells) << DiffScreens(before, screen.Model);
    EXPECT_EQ(CurrentWindow(screen), &empty.BlockWindow);
    DonePick(screen, empty);
  }
}

TEST_F(PickGridTest, AnEmptyGridKeepsAPreselectedAdvanceOnTheHeader) {
  Init(true, AdvanceSet{}, AdvanceSet{}, 1, 5);
  EXPECT_EQ(BlockText(2, 1, 3), "005");
  EXPECT_EQ(BlockAttr(2, 1), kAttrAlert);
  for (auto move : {MovePickLeft, MovePickRight, MovePickUp, MovePickDown}) move(screen, grid);
  EXPECT_EQ(grid.Cursor.Row, 0);
  EXPECT_EQ(PickSelection(grid), 5);
  EXPECT_EQ(BlockText(2, 1, 3), "005");
}

TEST_F(PickGridTest, AFullCatalogueFitsTwelveColumnsInFullMode) {
  catalogue = MakeCatalogue(119);
  const AdvanceSet everything = RangeSet(0, 118);
  AdvanceSet offered = everything.Without(catalogue.Groups[1]);  // group 2 hidden
  Init(false, offered, everything);
  EXPECT_EQ(PickColumnsUsed(grid), 12);
  EXPECT_EQ(PickBlockWidth(grid), 49);
  // Group 1 (1, 4, ..., 118) takes columns 1-4, group 2 columns 5-8, group 3 9-12.
  EXPECT_EQ(PickCell(grid, 1, 1), 1);
  EXPECT_EQ(PickCell(grid, 4, 4), 118);
  EXPECT_EQ(PickCell(grid, 4, 5), catalogue.NoIndex);
  EXPECT_EQ(PickCell(grid, 5, 1), 2);
  EXPECT_EQ(PickCell(grid, 8, 3), 116);
  EXPECT_EQ(PickCell(grid, 9, 1), 0);
  EXPECT_EQ(PickCell(grid, 12, 4), 117);
  EXPECT_EQ(BlockText(7, 46, 3), "117");
  EXPECT_EQ(BlockText(4, 34, 4), "000*");
  EXPECT_EQ(CellAttr(5, 1), kAttrHidden);
  ExpectNothingRightOfBlock();
  // Moving left from column 1 wraps over the red run to the last column.
  MovePickLeft(screen, grid);
  EXPECT_EQ(grid.Cursor.Column, 12);
}

TEST_F(PickGridTest, BriefModeOfAFullCatalogueTakesTenColumns) {
  catalogue = MakeCatalogue(119);
  Init(true, RangeSet(0, 118), RangeSet(0, 118));
  EXPECT_EQ(PickColumnsUsed(grid), 10);
  EXPECT_EQ(PickBlockWidth(grid), 40);
  EXPECT_EQ(PickCell(grid, 10, 11), 118);
  MovePickLeft(screen, grid);
  EXPECT_EQ(grid.Cursor.Column, 10);
  MovePickUp(screen, grid);
  EXPECT_EQ(grid.Cursor.Row, 11);
}

TEST_F(PickGridTest, MoreAdvancesThanTheGridHoldsAreLeftOutNotWrittenOutside) {
  catalogue = MakeCatalogue(180);  // a table larger than rules.txt allows
  Init(true, RangeSet(0, 179), RangeSet(0, 179));
  EXPECT_EQ(PickColumnsUsed(grid), kPickColumns);
  EXPECT_EQ(PickCell(grid, 12, 12), 143);
  for (int column = 1; column <= kPickColumns; ++column) {
    for (int row = 1; row <= kPickRows; ++row) {
      ASSERT_FALSE(PickCellBlocked(grid, column, row)) << column << "," << row;
      ASSERT_EQ(PickCell(grid, column, row), (column - 1) * kPickRows + row - 1);
    }
  }
  ExpectNothingRightOfBlock();
  MovePickLeft(screen, grid);
  EXPECT_EQ(PickSelection(grid), 132);
}

TEST_F(PickGridTest, NoRoomInTheStripDrawsNothing) {
  start = 2100;
  ShowStrip(screen, strip, start);
  const ScreenModel before = screen.Model;
  EXPECT_FALSE(InitPick(screen, grid, strip, catalogue,
                        Options(true, SetOf({1}), SetOf({1}), 1, catalogue.NoIndex)));
  EXPECT_FALSE(grid.BlockWindow.Open);
  EXPECT_EQ(screen.Model.Cells, before.Cells);
  DonePick(screen, grid);  // harmless on a grid without a block
  EXPECT_EQ(screen.Model.Cells, before.Cells);
}

TEST_F(PickGridTest, AStoredBlockKeepsTheChoiceAndDonePickRestoresTheStrip) {
  ShowStrip(screen, strip, start);
  const ScreenModel before = screen.Model;
  Init(false, SetOf({0, 1, 4, 7}), SetOf({0, 1, 3, 4, 6, 7}), 1, 4);
  ASSERT_TRUE(StoreStripBlock(screen, strip, start, PickBlockWidth(grid)));
  start += PickBlockWidth(grid);
  DonePick(screen, grid);
  EXPECT_FALSE(grid.BlockWindow.Open);
  EXPECT_EQ(screen.Model.Cells, before.Cells) << DiffScreens(before, screen.Model);

  // The next step's block sits right of the stored one, which shows the choice.
  PickGrid next;
  ASSERT_TRUE(InitPick(screen, next, strip, catalogue,
                       Options(false, SetOf({0}), SetOf({0}), 2, catalogue.NoIndex)));
  EXPECT_EQ(next.BlockWindow.Left, 14);
  EXPECT_EQ(TextAt(screen.Model, 6, 2, 3), "004");
  EXPECT_EQ(AttrAt(screen.Model, 6, 2), kAttrAlert);
  EXPECT_EQ(TextAt(screen.Model, 2, 15, 2), "=2");
  DonePick(screen, next);
}

}  // namespace
}  // namespace bw
