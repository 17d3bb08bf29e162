/*
 * Rewrites bytes so that control characters show as escapes, for a whole string or for a stream.
 * The stream's buffer gathers writes in Pending; its Emit cuts them at line feeds, passes each
 * piece through PlainText and writes the result to the target. An unfinished UTF-8 sequence waits
 * in Pending until more bytes, a line end or a flush settle it.
 */
#include "text/plain_text.h"

#include <cstdint>

#include "text/cp437.h"
#include "text/utf8.h"

namespace bw {

namespace {

constexpr std::string_view kHex = "0123456789abcdef";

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

}  // namespace

std::size_t UnfinishedTail(std::string_view bytes) {
  // Steps back over continuation bytes to the lead byte and compares the length it announces with
  // the bytes present. For a text ending in E2 82, needed is 3 and back is 2, so 2 bytes are kept.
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
      // The failed Utf8Sequence left used at 0; without this reset the loop would never advance.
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
  // The base class is built before buffer_, so it starts without a buffer. Setting it here also
  // clears the error state a null buffer causes.
  rdbuf(&buffer_);
}

// Writes out a sequence still held in Pending, so the target must outlive this stream.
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
  // rest is a view into Pending, so the remainder is copied into a new string before Pending is
  // replaced.
  Pending = std::string(rest.substr(rest.size() - keep));
  Target << out;
  if (all) Target.flush();
  return static_cast<bool>(Target);
}

}  // namespace bw
