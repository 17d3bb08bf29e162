#include "terminal/console_cells.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(ConsoleCells, CellsKeepTheirAttributeAndShowTheirGlyph) {
  struct Case {
    Cell In;
    ConsoleCell Out;
  };
  const Case cases[] = {
      {{'A', kAttrBackground}, {u'A', 0x7F}},
      {{0xC9, kAttrLabel}, {u'╔', 0x70}},
      {{0xCD, kAttrAlert}, {u'═', 0x4F}},
      {{0xC4, kAttrHidden}, {u'─', 0x74}},
      {{0, 7}, {u' ', 7}},           // NUL shows as a blank
      {{1, 15}, {u'☺', 15}},         // control bytes show their glyphs
      {{0xDB, 0xF1}, {u'█', 0x71}},  // a bright background shows as its normal colour
  };
  for (const Case& c : cases) EXPECT_EQ(ConsoleCellOf(c.In), c.Out) << int{c.In.Char};
}

// The default theme shows the frame's attributes in its own console
// attributes, the bright background dropped first; the DOS theme as they are.
TEST(ConsoleCells, TheDefaultThemeShowsTheFrameInItsAttributes) {
  ScreenModel model;
  model.At(1, 1) = Cell{'a', kAttrBackground};
  model.At(1, 2) = Cell{'b', static_cast<std::uint8_t>(kAttrHidden | 0x80)};
  model.At(2, 1) = Cell{'c', 0x12};  // drawn by nothing: as it is
  ConsoleFrame themed{};
  FillConsoleFrame(model, themed, ThemeChoice::Default);
  ConsoleFrame dos{};
  FillConsoleFrame(model, dos, ThemeChoice::Dos);
  EXPECT_EQ(themed[0], (ConsoleCell{u'a', 0xF1}));
  EXPECT_EQ(themed[1], (ConsoleCell{u'b', 0xF4}));
  EXPECT_EQ(themed[kScreenColumns], (ConsoleCell{u'c', 0x12}));
  EXPECT_EQ(dos[0], (ConsoleCell{u'a', 0x7F}));
  EXPECT_EQ(dos[1], (ConsoleCell{u'b', 0x74}));
}

TEST(ConsoleCells, OnlyTheChangedRectangleIsWritten) {
  ScreenModel model;
  ConsoleFrame shown{};
  FillConsoleFrame(model, shown);
  ConsoleFrame wanted = shown;
  EXPECT_EQ(ChangedCells(shown, wanted, kScreenRows), std::nullopt);

  model.At(3, 10).Char = 'x';
  model.At(7, 4).Attr = kAttrAlert;
  model.At(5, 70).Char = 'y';
  FillConsoleFrame(model, wanted);
  EXPECT_EQ(ChangedCells(shown, wanted, kScreenRows), (CellRect{2, 3, 6, 69}));

  ScreenModel corner;
  corner.At(kScreenRows, kScreenColumns).Char = '*';
  FillConsoleFrame(corner, wanted);
  EXPECT_EQ(ChangedCells(shown, wanted, kScreenRows),
            (CellRect{kScreenRows - 1, kScreenColumns - 1, kScreenRows - 1, kScreenColumns - 1}));
  // A 24-row screen leaves its 25th row alone.
  EXPECT_EQ(ChangedCells(shown, wanted, kShortScreenRows), std::nullopt);
}

}  // namespace
}  // namespace bw
