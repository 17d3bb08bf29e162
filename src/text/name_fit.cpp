#include "text/name_fit.h"

#include <algorithm>

#include "base/utf8.h"

namespace bw {

namespace {

// The end of `text` of at most `count` characters.
std::string_view LastCharacters(std::string_view text, std::size_t count) {
  const std::size_t total = CharacterCount(text);
  return text.substr(FirstCharacters(text, total - std::min(count, total)).size());
}

}  // namespace

std::string FitNameInLine(std::string_view line, std::string_view name, std::size_t width) {
  const std::size_t at = name.empty() ? std::string_view::npos : line.find(name);
  const std::size_t length = CharacterCount(line);
  if (length <= width || at == std::string_view::npos) return std::string(line);
  const std::size_t nameLength = CharacterCount(name);
  const std::size_t around = length - nameLength;
  // The name's room, at least a character on either side of the mark.
  const std::size_t room = width > around + kNameCutMark.size() + 2
                               ? width - around - kNameCutMark.size()
                               : 2;
  if (room + kNameCutMark.size() >= nameLength) return std::string(line);
  const std::size_t tail = room / 2;
  std::string fitted(line.substr(0, at));
  fitted += FirstCharacters(name, room - tail);
  fitted += kNameCutMark;
  fitted += LastCharacters(name, tail);
  fitted += line.substr(at + name.size());
  return fitted;
}

}  // namespace bw
