/*
 * Turns a message into a thrown FatalStop with exit code 1, either cut to 255 bytes or split whole
 * at its line feeds.
 */
#include "base/fatal_error.h"

namespace bw {

void FatalError(std::string_view message) {
  throw FatalStop{std::string(message.substr(0, 255)), 1};
}

std::vector<std::string> MessageLines(std::string_view text) {
  std::vector<std::string> parts;
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
    parts.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  // Runs for empty text too, so FatalErrorLines has a front part to take.
  parts.emplace_back(text);
  return parts;
}

void FatalErrorLines(std::string_view text) {
  std::vector<std::string> parts = MessageLines(text);
  std::string first = std::move(parts.front());
  parts.erase(parts.begin());
  throw FatalStop{std::move(first), 1, std::move(parts)};
}

}  // namespace bw
