/*
 * Encodes code points as UTF-8 and walks UTF-8 text one character at a time. Utf8Sequence is the
 * one decoder, and what it refuses is settled by its callers: IsUtf8 gives up, while the others
 * step over a single byte and count it as a character. Each loop therefore moves on by at least
 * one byte and ends on malformed text too.
 */
#include "base/utf8.h"

#include <cstdint>

namespace bw {
namespace {

constexpr char32_t kReplacement = 0xfffd;

// The bytes the character at the start of `utf8` takes: a stray byte counts
// as one character of its own.
std::size_t CharacterLength(std::string_view utf8) {
  char32_t c = 0;
  const std::size_t length = Utf8Sequence(utf8, c);
  return length == 0 ? 1 : length;
}

}  // namespace

// Takes the code point unchecked. U+00E9 falls in the two-byte range: 0xc0 | 3 and 0x80 | 0x29
// give C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

// After a result of 0, `c` may be untouched or hold half-decoded bits, so the length has to be
// tested first.
std::size_t Utf8Sequence(std::string_view bytes, char32_t& c) {
  if (bytes.empty()) return 0;
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t min = 0;
  // C0 and C1 could begin nothing but overlong forms, and leads from F5 up lie beyond U+10FFFF.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, c = lead & 0x1f, min = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, c = lead & 0x0f, min = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, c = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(bytes[i]);
    if ((next & 0xc0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3f);
  }
  // Bad values can still pass the lead ranges: E0 80 80 decodes to 0, below its `min` of 0x800,
  // and F4 90 80 80 to 0x110000.
  if (c < min || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return 0;
  return length;
}

bool IsUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    char32_t c = 0;
    const std::size_t length = Utf8Sequence(bytes, c);
    if (length == 0) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

std::u32string CodePointsOf(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t c = 0;
    const std::size_t length = Utf8Sequence(utf8, c);
    out += length == 0 ? kReplacement : c;
    utf8.remove_prefix(length == 0 ? 1 : length);
  }
  return out;
}

std::string Utf8Of(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (const char32_t c : codePoints) AppendUtf8(out, c);
  return out;
}

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (; !utf8.empty(); ++count) utf8.remove_prefix(CharacterLength(utf8));
  return count;
}

std::string_view FirstCharacters(std::string_view utf8, std::size_t count) {
  std::size_t end = 0;
  for (; count > 0 && end < utf8.size(); --count) end += CharacterLength(utf8.substr(end));
  return utf8.substr(0, end);
}

std::string PaddedToCharacters(std::string_view utf8, std::size_t characters) {
  std::string padded(utf8);
  const std::size_t count = CharacterCount(utf8);
  // The test also keeps the unsigned subtraction from wrapping when the text is already longer.
  if (count < characters) padded.append(characters - count, ' ');
  return padded;
}

}  // namespace bw
