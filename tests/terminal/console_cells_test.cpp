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
      {{U'╔', kAttrLabel}, {u'╔', 0x70}},
      {{U'═', kAttrAlert}, {u'═', 0x4F}},
      {{U'─', kAttrHidden}, {u'─', 0x74}},
      {{U'И', kAttrBackground}, {u'И', 0x7F}},  // any letter of one column
      {{U'é', kAttrBackground}, {u'é', 0x7F}},
      {{0, 7}, {u' ', 7}},                // NUL shows as a blank
      {{1, 15}, {u'☺', 15}},              // control bytes show their glyphs
      {{0x1B, 15}, {u'←', 15}},
      {{0x9B, 15}, {u'■', 15}},           // a C1 control never reaches the console
      {{U'\U0001D400', 15}, {u'■', 15}},  // nor a character no UTF-16 unit holds
      {{U'█', 0xF1}, {u'█', 0x71}},       // a bright background shows as its normal colour
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConsoleCellOf(c.In), c.Out) << static_cast<unsigned>(c.In.Char);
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

}  // namespace
}  // namespace bw
