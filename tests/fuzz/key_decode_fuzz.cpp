// Any bytes as what a terminal sends: decoded as the curses terminal decodes
// its input (a character types a key, an Esc takes what follows it at once),
// every key press must be one the rest of the program can take, and no
// sequence may crash, hang or make the decoder keep more than it needs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "terminal/key_decode.h"
#include "terminal/terminal.h"
#include "text/cp437.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The characters of the input: UTF-8 where it is valid, else one byte each
// (as a Latin-1 code point), so every byte value reaches the decoder.
std::vector<char32_t> CharactersOf(std::string_view bytes) {
  std::vector<char32_t> chars;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    char32_t ch = lead;
    bool valid = length > 1 && at + length <= bytes.size();
    if (valid) {
      ch = lead & (0x7F >> length);
      for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        valid = valid && (next & 0xC0) == 0x80;
        ch = (ch << 6) | (next & 0x3F);
      }
    }
    if (!valid || ch > 0x10FFFF) {
      chars.push_back(lead);
      ++at;
    } else {
      chars.push_back(ch);
      at += length;
    }
  }
  return chars;
}

constexpr std::uint8_t kKnownShiftBits = bw::kShiftCtrl | bw::kShiftLeftShift | bw::kShiftAlt;

// What every decoded press holds: only the shift bits the program knows, and
// with Alt held nothing typed.
void CheckPress(const bw::KeyPress& key) {
  Check((key.Shift & ~kKnownShiftBits) == 0);
  if ((key.Shift & bw::kShiftAlt) != 0) Check(key.Char == 0);
}

void CheckTyped(char32_t ch, const std::optional<bw::KeyPress>& key) {
  if (ch < 128) Check(key.has_value());
  if (!key) return;
  CheckPress(*key);
  if (ch >= 32 && ch < 127) Check(key->Char == ch);
  if (ch >= 128) {
    // A character from beyond ASCII types its own CP437 glyph, never a
    // control character.
    Check(key->Char >= 32 && key->Scan == 0);
    // It shows as what was typed, or as the one glyph code page 437 has
    // for a look-alike (beta, mu, the ohm sign).
    const char32_t shown = bw::Cp437ToUnicode(key->Char);
    Check(shown == ch || ch == U'\u03B2' || ch == U'\u03BC' || ch == U'\u2126');
  }
}

std::vector<bw::KeyPress> Decode(const std::vector<char32_t>& chars) {
  std::vector<bw::KeyPress> keys;
  std::size_t at = 0;
  while (at < chars.size()) {
    const char32_t ch = chars[at++];
    if (ch != 27) {
      const std::optional<bw::KeyPress> key = bw::TypedKey(ch);
      CheckTyped(ch, key);
      if (key) keys.push_back(*key);
      continue;
    }
    const std::size_t start = at;
    const std::vector<bw::KeyPress> escaped = bw::EscapeKeys([&]() -> std::optional<char32_t> {
      if (at == chars.size()) return std::nullopt;
      return chars[at++];
    });
    // Every press but the last is a lone Esc, and a burst gives no more
    // presses than it had characters.
    Check(escaped.size() <= at - start + 1);
    for (std::size_t i = 0; i < escaped.size(); ++i) {
      CheckPress(escaped[i]);
      if (i + 1 < escaped.size()) Check(escaped[i] == (bw::KeyPress{bw::scan::Esc, 27, 0}));
    }
    keys.insert(keys.end(), escaped.begin(), escaped.end());
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<char32_t> chars = CharactersOf(bytes);
  const std::vector<bw::KeyPress> keys = Decode(chars);
  Check(keys.size() <= chars.size());
  Check(Decode(chars) == keys);  // no state carried from one run to the next

  // The same bytes straight to the sequence forms, parameters then final.
  if (!bytes.empty()) {
    const auto final = static_cast<unsigned char>(bytes.back());
    const std::string_view parameters = bytes.substr(0, bytes.size() - 1);
    if (const std::optional<bw::KeyPress> key = bw::ControlSequenceKey(parameters, final))
      CheckPress(*key);
    if (const std::optional<bw::KeyPress> key = bw::KeypadSequenceKey(final)) CheckPress(*key);
    if (const std::optional<bw::KeyPress> key = bw::AltKey(final)) {
      CheckPress(*key);
      Check((key->Shift & bw::kShiftAlt) != 0);
    }
  }
  return 0;
}
