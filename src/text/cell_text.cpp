#include "text/cell_text.h"

#include "base/utf8.h"
#include "text/cp437.h"

namespace bw {

std::string CellText(std::string_view utf8) {
  std::string cells;
  cells.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t c = 0;
    const std::size_t length = Utf8Sequence(utf8, c);
    if (length == 0) {
      cells += kNoGlyphCell;
      utf8.remove_prefix(1);
      continue;
    }
    if (c < 0x80) {
      cells += static_cast<char>(c);
    } else {
      const auto byte = UnicodeToCp437(c);
      cells += byte ? static_cast<char>(*byte) : kNoGlyphCell;
    }
    utf8.remove_prefix(length);
  }
  return cells;
}

}  // namespace bw
