#include "text/cell_text.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

// The one way names reach the cells: each letter as the DOS code page shows
// it, one cell each, and a visible mark where the page has none.
TEST(CellText, LettersBecomeTheirCodePageCells) {
  const struct {
    const char* utf8;
    std::string cells;
  } cases[] = {
      {"Alphabet", "Alphabet"},
      {"Théologie", "Th\x82ologie"},
      {"Schießpulver", "Schie\xe1pulver"},
      {"Maréchal",
       "Mar\x82"
       "chal"},
      {"Игра.sav", "\xfe\xfe\xfe\xfe.sav"},
      {"€uro", "\xfeuro"},
      {"\tTab", "\tTab"},      // a control byte has its glyph in the cells
      {"Th\xe9o", "Th\xfeo"},  // not UTF-8: no letter can be told
      {"1\xc2\xa0"
       "2",
       "1\xff"
       "2"},  // the no-break space
  };
  for (const auto& c : cases) EXPECT_EQ(CellText(c.utf8), c.cells) << c.utf8;
}

}  // namespace
}  // namespace bw
