#include "text/cell_text.h"

#include <algorithm>

#include "base/utf8.h"
#include "text/cp437.h"

namespace bw {

std::string CellText(std::string_view utf8) {
  // Plain ASCII, as nearly every name is, is its own cells.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(utf8);
  std::string cells;
  cells.reserve(utf8.size());
  // A byte that begins no sequence comes as U+FFFD, which the page lacks.
  for (const char32_t c : CodePointsOf(utf8)) {
    if (c < 0x80) {
      cells += static_cast<char>(c);
    } else {
      const auto byte = UnicodeToCp437(c);
      cells += byte ? static_cast<char>(*byte) : kNoGlyphCell;
    }
  }
  return cells;
}

}  // namespace bw
