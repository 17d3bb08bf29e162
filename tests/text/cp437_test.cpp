/*
 * Pins the translation between code page 437 bytes and Unicode, and the ASCII fallback for
 * terminals without UTF-8. Sweeps over all 256 bytes check general rules, such as printable and
 * distinct glyphs, while tables of literals fix the exact symbols. The way back from glyph to byte
 * works only because the glyphs of bytes 1 to 255 are distinct.
 */
#include "text/cp437.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <set>

namespace bw {
namespace {

TEST(Cp437, EveryByteHasItsOwnPrintableGlyph) {
  std::set<char32_t> seen;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    SCOPED_TRACE(byte);
    // C0 and C1 controls and DEL would move the terminal's cursor or worse.
    EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0));
    // Surrogates are halves of UTF-16 pairs and no characters, so they have no valid UTF-8 form.
    EXPECT_FALSE(glyph >= 0xD800 && glyph < 0xE000);
    EXPECT_LE(glyph, 0xFFFFu);  // one terminal column: basic plane only
    // Byte 0 shows as a blank, the same glyph as byte 32, so it would fail the test for
    // duplicates.
    if (byte != 0) {
      EXPECT_TRUE(seen.insert(glyph).second) << "glyph used twice";
    }
  }
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
}

TEST(Cp437, ControlRangeShowsThePcSymbols) {
  const std::u32string expected = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
  // The loop indexes the string by byte value, so a lost or extra symbol has to stop the test
  // here.
  ASSERT_EQ(expected.size(), 32u);
  for (std::size_t byte = 0; byte < 32; ++byte)
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(byte)), expected[byte]) << byte;
  EXPECT_EQ(Cp437ToUnicode(127), U'⌂');
}

TEST(Cp437, BoxGlyphsAreExact) {
  struct Case {
    std::uint8_t Byte;
    char32_t Glyph;
  };
  const Case cases[] = {
      {186, U'║'}, {205, U'═'}, {188, U'╝'}, {187, U'╗'},      {200, U'╚'}, {201, U'╔'},
      {179, U'│'}, {196, U'─'}, {217, U'┘'}, {191, U'┐'},      {192, U'└'}, {218, U'┌'},
      {195, U'├'}, {180, U'┤'}, {194, U'┬'}, {193, U'┴'},      {197, U'┼'}, {206, U'╬'},
      {204, U'╠'}, {185, U'╣'}, {203, U'╦'}, {202, U'╩'},      {219, U'█'}, {176, U'░'},
      {177, U'▒'}, {178, U'▓'}, {223, U'▀'}, {220, U'▄'},      {254, U'■'}, {130, U'é'},
      {225, U'ß'}, {248, U'°'}, {250, U'·'}, {255, U'\u00A0'},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.Byte), c.Glyph) << int{c.Byte};
}

TEST(Cp437, BytesComeBackFromTheirGlyphs) {
  // Starts at 1 because byte 0 does not survive the round trip: its blank comes back as 32.
  for (int byte = 1; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(b)), b) << byte;
  }
  for (char32_t ch = 0x20; ch < 0x7F; ++ch) {
    EXPECT_EQ(UnicodeToCp437(ch), static_cast<std::uint8_t>(ch));
  }
  EXPECT_EQ(UnicodeToCp437(U'β'), 225);  // the PC's ß doubles as beta
  // The euro sign and a lone combining accent have no byte in the code page; the answer is empty,
  // not a substitute character.
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'\u0301'), std::nullopt);
}

TEST(Cp437, WithoutUtf8BoxesUseTheLineSetAndTheRestIsAscii) {
  for (int byte = 0; byte < 256; ++byte) {
    const AsciiGlyph glyph = Cp437ToAscii(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(glyph.Ascii >= 0x20 && glyph.Ascii < 0x7F) << byte;
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(glyph.Ascii, byte);
      EXPECT_EQ(glyph.Line, LineGlyph::None);
    }
  }
  // Frames of both kinds keep their shape with the single-line set.
  EXPECT_EQ(Cp437ToAscii(201).Line, LineGlyph::TopLeft);
  // 201 is the double corner and 218 the single one; both give the same line glyph, so the
  // fallback does not keep the difference.
  EXPECT_EQ(Cp437ToAscii(218).Line, LineGlyph::TopLeft);
  EXPECT_EQ(Cp437ToAscii(187).Line, LineGlyph::TopRight);
  EXPECT_EQ(Cp437ToAscii(200).Line, LineGlyph::BottomLeft);
  EXPECT_EQ(Cp437ToAscii(188).Line, LineGlyph::BottomRight);
  EXPECT_EQ(Cp437ToAscii(205).Line, LineGlyph::Horizontal);
  EXPECT_EQ(Cp437ToAscii(196).Line, LineGlyph::Horizontal);
  EXPECT_EQ(Cp437ToAscii(186).Line, LineGlyph::Vertical);
  EXPECT_EQ(Cp437ToAscii(179).Line, LineGlyph::Vertical);
  EXPECT_EQ(Cp437ToAscii(195).Line, LineGlyph::LeftTee);
  EXPECT_EQ(Cp437ToAscii(180).Line, LineGlyph::RightTee);
  EXPECT_EQ(Cp437ToAscii(130).Ascii, 'e');
  EXPECT_EQ(Cp437ToAscii(0).Ascii, ' ');
}

}  // namespace
}  // namespace bw
