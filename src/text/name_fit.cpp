#include "text/name_fit.h"

#include <algorithm>

namespace bw {

namespace {

bool ContinuesSequence(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The start of `text` of at most `length` bytes, ending on a character's end.
std::string_view HeadOf(std::string_view text, std::size_t length) {
  length = std::min(length, text.size());
  while (length > 0 && length < text.size() && ContinuesSequence(text[length])) --length;
  return text.substr(0, length);
}

// The end of `text` of at most `length` bytes, starting on a character's start.
std::string_view TailOf(std::string_view text, std::size_t length) {
  std::size_t start = text.size() - std::min(length, text.size());
  while (start < text.size() && ContinuesSequence(text[start])) ++start;
  return text.substr(start);
}

}  // namespace

std::string FitNameInLine(std::string_view line, std::string_view name, std::size_t width) {
  const std::size_t at = name.empty() ? std::string_view::npos : line.find(name);
  if (line.size() <= width || at == std::string_view::npos) return std::string(line);
  const std::size_t around = line.size() - name.size();
  // The name's room, at least a character on either side of the mark.
  const std::size_t room = width > around + kNameCutMark.size() + 2
                               ? width - around - kNameCutMark.size()
                               : 2;
  if (room + kNameCutMark.size() >= name.size()) return std::string(line);
  const std::size_t tail = room / 2;
  std::string fitted(line.substr(0, at));
  fitted += HeadOf(name, room - tail);
  fitted += kNameCutMark;
  fitted += TailOf(name, tail);
  fitted += line.substr(at + name.size());
  return fitted;
}

}  // namespace bw
