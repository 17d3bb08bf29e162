#pragma once
// Code page 437, the character set of the screen model, as Unicode and as the
// plain ASCII / line-drawing set left to terminals without UTF-8.
#include <cstdint>
#include <optional>

namespace bw {

// The glyph of every byte, 0..31 and 127 included: a byte never reaches the
// terminal as a control character. Byte 0 shows as a blank, as on the PC.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte whose glyph is exactly this character, if code page 437 has one
// (the blank's is byte 32). Printable ASCII maps to itself.
std::optional<std::uint8_t> Cp437GlyphByte(char32_t codePoint);

// The byte that shows this code point, if code page 437 has one, a
// look-alike included ("β" as "ß"). Printable ASCII maps to itself.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

// The line-drawing glyphs a terminal without UTF-8 can still draw (the curses
// ACS set). Double lines fall back to single ones.
enum class LineGlyph : std::uint8_t {
  None,
  Horizontal,
  Vertical,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  LeftTee,    // ├
  RightTee,   // ┤
  TopTee,     // ┬
  BottomTee,  // ┴
  Cross,
  Block,
  Shade,
  LightShade,
  Bullet,
  Degree,
  PlusMinus,
  ArrowLeft,
  ArrowRight,
  ArrowUp,
  ArrowDown,
  Diamond,
  LessEqual,
  GreaterEqual,
  Pi,
  Sterling
};

// How a byte is drawn without UTF-8: a line glyph, or else a printable ASCII
// character ('?' where nothing fits).
struct AsciiGlyph {
  LineGlyph Line = LineGlyph::None;
  char Ascii = '?';
};
AsciiGlyph Cp437ToAscii(std::uint8_t byte);

}  // namespace bw
