/*
 * Builds key presses out of a scan code, a character byte and shift flags. Typed and Alt
 * characters look up their key in one table computed at compile time, indexed by the character
 * minus 32; keypad letters go through a switch of their own.
 */
#include "screen/key_decode.h"

#include <array>
#include <string_view>

#include "screen/cp437.h"

namespace bw {
namespace {

constexpr std::uint8_t kShift = kShiftLeftShift;

struct UsKey {
  std::uint8_t Scan = 0;
  bool Shifted = false;
};

// Scan codes of the printable ASCII characters on a US keyboard, from 32.
constexpr std::array<UsKey, 95> MakeUsLayout() {
  std::array<UsKey, 95> keys{};
  // The two strings run in parallel and must be equally long, one key per position, with scan
  // codes counting up from firstScan: 'e' stands at position 2 of its row, so 'e' and 'E' both get
  // 16 + 2 = 18, the latter with Shifted set.
  auto put = [&keys](std::string_view plain, std::string_view shifted, std::uint8_t firstScan) {
    for (std::size_t i = 0; i < plain.size(); ++i) {
      const auto scanCode = static_cast<std::uint8_t>(firstScan + i);
      keys[static_cast<std::size_t>(plain[i] - 32)] = {scanCode, false};
      keys[static_cast<std::size_t>(shifted[i] - 32)] = {scanCode, true};
    }
  };
  put("1234567890-=", "!@#$%^&*()_+", 2);
  put("qwertyuiop[]", "QWERTYUIOP{}", 16);
  put("asdfghjkl;'`", "ASDFGHJKL:\"~", 30);
  put("\\zxcvbnm,./", "|ZXCVBNM<>?", 43);
  keys[0] = {scan::Space, false};
  return keys;
}
constexpr std::array<UsKey, 95> kUsLayout = MakeUsLayout();

constexpr KeyPress Key(std::uint8_t scanCode, std::uint8_t ch, std::uint8_t shift = 0) {
  return KeyPress{scanCode, ch, shift};
}

}  // namespace

std::optional<KeyPress> TypedKey(char32_t ch) {
  switch (ch) {
    case 8: case 127: return Key(scan::Backspace, 8);
    case 9: return Key(scan::Tab, 9);
    case 10: case 13: return Key(scan::Enter, 13);
    case 27: return Key(scan::Esc, 27);
    default: break;
  }
  if (ch < 32) return Key(0, static_cast<std::uint8_t>(ch), kShiftCtrl);
  if (ch < 127) {
    const UsKey us = kUsLayout[ch - 32];
    return Key(us.Scan, static_cast<std::uint8_t>(ch), us.Shifted ? kShift : 0);
  }
  const std::optional<std::uint8_t> byte = UnicodeToCp437(ch);
  // Glyphs of the control range would read as Ctrl+letter: leave them out.
  if (!byte || *byte < 32) return std::nullopt;
  return Key(0, *byte);
}

std::optional<KeyPress> AltKey(char32_t ch) {
  // These bounds keep ch - 32 within the table's 95 entries, 0 to 94.
  if (ch < 32 || ch >= 127) return std::nullopt;
  const UsKey us = kUsLayout[ch - 32];
  if (us.Scan == 0) return std::nullopt;
  return Key(us.Scan, 0, static_cast<std::uint8_t>(kShiftAlt | (us.Shifted ? kShift : 0)));
}

// The letters 'p' to 'y' stand for the keypad digits 0 to 9 in order, so 's' is 3 and gives PgDn.
// Case matters: 'M' is Enter, 'm' is minus.
std::optional<KeyPress> KeypadSequenceKey(char32_t final) {
  // The PC keypad: navigation keys without Num Lock, the operators always.
  switch (final) {
    case 'p': return Key(scan::Insert, 0);
    case 'q': return Key(scan::End, 0);
    case 'r': return Key(scan::Down, 0);
    case 's': return Key(scan::PgDn, 0);
    case 't': return Key(scan::Left, 0);
    case 'u': return Key(scan::Keypad5, 0);
    case 'v': return Key(scan::Right, 0);
    case 'w': return Key(scan::Home, 0);
    case 'x': return Key(scan::Up, 0);
    case 'y': return Key(scan::PgUp, 0);
    case 'n': return Key(scan::Delete, 0);
    case 'M': return Key(scan::Enter, 13);
    case 'k': return Key(78, '+');
    case 'm': return Key(74, '-');
    case 'j': return Key(55, '*');
    case 'o': return Key(53, '/');
    default: return std::nullopt;
  }
}

}  // namespace bw
