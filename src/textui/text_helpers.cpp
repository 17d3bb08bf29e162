/*
 * Small string helpers that pad with a repeated byte, trim both ends and cut to a width.
 */
#include <cstddef>

#include "textui/screen.h"

namespace bw {

std::string RepeatChar(std::uint8_t ch, int n) {
  if (n <= 0) return {};
  return std::string(static_cast<std::size_t>(n), static_cast<char>(ch));
}

std::string TrimBlanks(std::string_view text) {
  // Without the cast, bytes above 127 would be negative where char is signed and count as blank.
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

std::string FitWithMark(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  // Leaves only the start of the mark, and keeps the subtraction below from wrapping around.
  if (width <= kCutMark.size()) return std::string(kCutMark.substr(0, width));
  return std::string(text.substr(0, width - kCutMark.size())) + std::string(kCutMark);
}

}  // namespace bw
