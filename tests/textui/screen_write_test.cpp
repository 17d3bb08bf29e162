// Writes land where the window's inside says and nowhere else.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/screen_text.h"
#include "support/scripted_terminal.h"
#include "textui/screen.h"

namespace bw {
namespace {

// The window's inside is small and off the screen's corner, so a write can miss it on each of the
// four sides and still hit cells that are compared.
class ScreenWrite : public ::testing::Test {
protected:
  void SetUp() override {
    // Fill the screen so a write outside the inside shows up as a changed cell.
    for (Cell& cell : screen.Model.Cells) cell = Cell{'.', 1};
    ASSERT_TRUE(OpenWindow(screen, window,
                           {.Left = 10,
                            .Top = 5,
                            .Right = 21,
                            .Bottom = 9,
                            .Frame = FrameStyle::Double,
                            .Clear = false,
                            .WindowAttr = 2,
                            .FrameAttr = 3,
                            .HeaderAttr = 4}));
    ASSERT_TRUE(ShowWindow(screen, window));  // inside: columns 11..20, rows 6..8
    // Copied after the show, because drawing the frame changes cells that would otherwise count as
    // stray writes.
    framed = screen.Model;
  }

  // Cells outside the inside that differ from the screen after the show.
  int ChangedOutsideInside() const {
    // Counts instead of asserting, so that a test can make many writes, check once at the end and
    // print the screen with the result.
    int changed = 0;
    for (int row = 1; row <= kScreenRows; ++row)
      for (int column = 1; column <= kScreenColumns; ++column) {
        const bool inside = row >= 6 && row <= 8 && column >= 11 && column <= 20;
        if (!inside && !(screen.Model.At(row, column) == framed.At(row, column))) ++changed;
      }
    return changed;
  }

  // The screen is constructed from the terminal, so the terminal has to come first.
  ScriptedTerminal term;
  Screen screen{term};
  Window window;
  ScreenModel framed;
};

TEST_F(ScreenWrite, WindowWritesAreClippedToTheInside) {
  // Row and column count from 1 inside the window: row 1, column 5 is screen row 6, column 15. Six
  // columns are left up to 20, so "012345" shows.
  WriteInWindow(screen, "0123456789abc", 1, 5, 9);  // runs past the right edge
  EXPECT_EQ(TextAt(screen.Model, 6, 11, 10), "....012345");
  // A, B and C fall on columns -2, -1 and 0 and are lost; D is the first to land, on column 1.
  WriteInWindow(screen, "ABCDEFGH", 2, -2, 9);  // starts left of the inside
  EXPECT_EQ(TextAt(screen.Model, 7, 11, 10), "DEFGH.....");
  WriteInWindow(screen, "row zero", 0, 1, 9);
  WriteInWindow(screen, "row four", 4, 1, 9);
  // Huge positions must be clipped like near ones, without the sums overflowing into a place that
  // is visible.
  WriteInWindow(screen, "far", 2, 2000000000, 9);
  WriteInWindow(screen, "far", -2000000000, 1, 9);
  WriteDown(screen, "vertical", 2, 10, 9);  // rows 7, 8 of column 20, then cut
  EXPECT_EQ(TextAt(screen.Model, 7, 20, 1), "v");
  EXPECT_EQ(TextAt(screen.Model, 8, 20, 1), "e");
  WriteDown(screen, "up", -1, 1, 9);  // rows -1 and 0: nothing shows
  EXPECT_EQ(ChangedOutsideInside(), 0) << DumpScreen(screen.Model);
}

TEST_F(ScreenWrite, WriteDownSkipsRowsAboveTheInside) {
  WriteDown(screen, "xyz", 0, 2, 9);  // "x" on row 0 is cut, "y" row 1, "z" row 2
  EXPECT_EQ(TextAt(screen.Model, 6, 12, 1), "y");
  EXPECT_EQ(TextAt(screen.Model, 7, 12, 1), "z");
  // The attribute is written along with the character, not left as the window had it.
  EXPECT_EQ(AttrAt(screen.Model, 7, 12), 9);
  EXPECT_EQ(ChangedOutsideInside(), 0);
}

TEST_F(ScreenWrite, ScreenWritesIgnoreTheWindowButNotTheEdges) {
  // Columns 78, 79 and 80 take "cor"; the rest is dropped and does not wrap to another row.
  WriteOnScreen(screen, "corner", 25, 78, 9);
  EXPECT_EQ(TextAt(screen.Model, 25, 75, 6), "...cor");
  WriteOnScreen(screen, "abc", 26, 1, 9);
  WriteOnScreen(screen, "abc", 0, 1, 9);
  // Starting at column -1, only the c reaches column 1.
  WriteOnScreen(screen, "abc", 1, -1, 9);
  EXPECT_EQ(TextAt(screen.Model, 1, 1, 3), "c..");
  // Row 5 holds the window's top frame and the 14 characters end on its corner in column 21, so
  // screen writes go over a frame unhindered.
  WriteOnScreen(screen, "over the frame", 5, 8, 9);
  EXPECT_EQ(TextAt(screen.Model, 5, 8, 14), "over the frame");
}

TEST_F(ScreenWrite, BlankWindowUsesTheCurrentAttributeInsideOnly) {
  screen.CurrentAttr = 0x5A;
  BlankWindow(screen);
  EXPECT_EQ(TextAt(screen.Model, 7, 11, 10), std::string(10, ' '));
  EXPECT_EQ(AttrAt(screen.Model, 8, 20), 0x5A);
  EXPECT_EQ(ChangedOutsideInside(), 0);
  // With the window closed, the same call covers the whole screen. The check against the framed
  // picture has to come before this, as it no longer holds afterwards.
  CloseTopWindow(screen);
  BlankWindow(screen);  // no window: the whole screen
  for (const Cell& cell : screen.Model.Cells) ASSERT_EQ(cell, (Cell{' ', 0x5A}));
}

TEST(WriteCentred, StartsWhereTheCentringRuleSays) {
  struct Case {
    int Left, Right;  // the window's inside columns (unframed window)
    std::string Text;
    int Start;  // (L + R - 1) div 2 - length div 2 + 1
  };
  // Text wider than the window starts left of it and is cut on both sides: for 10..13 and eight
  // characters the start is (10 + 13 - 1) div 2 - 4 + 1 = 8, so "cdef" is what shows. The empty
  // text writes nothing.
  const Case cases[] = {
      {1, 80, "abcd", 39},
      {1, 80, "abcde", 39},
      {1, 80, "", 40},
      {16, 63, std::string(45, 'x'), 18},  // a 45-character line in a message box
      {34, 51, "abc", 42},
      {5, 5, "z", 5},
      {10, 13, "abcdefgh", 8},
  };
  for (const Case& c : cases) {
    ScriptedTerminal term;
    Screen screen{term};
    for (Cell& cell : screen.Model.Cells) cell = Cell{'.', 1};
    Window window;
    ASSERT_TRUE(OpenWindow(screen, window,
                           {.Left = c.Left,
                            .Top = 3,
                            .Right = c.Right,
                            .Bottom = 5,
                            .Clear = false,
                            .WindowAttr = 7,
                            .FrameAttr = 7,
                            .HeaderAttr = 7}));
    ASSERT_TRUE(ShowWindow(screen, window));
    WriteCentred(screen, c.Text, 2, 9);
    // Builds the row from the start column in the table and clips it by hand, so the expected text
    // does not depend on the code under test.
    std::string expected(kScreenColumns, '.');
    for (int i = 0; i < static_cast<int>(c.Text.size()); ++i) {
      const int column = c.Start + i;
      if (column >= c.Left && column <= c.Right)
        expected[static_cast<std::size_t>(column - 1)] = c.Text[static_cast<std::size_t>(i)];
    }
    // The window has no frame, so its row 2 is screen row 4. Row 3, the window's first, must stay
    // as it was.
    EXPECT_EQ(RowText(screen.Model, 4), expected) << c.Left << ".." << c.Right << " " << c.Text;
    EXPECT_EQ(RowText(screen.Model, 3), std::string(kScreenColumns, '.'));
  }
}

TEST(ScreenWrites, HideCursorHidesIt) {
  ScriptedTerminal term;
  Screen screen{term};
  // Changes the model; the terminal learns of it with the next present.
  HideCursor(screen);
  EXPECT_FALSE(screen.Model.CursorVisible);
}

TEST(TextHelpers, RepeatCharAndTrimBlanks) {
  // The code is turned into a UTF-8 glyph, so three repeats are nine bytes long. A count of zero
  // or less gives an empty string.
  EXPECT_EQ(RepeatChar(196, 3), "\u2500\u2500\u2500") << "the glyph of the DOS code page";
  EXPECT_EQ(RepeatChar('x', 0), "");
  EXPECT_EQ(RepeatChar('x', -4), "");
  // Control codes such as tab and \x01 are trimmed like spaces, but blanks between words stay.
  // Where char is signed, \xE9 is negative, so a plain "not above space" comparison would wrongly
  // trim it.
  const std::pair<std::string, std::string> trims[] = {
      {"  abc  ", "abc"}, {"\t\x01 a b \r\n", "a b"},        {"   ", ""}, {"", ""}, {"x", "x"},
      {"!x!", "!x!"},     {"\xE9 caf\xE9 ", "\xE9 caf\xE9"},  // codes above 127 are not blanks
  };
  for (const auto& [text, trimmed] : trims) EXPECT_EQ(TrimBlanks(text), trimmed) << text;
}

}  // namespace
}  // namespace bw
