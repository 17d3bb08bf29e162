#include "text/plain_text.h"

#include <cstdint>

#include "text/cp437.h"

namespace bw {

namespace {

constexpr std::string_view kHex = "0123456789abcdef";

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

void AppendByteEscape(std::string& out, std::uint8_t byte) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xf];
}

// Code points a terminal acts on rather than shows: the C1 controls, the
// line and paragraph separators, and the marks that reorder text.
bool IsUnicodeControl(char32_t c) {
  return (c >= 0x80 && c <= 0x9f) || c == 0x2028 || c == 0x2029 || (c >= 0x200e && c <= 0x200f) ||
         (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0x061c;
}

// The length of the well-formed UTF-8 sequence at the start of `bytes` and
// its code point, or 0.
std::size_t Utf8Sequence(std::string_view bytes, char32_t& c) {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  std::size_t length = 0;
  char32_t min = 0;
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
  if (c < min || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return 0;
  return length;
}

}  // namespace

std::size_t UnfinishedTail(std::string_view bytes) {
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<std::uint8_t>(bytes[bytes.size() - back]);
    if ((byte & 0xc0) == 0x80) continue;
    const std::size_t needed = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
    return needed > back ? back : 0;
  }
  return 0;
}

std::string PlainText(std::string_view bytes, bool utf8) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const auto byte = static_cast<std::uint8_t>(bytes[0]);
    std::size_t used = 1;
    if (byte >= 0x20 && byte < 0x7f) {
      out += static_cast<char>(byte);
    } else if (byte < 0x80 || !utf8) {
      AppendByteEscape(out, byte);
    } else if (char32_t c = 0; (used = Utf8Sequence(bytes, c)) != 0) {
      if (IsUnicodeControl(c)) {
        out += c > 0xffff ? "\\U" : "\\u";
        for (int shift = c > 0xffff ? 28 : 12; shift >= 0; shift -= 4)
          out += kHex[(c >> shift) & 0xf];
      } else {
        out.append(bytes.substr(0, used));
      }
    } else {
      used = 1;
      AppendUtf8(out, Cp437ToUnicode(byte));
    }
    bytes.remove_prefix(used);
  }
  return out;
}

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') {
      AppendByteEscape(out, '\n');
    } else {
      out += c;
    }
  }
  return out;
}

PlainTextStream::PlainTextStream(std::ostream& target, bool utf8)
    : std::ostream(nullptr), buffer_(target, utf8) {
  rdbuf(&buffer_);
}

PlainTextStream::~PlainTextStream() { buffer_.sync(); }

LineStreamBuffer::int_type LineStreamBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  Pending += traits_type::to_char_type(c);
  if (c == '\n') Emit(false);
  return c;
}

std::streamsize LineStreamBuffer::xsputn(const char* s, std::streamsize n) {
  Pending.append(s, static_cast<std::size_t>(n));
  Emit(false);
  return n;
}

int LineStreamBuffer::sync() { return Emit(true) ? 0 : -1; }

bool PlainTextStream::Buffer::Emit(bool all) {
  std::string_view rest(Pending);
  std::string out;
  for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;) {
    out += PlainText(rest.substr(0, end), Utf8);
    out += '\n';
    rest.remove_prefix(end + 1);
  }
  const std::size_t keep = all || !Utf8 ? 0 : UnfinishedTail(rest);
  out += PlainText(rest.substr(0, rest.size() - keep), Utf8);
  Pending = std::string(rest.substr(rest.size() - keep));
  Target << out;
  if (all) Target.flush();
  return static_cast<bool>(Target);
}

}  // namespace bw
