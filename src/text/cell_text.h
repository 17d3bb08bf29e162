#pragma once
// The one conversion of the program's own text (UTF-8: advance names and
// abbreviations, the messages that hold them) into the screen's cells, which
// hold the characters of code page 437.
#include <string>
#include <string_view>

namespace bw {

// Shown where code page 437 has no glyph for a character (and for a byte that
// begins no UTF-8 sequence): the small square, a box where a letter is missing.
inline constexpr char kNoGlyphCell = '\xFE';

// `utf8` as cells: ASCII as it is (control bytes too: every byte has a glyph
// in the cells), every other character as its code page 437 byte, or
// kNoGlyphCell where the code page has none.
std::string CellText(std::string_view utf8);

}  // namespace bw
