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

TEST(ConsoleCells, OnlyTheChangedRectangleIsWritten) {
  ScreenModel model;
  ConsoleFrame shown{};
  FillConsoleFrame(model, shown);
  ConsoleFrame wanted = shown;
  EXPECT_EQ(ChangedCells(shown, wanted), std::nullopt);

  model.At(3, 10).Char = 'x';
  model.At(7, 4).Attr = kAttrAlert;
  model.At(5, 70).Char = 'y';
  FillConsoleFrame(model, wanted);
  EXPECT_EQ(ChangedCells(shown, wanted), (CellRect{2, 3, 6, 69}));

  ScreenModel corner;
  corner.At(kScreenRows, kScreenColumns).Char = '*';
  FillConsoleFrame(corner, wanted);
  EXPECT_EQ(ChangedCells(shown, wanted),
            (CellRect{kScreenRows - 1, kScreenColumns - 1, kScreenRows - 1, kScreenColumns - 1}));
}

TEST(ConsoleCells, TheScreenIsCentredInALargerWindow) {
  EXPECT_EQ(CentredOrigin(80, 25), (CellOrigin{0, 0}));
  EXPECT_EQ(CentredOrigin(120, 30), (CellOrigin{2, 20}));
  EXPECT_EQ(CentredOrigin(81, 26), (CellOrigin{0, 0}));
  EXPECT_EQ(CentredOrigin(60, 20), (CellOrigin{0, 0}));  // too small: the notice shows instead
}

}  // namespace
}  // namespace bw
