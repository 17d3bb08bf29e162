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

}  // namespace
}  // namespace bw
