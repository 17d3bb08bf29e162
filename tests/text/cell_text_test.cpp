#include "text/cell_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/utf8.h"
#include "text/cp437.h"

namespace bw {
namespace {

// The one way text reaches the cells: each character as itself where it
// takes one column, a control byte as its DOS glyph, and a visible mark
// where no cell can hold the character.
TEST(CellText, EveryCharacterOfOneColumnIsItsOwnCell) {
  const struct {
    const char* text;
    const char* cells;
  } cases[] = {
      {"Alphabet", "Alphabet"},
      {"Théologie", "Théologie"},
      {"Schießpulver", "Schießpulver"},
      {"Игра.sav", "Игра.sav"},
      {"Ελλάδα", "Ελλάδα"},
      {"€uro", "€uro"},
      {"1\u00a02", "1\u00a02"},  // the no-break space
      {"\tTab", "\u25cbTab"},    // a control byte has its glyph in the cells
      {"a\x1b[2Jb", "a\u2190[2Jb"},
      {"x\x7f", "x\u2302"},
      {"Th\xe9o", "Th\u0398o"},  // not UTF-8: the byte as the DOS code page shows it
      // Never to the terminal as they are: a C1 control, the marks that
      // reorder text or end a line, a combining accent (no column of its
      // own), a CJK ideograph and an emoji (two columns), a character beyond
      // the Basic Multilingual Plane.
      {"a\u009bb", "a\u25a0b"},
      {"a\u202eb\u2028", "a\u25a0b\u25a0"},
      {"e\u0301", "e\u25a0"},
      {"\u8a9e.sav", "\u25a0.sav"},
      {"\U0001F600", "\u25a0"},
      // Either side of where the signs and shapes that are one column wide
      // end and the wide emoji begin.
      {"\u2319\u231a", "\u2319\u25a0"},
      {"\u25fc\u25fd", "\u25fc\u25a0"},
      {"\U0001D400", "\u25a0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CellText(c.text), c.cells) << c.text;
    EXPECT_EQ(CharacterCount(c.text), CharacterCount(c.cells)) << c.text;
    EXPECT_EQ(CellCharacters(c.text).size(), CharacterCount(c.cells)) << c.text;
  }
}

// The glyphs the program draws keep their DOS meaning: every byte's glyph
// is a cell as it is, and DosGlyph writes it.
TEST(CellText, EveryDosGlyphIsACellAsItIs) {
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(CellCharacter(glyph), glyph) << byte;
    EXPECT_EQ(CellCharacters(DosGlyph(static_cast<std::uint8_t>(byte))), std::u32string(1, glyph))
        << byte;
    if (byte > 0) {
      EXPECT_EQ(Cp437GlyphByte(glyph), static_cast<std::uint8_t>(byte)) << byte;
    }
  }
}

}  // namespace
}  // namespace bw
