/*
 * Builds strings for fixed-width screen rows: a repeated glyph, a text without its blank ends, a
 * text cut to a width with a mark.
 */
#include <cstddef>

#include "base/utf8.h"
#include "text/cell_text.h"
#include "textui/screen.h"

namespace bw {

std::string RepeatChar(std::uint8_t glyph, int n) {
  std::string text;
  const std::string one = DosGlyph(glyph);
  // A negative n cast to size_t would be huge; n <= 0 goes to the loop, which adds nothing.
  if (one.size() == 1 && n > 0) return std::string(static_cast<std::size_t>(n), one.front());
  for (int i = 0; i < n; ++i) text += one;
  return text;
}

std::string TrimBlanks(std::string_view text) {
  // Uncast, bytes from 128 up would be negative where char is signed, and trimmed as blanks.
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

std::string FitWithMark(std::string_view text, std::size_t width) {
  const std::string cells = CellText(text);
  if (CharacterCount(cells) <= width) return cells;
  // Returning here also keeps the unsigned subtraction below from wrapping around.
  if (width <= kCutMark.size()) return std::string(kCutMark.substr(0, width));
  return std::string(FirstCharacters(cells, width - kCutMark.size())) + std::string(kCutMark);
}

}  // namespace bw
