/*
 * Pins the two single-byte code pages against each other by table: the character a byte gives in
 * each page and whether it counts as a letter there. A last test sends the 256 byte values through
 * the conversion to UTF-8, so that none may be dropped, doubled or turned into malformed text.
 */
#include "base/code_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "base/utf8.h"

namespace bw {
namespace {

TEST(CodePages, TheBytesTheTwoPagesDisagreeOn) {
  const struct {
    std::uint8_t byte;
    char32_t dos, windows;
  } cases[] = {
      {0x41, U'A', U'A'}, {0x09, U'\t', U'\t'}, {0x82, U'é', U'‚'}, {0x90, U'É', U'\u0090'},
      {0xdf, U'▀', U'ß'}, {0xe1, U'ß', U'á'},   {0xe9, U'Θ', U'é'}, {0x80, U'Ç', U'€'},
      {0x9f, U'ƒ', U'Ÿ'}, {0xc4, U'─', U'Ä'},   {0xff, 0xa0, U'ÿ'}, {0x8a, U'è', U'Š'},
  };
  for (const auto& c : cases) {
    // The cast makes the trace show the byte as a number; a std::uint8_t would be printed as a
    // character.
    SCOPED_TRACE(int{c.byte});
    EXPECT_EQ(CharacterOf(CodePage::Dos437, c.byte), c.dos);
    EXPECT_EQ(CharacterOf(CodePage::Windows1252, c.byte), c.windows);
  }
}

// A letter is what a byte of an advance's name is expected to be; the guess
// of a rules file's code page rests on it.
TEST(CodePages, LettersAreLatinLettersBeyondAscii) {
  const struct {
    std::uint8_t byte;
    bool dos, windows;
  } cases[] = {
      {'a', false, false},  {0x82, true, false},  {0xdf, false, true},  {0xe1, true, true},
      {0xe9, false, true},  {0xb0, false, false}, {0xd7, false, false}, {0x8a, true, true},
      {0x9b, false, false}, {0xa4, true, false},  {0xe0, false, true},  {0xf7, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.byte});
    EXPECT_EQ(IsLetterByte(CodePage::Dos437, c.byte), c.dos);
    EXPECT_EQ(IsLetterByte(CodePage::Windows1252, c.byte), c.windows);
  }
}

TEST(CodePages, EveryByteBecomesOneCharacterOfUtf8) {
  std::string all;
  // The counter is an int because a byte-sized one would wrap from 255 to 0 and never end the
  // loop.
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  for (const CodePage page : {CodePage::Dos437, CodePage::Windows1252}) {
    const std::string utf8 = Utf8FromCodePage(page, all);
    EXPECT_TRUE(IsUtf8(utf8));
    EXPECT_EQ(CharacterCount(utf8), 256u);
  }
  EXPECT_EQ(Utf8FromCodePage(CodePage::Windows1252, "Schie\xdfpulver"), "Schießpulver");
  EXPECT_EQ(Utf8FromCodePage(CodePage::Dos437, "Th\x82ologie"), "Théologie");
}

}  // namespace
}  // namespace bw
