#include "widgets/step_strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/fatal_error.h"
#include "text/cp437.h"

namespace bw {
namespace {

class SilentTerminal : public Terminal {
public:
  void Present(const ScreenModel&) override {}
  void PresentNotice(const std::vector<std::string>&) override {}
  bool KeyWaiting() override { return false; }
  KeyPress ReadKey() override { return {}; }
};

// Turns down a request of any size, which makes a push on a stack using this gate fail on demand.
struct RefusingGate : AllocationGate {
  bool MayAllocate(std::size_t) override { return false; }
};

// Rows and columns count from 1 while Cells is a flat vector stored row after row, hence the two
// subtractions. With 2180 columns, row 2 column 1 is index 2180.
const Cell& BufferCell(const StepStrip& strip, int row, int column) {
  return strip.Buffer
      .Cells[static_cast<std::size_t>((row - 1) * strip.Buffer.Columns + (column - 1))];
}

// Every buffer column gets its own character, so what the view shows tells
// which columns it shows.
void MarkBufferColumns(StepStrip& strip) {
  for (int column = 1; column <= kStripColumns; ++column) {
    // The codes run from 33 to 122 and repeat only every 90 columns. The view is 80 wide, so no
    // character appears twice in one of its rows, and a view shifted by a few columns cannot match
    // by accident.
    const auto ch = static_cast<char>(33 + column % 90);
    for (int row = 1; row <= kStripRows; ++row) {
      // The row number serves as the attribute, so a cell copied to the wrong row is noticed as
      // well.
      WriteVirtualScreen(strip.Buffer, std::string(1, ch), row, column,
                         static_cast<std::uint8_t>(row));
    }
  }
}

// The strip rows of the screen show buffer columns first..first + 79.
::testing::AssertionResult ViewShows(const Screen& screen, const StepStrip& strip, int first) {
  for (int row = 1; row <= kStripRows; ++row) {
    for (int column = 1; column <= kStripShownColumns; ++column) {
      // Older blocks left of the view: the first cell of its rule row says so.
      const Cell expected = row == kStripRuleRow && column == 1 && first > 1
                                ? Cell{Cp437ToUnicode(kStripOlderMark), kAttrLabel}
                                : BufferCell(strip, row, first + column - 1);
      if (!(screen.Model.At(row + 1, column) == expected)) {
        return ::testing::AssertionFailure() << "screen row " << row + 1 << " column " << column
                                             << " is not buffer column " << first + column - 1;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class StepStripTest : public ::testing::Test {
protected:
  StepStripTest() : screen(terminal) { InitStrip(screen, strip, room); }

  // Takes the room for a block, opens it, fills it with `ch` and stores it,
  // as the screen does for a step the session recorded.
  bool StoreBlock(int width, char ch) {
    const int start = room.NextColumn;
    if (!TakeStripRoom(room, width)) return false;
    Window block;
    if (!OpenStripBlock(screen, strip, block, start, width)) return false;
    RaiseWindow(screen, block);
    for (int row = 1; row <= kStripRows; ++row) {
      WriteInWindow(screen, std::string(static_cast<std::size_t>(width), ch), row, 1, kAttrLabel);
    }
    const bool stored = StoreStripBlock(screen, strip, start, width);
    CloseTopWindow(screen);
    FreeWindow(screen, block);
    return stored;
  }

  // Gives the newest block's room back and blanks it, as for a step taken back.
  void DropBlock() {
    const int width = GiveBackStripRoom(room);
    DropStripBlock(screen, strip, room.NextColumn, width);
  }

  SilentTerminal terminal;
  Screen screen;
  StepStrip strip;
  StripRoom room;
};

TEST_F(StepStripTest, StartsBlank) {
  ASSERT_EQ(strip.Buffer.Rows, kStripRows);
  ASSERT_EQ(strip.Buffer.Columns, kStripColumns);
  for (const Cell& cell : strip.Buffer.Cells) ASSERT_EQ(cell, (Cell{' ', kAttrBackground}));
  EXPECT_EQ(strip.View.Left, 1);
  EXPECT_EQ(strip.View.Right, 80);
  EXPECT_EQ(strip.View.Top, 2);
  EXPECT_EQ(strip.View.Bottom, 16);
  EXPECT_FALSE(strip.View.Framed());
}

// One opening of a block and the view it should lead to. With NextColumn 100 and width 13 the
// block would fill buffer columns 100 to 112. For 112 to fall on screen column 80 the view must
// start at 112 - 79 = 33, which puts the block on screen columns 68 to 80.
struct ScrollCase {
  int NextColumn;
  int Width;
  int FirstShown;  // buffer column on screen column 1
  int WindowLeft;  // screen columns of the block window
  int WindowRight;
};

class StripScrollTest : public StepStripTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(StripScrollTest, ScrollsSoTheNewBlockEndsTheFilledPart) {
  const ScrollCase c = GetParam();
  MarkBufferColumns(strip);
  Window block;
  ASSERT_TRUE(OpenStripBlock(screen, strip, block, c.NextColumn, c.Width));
  EXPECT_TRUE(ViewShows(screen, strip, c.FirstShown));
  EXPECT_TRUE(block.Open);
  EXPECT_FALSE(block.Shown);
  EXPECT_EQ(block.Left, c.WindowLeft);
  EXPECT_EQ(block.Right, c.WindowRight);
  EXPECT_EQ(block.Top, 2);
  EXPECT_EQ(block.Bottom, 16);
  EXPECT_EQ(block.WindowAttr, kAttrBackground);
  EXPECT_FALSE(block.Framed());
  FreeWindow(screen, block);
}

// Covers a strip that needs no scrolling, a block ending exactly on column 80 (77 + 4 - 1), the
// first scrolled positions, a 49-column block and the last column at which a block of 4 may open.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripScrollTest,
    ::testing::Values(ScrollCase{1, 4, 1, 1, 4}, ScrollCase{100, 13, 33, 68, 80},
                      ScrollCase{81, 4, 5, 77, 80}, ScrollCase{77, 4, 1, 77, 80},
                      ScrollCase{60, 49, 29, 32, 80}, ScrollCase{2055, 4, 1979, 77, 80}),
    [](const ::testing::TestParamInfo<ScrollCase>& param) {
      // The generated names may hold only letters, digits and underscores and must be unique, so a
      // new case needs a NextColumn and Width pair not used yet.
      return "NextColumn" + std::to_string(param.param.NextColumn) + "Width" +
             std::to_string(param.param.Width);
    });

TEST_F(StepStripTest, ShowStripKeepsTheLastFilledColumnOnColumn80) {
  MarkBufferColumns(strip);
  for (const auto& [next, first] :
       std::vector<std::pair<int, int>>{{1, 1}, {80, 1}, {81, 1}, {82, 2}, {1000, 920}}) {
    ShowStrip(screen, strip, next);
    EXPECT_TRUE(ViewShows(screen, strip, first)) << "NextColumn " << next;
  }
}

TEST_F(StepStripTest, OpenRefusesABlockWithoutRoomAndChangesNothing) {
  MarkBufferColumns(strip);
  ShowStrip(screen, strip, 2056);
  const ScreenModel before = screen.Model;
  Window block;
  EXPECT_FALSE(OpenStripBlock(screen, strip, block, 2056, 4));  // 4 + 2056 + 121 passes 2180
  EXPECT_FALSE(block.Open);
  EXPECT_EQ(screen.Model.Cells, before.Cells);

  EXPECT_TRUE(OpenStripBlock(screen, strip, block, 2055, 4));  // exactly at the margin
  FreeWindow(screen, block);
}

TEST_F(StepStripTest, OpenRefusesWidthsNoScreenCanHold) {
  Window block;
  EXPECT_FALSE(OpenStripBlock(screen, strip, block, 1, 0));
  EXPECT_FALSE(OpenStripBlock(screen, strip, block, 1, 81));
  EXPECT_FALSE(block.Open);
}

TEST_F(StepStripTest, AWindowThatCannotBeMadeStopsTheProgram) {
  Window block;
  ASSERT_TRUE(OpenStripBlock(screen, strip, block, 1, 4));
  RaiseWindow(screen, block);  // a shown window cannot be made anew
  try {
    OpenStripBlock(screen, strip, block, 1, 4);
    FAIL() << "no fatal stop";
  } catch (const FatalStop& stop) {
    EXPECT_EQ(stop.Message, "makewindow error");
  }
}

TEST_F(StepStripTest, TheWidestBlockStoredLastStillLeavesRoomToOpenTheNext) {
  // A full-mode block of twelve columns is 49 wide: storing one at the last
  // column with room must leave room to open another of the same width.
  room.NextColumn = 1938;
  ASSERT_TRUE(StripHasRoom(room));
  ASSERT_TRUE(StoreBlock(49, 'w'));
  EXPECT_EQ(room.NextColumn, 1987);
  EXPECT_FALSE(StripHasRoom(room));
  Window block;
  EXPECT_TRUE(OpenStripBlock(screen, strip, block, room.NextColumn, 49));
  FreeWindow(screen, block);
}

TEST_F(StepStripTest, StoreCopiesTheBlockIntoItsColumns) {
  ASSERT_TRUE(StoreBlock(4, 'a'));
  ASSERT_TRUE(StoreBlock(13, 'b'));
  EXPECT_EQ(room.NextColumn, 18);
  for (int row = 1; row <= kStripRows; ++row) {
    for (int column = 1; column <= 20; ++column) {
      const Cell expected = column <= 4    ? Cell{'a', kAttrLabel}
                            : column <= 17 ? Cell{'b', kAttrLabel}
                                           : Cell{' ', kAttrBackground};
      ASSERT_EQ(BufferCell(strip, row, column), expected) << row << "," << column;
    }
  }
  ShowStrip(screen, strip, room.NextColumn);
  EXPECT_TRUE(ViewShows(screen, strip, 1));
}

TEST_F(StepStripTest, DropAfterStoreLeavesBufferAndScreenAsBefore) {
  // Once with a short strip, once after it has begun to scroll.
  for (int blocksBefore : {0, 24}) {
    for (int i = 0; i < blocksBefore; ++i) ASSERT_TRUE(StoreBlock(4, static_cast<char>('c' + i)));
    ShowStrip(screen, strip, room.NextColumn);
    const std::vector<Cell> buffer = strip.Buffer.Cells;
    const ScreenModel shown = screen.Model;
    const int next = room.NextColumn;

    ASSERT_TRUE(StoreBlock(13, 'z'));
    ShowStrip(screen, strip, room.NextColumn);
    ASSERT_NE(screen.Model.Cells, shown.Cells);
    DropBlock();

    EXPECT_EQ(room.NextColumn, next);
    EXPECT_EQ(strip.Buffer.Cells, buffer);
    EXPECT_EQ(screen.Model.Cells, shown.Cells);
    EXPECT_EQ(room.Widths.Size, static_cast<std::size_t>(blocksBefore));
  }
}

TEST_F(StepStripTest, DroppingTheOnlyBlockEmptiesTheStrip) {
  ShowStrip(screen, strip, room.NextColumn);
  ASSERT_TRUE(StoreBlock(4, 'q'));
  DropBlock();
  EXPECT_EQ(room.NextColumn, 1);
  EXPECT_TRUE(StackEmpty(room.Widths));
  for (const Cell& cell : strip.Buffer.Cells) ASSERT_EQ(cell, (Cell{' ', kAttrBackground}));
  for (int row = 2; row <= 16; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(screen.Model.At(row, column), (Cell{' ', kAttrBackground}));
    }
  }
}

TEST_F(StepStripTest, ARefusedWidthPushStoresNothing) {
  ASSERT_TRUE(StoreBlock(4, 'a'));
  const std::vector<Cell> buffer = strip.Buffer.Cells;
  RefusingGate refuse;
  room.Widths.Gate = &refuse;
  EXPECT_FALSE(StoreBlock(8, 'b'));
  room.Widths.Gate = nullptr;
  EXPECT_EQ(room.NextColumn, 5);
  EXPECT_EQ(strip.Buffer.Cells, buffer);
  EXPECT_EQ(StackElements(room.Widths), (std::vector<std::uint8_t>{4}));

  // The strip and its room are still in step: one drop takes back the one
  // stored block, and a drop on the empty strip does nothing.
  DropBlock();
  DropBlock();
  EXPECT_EQ(room.NextColumn, 1);
  EXPECT_TRUE(StackEmpty(room.Widths));
  for (const Cell& cell : strip.Buffer.Cells) ASSERT_EQ(cell, (Cell{' ', kAttrBackground}));
}

TEST_F(StepStripTest, StoreRefusesBlocksItCannotPlace) {
  // Makes a block window `width` wide at the left of the strip rows current.
  std::vector<Window> blocks(3);
  auto currentBlock = [&](std::size_t which, int width) {
    ASSERT_TRUE(OpenWindow(screen, blocks[which],
                           {.Left = 1,
                            .Top = 2,
                            .Right = width,
                            .Bottom = 16,
                            .Keep = true,
                            .WindowAttr = kAttrBackground,
                            .FrameAttr = 0,
                            .HeaderAttr = 0}));
    RaiseWindow(screen, blocks[which]);
  };
  currentBlock(0, 80);
  EXPECT_FALSE(StoreStripBlock(screen, strip, 1, 0));
  currentBlock(1, 12);
  const std::vector<Cell> buffer = strip.Buffer.Cells;
  EXPECT_FALSE(StoreStripBlock(screen, strip, 2170, 12));  // would pass column 2180
  EXPECT_EQ(strip.Buffer.Cells, buffer);
  currentBlock(2, 11);
  EXPECT_TRUE(StoreStripBlock(screen, strip, 2170, 11));  // ends exactly on column 2180
}

TEST_F(StepStripTest, StoreRefusesAWindowThatIsNotABlockOfThatWidth) {
  // Storing copies the whole current window but records `width`: with any
  // other window current the buffer would no longer match Widths.
  ShowStrip(screen, strip, 1);
  for (int row = 1; row <= kStripRows; ++row) {
    WriteInWindow(screen, std::string(80, 'v'), row, 1, kAttrLabel);
  }
  const std::vector<Cell> buffer = strip.Buffer.Cells;
  EXPECT_FALSE(StoreStripBlock(screen, strip, 1, 4));  // the view itself, 80 wide
  Window shortBlock;
  ASSERT_TRUE(OpenWindow(screen, shortBlock,
                         {.Left = 1,
                          .Top = 2,
                          .Right = 4,
                          .Bottom = 10,
                          .Keep = true,
                          .WindowAttr = kAttrBackground,
                          .FrameAttr = 0,
                          .HeaderAttr = 0}));
  RaiseWindow(screen, shortBlock);
  EXPECT_FALSE(StoreStripBlock(screen, strip, 1, 4));  // 4 wide but not 15 rows high
  EXPECT_EQ(strip.Buffer.Cells, buffer);
}

// A block cut by an edge of the view would pass for a whole narrower block:
// it shows only its rule (under the marks), its other cells blank, while the
// blocks that fit stay whole. Blocks of `Width` hold their own letter.
TEST_F(StepStripTest, ABlockCutByAnEdgeShowsOnlyItsRule) {
  const struct {
    const char* Title;
    int Width, Count;
    bool LookBack;
    int CutLeft;   // view columns 1..CutLeft belong to a cut block
    int CutRight;  // view columns CutRight..80 do, 0 for none
  } cases[] = {
      {"the live view starts inside the oldest block shown", 7, 12, false, 3, 0},
      {"the live view starts at a block", 4, 21, false, 0, 0},
      {"looking back, the last block runs past the right edge", 7, 12, true, 0, 78},
      {"looking back, the last block ends at the right edge", 8, 11, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Title);
    InitStrip(screen, strip, room);
    ClearStripRoom(room);
    for (int i = 0; i < c.Count; ++i) ASSERT_TRUE(StoreBlock(c.Width, static_cast<char>('a' + i)));
    StripLookBack look;
    look.LiveWidth = 4;
    int first = std::max(1, room.NextColumn - kStripShownColumns);
    if (c.LookBack) {
      MoveLookBack(screen, strip, room, look, LookBackMove::Oldest);
      ASSERT_TRUE(look.Active);
      first = look.First;
    } else {
      ShowStrip(screen, strip, room.NextColumn);
    }
    std::string wrong;  // the first cell that is not as it should be
    for (int column = 1; column <= kStripShownColumns; ++column) {
      const bool cut = column <= c.CutLeft || (c.CutRight > 0 && column >= c.CutRight);
      for (int row = 1; row <= kStripRows && wrong.empty(); ++row) {
        const Cell expected =
            cut ? Cell{' ', kAttrBackground} : BufferCell(strip, row, first + column - 1);
        if (row != kStripRuleRow && !(screen.Model.At(kStripTop + row - 1, column) == expected))
          wrong = "row " + std::to_string(row) + " column " + std::to_string(column);
      }
      // The rule row keeps the block's rule under the marks.
      const Cell rule = screen.Model.At(kStripTop + kStripRuleRow - 1, column);
      if (column == 1 && first > 1) {
        EXPECT_EQ(rule.Char, Cp437ToUnicode(kStripOlderMark));
      } else if (column == kStripShownColumns && c.LookBack) {
        EXPECT_EQ(rule.Char, Cp437ToUnicode(kStripNewerMark));
      } else {
        EXPECT_EQ(rule, BufferCell(strip, kStripRuleRow, first + column - 1)) << column;
      }
    }
    EXPECT_EQ(wrong, "");
    EndLookBack(screen, look);
  }
}

}  // namespace
}  // namespace bw
