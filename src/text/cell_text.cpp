#include "text/cell_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/utf8.h"
#include "text/cp437.h"

namespace bw {

namespace {

using Range = std::pair<char32_t, char32_t>;  // first and last, inclusive

// Characters that take no column of their own (combining marks, joiners,
// variation selectors), that a terminal acts on (the C1 controls, the
// marks that reorder text, the line and paragraph separators), and whole
// scripts whose letters a terminal joins into clusters a cell cannot
// follow. Sorted.
constexpr std::array kNoCell{
    Range{0x0080, 0x009F}, Range{0x00AD, 0x00AD}, Range{0x0300, 0x036F}, Range{0x0483, 0x0489},
    Range{0x0591, 0x05BD}, Range{0x05BF, 0x05BF}, Range{0x05C1, 0x05C2}, Range{0x05C4, 0x05C5},
    Range{0x05C7, 0x05C7}, Range{0x0600, 0x0605}, Range{0x0610, 0x061A}, Range{0x061C, 0x061C},
    Range{0x064B, 0x065F}, Range{0x0670, 0x0670}, Range{0x06D6, 0x06DD}, Range{0x06DF, 0x06E4},
    Range{0x06E7, 0x06E8}, Range{0x06EA, 0x06ED}, Range{0x070F, 0x0711}, Range{0x0730, 0x074A},
    Range{0x07A6, 0x07B0}, Range{0x07EB, 0x07F3}, Range{0x0816, 0x082D}, Range{0x0859, 0x085B},
    Range{0x0890, 0x089F}, Range{0x08CA, 0x08FF}, Range{0x0900, 0x0DFF}, Range{0x0E31, 0x0E31},
    Range{0x0E34, 0x0E3A}, Range{0x0E47, 0x0E4E}, Range{0x0EB1, 0x0EB1}, Range{0x0EB4, 0x0EBC},
    Range{0x0EC8, 0x0ECE}, Range{0x0F00, 0x109F}, Range{0x1160, 0x11FF}, Range{0x135D, 0x135F},
    Range{0x1700, 0x18AF}, Range{0x1900, 0x1AFF}, Range{0x1B00, 0x1C4F}, Range{0x1CD0, 0x1CFF},
    Range{0x1DC0, 0x1DFF}, Range{0x200B, 0x200F}, Range{0x2028, 0x202E}, Range{0x2060, 0x206F},
    Range{0x20D0, 0x20FF}, Range{0x2CEF, 0x2CF1}, Range{0x2D7F, 0x2D7F}, Range{0x2DE0, 0x2DFF},
    Range{0xA66F, 0xA672}, Range{0xA674, 0xA67D}, Range{0xA69E, 0xA69F}, Range{0xA6F0, 0xA6F1},
    Range{0xA800, 0xA82F}, Range{0xA880, 0xA8FF}, Range{0xA900, 0xA95F}, Range{0xA980, 0xAAFF},
    Range{0xABE3, 0xABFF}, Range{0xD800, 0xF8FF}, Range{0xFB1E, 0xFB1E}, Range{0xFE00, 0xFE0F},
    Range{0xFE20, 0xFE2F}, Range{0xFEFF, 0xFEFF}, Range{0xFFF0, 0xFFFF},
};

// Characters that take two columns: the East Asian wide and full-width
// ones (Hangul, the CJK ideographs, kana, full-width forms) and the emoji
// shown wide. Sorted.
constexpr std::array kTwoColumns{
    Range{0x1100, 0x115F}, Range{0x231A, 0x231B}, Range{0x2329, 0x232A}, Range{0x23E9, 0x23EC},
    Range{0x23F0, 0x23F0}, Range{0x23F3, 0x23F3}, Range{0x25FD, 0x25FE}, Range{0x2614, 0x2615},
    Range{0x2648, 0x2653}, Range{0x267F, 0x267F}, Range{0x2693, 0x2693}, Range{0x26A1, 0x26A1},
    Range{0x26AA, 0x26AB}, Range{0x26BD, 0x26BE}, Range{0x26C4, 0x26C5}, Range{0x26CE, 0x26CE},
    Range{0x26D4, 0x26D4}, Range{0x26EA, 0x26EA}, Range{0x26F2, 0x26F3}, Range{0x26F5, 0x26F5},
    Range{0x26FA, 0x26FA}, Range{0x26FD, 0x26FD}, Range{0x2705, 0x2705}, Range{0x270A, 0x270B},
    Range{0x2728, 0x2728}, Range{0x274C, 0x274C}, Range{0x274E, 0x274E}, Range{0x2753, 0x2755},
    Range{0x2757, 0x2757}, Range{0x2795, 0x2797}, Range{0x27B0, 0x27B0}, Range{0x27BF, 0x27BF},
    Range{0x2B1B, 0x2B1C}, Range{0x2B50, 0x2B50}, Range{0x2B55, 0x2B55}, Range{0x2E80, 0x303E},
    Range{0x3041, 0x33FF}, Range{0x3400, 0x4DBF}, Range{0x4E00, 0x9FFF}, Range{0xA000, 0xA4CF},
    Range{0xA960, 0xA97F}, Range{0xAC00, 0xD7A3}, Range{0xF900, 0xFAFF}, Range{0xFE10, 0xFE19},
    Range{0xFE30, 0xFE6F}, Range{0xFF00, 0xFF60}, Range{0xFFE0, 0xFFE6},
};

template <std::size_t N>
bool InRanges(const std::array<Range, N>& ranges, char32_t c) {
  const auto after = std::upper_bound(ranges.begin(), ranges.end(), c,
                                      [](char32_t value, const Range& r) { return value < r.first; });
  return after != ranges.begin() && c <= std::prev(after)->second;
}

}  // namespace

char32_t CellCharacter(char32_t c) {
  if (c < 0x20 || c == 0x7F) return Cp437ToUnicode(static_cast<std::uint8_t>(c));
  if (c < 0x7F) return c;
  // Latin letters and signs, the most common case after ASCII.
  if (c >= 0xA0 && c < 0x300 && c != 0xAD) return c;
  // Arrows, signs, box drawing, blocks and shapes: the glyphs of code page
  // 437 that frames and marks are drawn with, all one column wide.
  if ((c >= 0x2100 && c < 0x231A) || (c >= 0x2500 && c < 0x25FD)) return c;
  if (c > 0xFFFF || c == 0xFFFD || InRanges(kNoCell, c) || InRanges(kTwoColumns, c))
    return kNoGlyphCell;
  return c;
}

char32_t TakeCharacter(std::string_view& text) {
  if (text.empty()) return 0;
  char32_t c = 0;
  std::size_t used = Utf8Sequence(text, c);
  if (used == 0) {
    used = 1;
    c = Cp437ToUnicode(static_cast<std::uint8_t>(text[0]));
  }
  text.remove_prefix(used);
  return c;
}

std::u32string TextCharacters(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  while (!text.empty()) characters += TakeCharacter(text);
  return characters;
}

std::u32string CellCharacters(std::string_view text) {
  // Printable ASCII, as nearly every text is, is its own cells.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
    return std::u32string(text.begin(), text.end());
  std::u32string cells = TextCharacters(text);
  for (char32_t& c : cells) c = CellCharacter(c);
  return cells;
}

std::string CellText(std::string_view text) { return Utf8Of(CellCharacters(text)); }

std::string DosGlyph(std::uint8_t byte) {
  std::string text;
  AppendUtf8(text, Cp437ToUnicode(byte));
  return text;
}

}  // namespace bw
