/*
 * Checks an off-screen grid of character cells that text can be written into and copied to and
 * from the current window. Plain tests cover which sizes can be created, how writes are cut at the
 * row ends and what happens to a grid without cells. The VirtualCopy fixture sets a lettered grid
 * against a framed window on a dotted screen, so the letters show which cells a copy reached.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/utf8.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"
#include "textui/screen.h"

namespace bw {
namespace {

// Rows and columns count from one while Cells is one flat run, row after row: row 2, column 1 of
// an 8-column grid is Cells[8]. The row must exist, as the index is not checked here.
std::string VirtualRow(const VirtualScreen& vs, int row) {
  std::string text;
  for (int column = 1; column <= vs.Columns; ++column)
    AppendUtf8(text, vs.Cells[static_cast<std::size_t>((row - 1) * vs.Columns + column - 1)].Char);
  return text;
}

TEST(VirtualScreen, CreateRefusesEmptyOrTooLargeGrids) {
  struct Case {
    int Rows, Columns;
    bool Made;
  };
  // 15 x 2184 is 32,760 cells, which at two bytes each makes the 65,520. Two cases test the
  // arithmetic: -4 x -4 has a positive product, and 100000 x 100000 does not fit a 32-bit int.
  const Case cases[] = {
      {15, 2180, true}, {15, 2184, true},  {15, 2185, false},  // 65,520 bytes is the most
      {1, 32760, true}, {1, 32761, false}, {0, 10, false},    {10, 0, false},
      {-1, 10, false},  {10, -1, false},   {-4, -4, false},   {100000, 100000, false},
  };
  for (const Case& c : cases) {
    VirtualScreen vs;
    ASSERT_TRUE(CreateVirtualScreen(vs, 2, 3));
    vs.Cells[0].Char = 'k';
    EXPECT_EQ(CreateVirtualScreen(vs, c.Rows, c.Columns), c.Made) << c.Rows << "x" << c.Columns;
    if (c.Made) {
      EXPECT_EQ(vs.Cells.size(),
                static_cast<std::size_t>(c.Rows) * static_cast<std::size_t>(c.Columns));
    } else {
      EXPECT_EQ(vs.Rows, 2);
      EXPECT_EQ(vs.Columns, 3);
      EXPECT_EQ(vs.Cells[0].Char, 'k') << "a refused create leaves the grid alone";
    }
  }
}

TEST(VirtualScreen, WritesAreCutAtTheEndOfTheirRow) {
  VirtualScreen vs;
  ASSERT_TRUE(CreateVirtualScreen(vs, 3, 8));
  FillVirtualScreen(vs, 0x7F, '.');
  WriteVirtualScreen(vs, "abcdef", 1, 5, 0x70);
  WriteVirtualScreen(vs, "last", 3, 6, 0x70);
  // X and Y fall on columns -1 and 0, off the grid, so Z alone lands, in column 1.
  WriteVirtualScreen(vs, "XYZ", 2, -1, 0x70);
  WriteVirtualScreen(vs, "no", 0, 1, 0x70);
  WriteVirtualScreen(vs, "no", 4, 1, 0x70);
  EXPECT_EQ(VirtualRow(vs, 1), "....abcd");
  EXPECT_EQ(VirtualRow(vs, 2), "Z.......") << "nothing spilled into the next row";
  EXPECT_EQ(VirtualRow(vs, 3), ".....las");
  EXPECT_EQ(vs.Cells[4].Attr, 0x70);
  EXPECT_EQ(vs.Cells[3].Attr, 0x7F);
}

class VirtualCopy : public ::testing::Test {
protected:
  void SetUp() override {
    // The window below opens with Clear off, so its inside shows these dots and a cell the copy
    // did not reach can be told from one it did.
    for (Cell& cell : screen.Model.Cells) cell = Cell{'.', 1};
    ASSERT_TRUE(CreateVirtualScreen(vs, 3, 20));
    for (int row = 1; row <= 3; ++row)
      WriteVirtualScreen(vs, "ABCDEFGHIJKLMNOPQRST", row, 1, static_cast<std::uint8_t>(row));
    // Inside columns 11..20 (10 wide), rows 6..9 (4 high).
    ASSERT_TRUE(OpenWindow(screen, window,
                           {.Left = 10,
                            .Top = 5,
                            .Right = 21,
                            .Bottom = 10,
                            .Frame = FrameStyle::Double,
                            .Clear = false,
                            .WindowAttr = 7,
                            .FrameAttr = 7,
                            .HeaderAttr = 7}));
    ASSERT_TRUE(ShowWindow(screen, window));
  }
  ScriptedTerminal term;
  Screen screen{term};
  VirtualScreen vs;
  Window window;
};

TEST_F(VirtualCopy, ToWindowCopiesAsFarAsBothReach) {
  CopyVirtualToWindow(screen, vs, 2, 15);  // grid rows 2..3, columns 15..20
  EXPECT_EQ(TextAt(screen.Model, 6, 11, 10), "OPQRST....");
  EXPECT_EQ(TextAt(screen.Model, 7, 11, 10), "OPQRST....");
  EXPECT_EQ(TextAt(screen.Model, 8, 11, 10), "..........");
  EXPECT_EQ(AttrAt(screen.Model, 6, 11), 2);
  EXPECT_EQ(AttrAt(screen.Model, 7, 11), 3);
  EXPECT_EQ(TextAt(screen.Model, 6, 21, 1), std::string(1, static_cast<char>(186)));

  // Inside (1, 1) stands for grid row 0, column -1, so the first inside row and the first two
  // inside columns have no grid cell and keep what the earlier copy left, here "OP".
  CopyVirtualToWindow(screen, vs, 0, -1);  // the grid's corner lands at inside (2, 3)
  EXPECT_EQ(TextAt(screen.Model, 7, 11, 10), "OPABCDEFGH");
  EXPECT_EQ(TextAt(screen.Model, 9, 11, 10), "..ABCDEFGH");
}

TEST_F(VirtualCopy, FromWindowCopiesAsFarAsBothReach) {
  WriteInWindow(screen, "0123456789", 1, 1, 40);
  WriteInWindow(screen, "abcdefghij", 4, 1, 41);
  // Grid columns 16 to 20 take five of the ten characters, and window row 4 has no grid row to go
  // to.
  CopyWindowToVirtual(screen, vs, 1, 16);
  EXPECT_EQ(VirtualRow(vs, 1), "ABCDEFGHIJKLMNO01234");
  EXPECT_EQ(VirtualRow(vs, 2), "ABCDEFGHIJKLMNO.....");
  EXPECT_EQ(VirtualRow(vs, 3), "ABCDEFGHIJKLMNO.....");
  EXPECT_EQ(vs.Cells[15].Attr, 40);

  // A round trip: what goes into the grid comes back out unchanged.
  const ScreenModel before = screen.Model;
  CopyWindowToVirtual(screen, vs, 1, 1);
  // Blanking in between proves that the text compared below came out of the grid.
  BlankWindow(screen);
  CopyVirtualToWindow(screen, vs, 1, 1);
  for (int row = 6; row <= 8; ++row)
    EXPECT_EQ(TextAt(screen.Model, row, 11, 10), TextAt(before, row, 11, 10));
}

TEST(VirtualScreen, NeverCreatedGridIsLeftAloneByEveryOperation) {
  ScriptedTerminal term;
  Screen screen{term};
  for (Cell& cell : screen.Model.Cells) cell = Cell{'.', 1};
  const ScreenModel before = screen.Model;
  VirtualScreen never;
  VirtualScreen refused;
  EXPECT_FALSE(CreateVirtualScreen(refused, 0, 5));
  for (VirtualScreen* vs : {&never, &refused}) {
    FillVirtualScreen(*vs, 7, 'x');
    WriteVirtualScreen(*vs, "text", 1, 1, 7);
    CopyVirtualToWindow(screen, *vs, 1, 1);
    CopyWindowToVirtual(screen, *vs, 1, 1);
    EXPECT_TRUE(vs->Cells.empty());
  }
  EXPECT_TRUE(screen.Model.Cells == before.Cells);
}

}  // namespace
}  // namespace bw
