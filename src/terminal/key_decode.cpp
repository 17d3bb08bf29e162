#include "terminal/key_decode.h"

#include <array>
#include <string>
#include <string_view>

#include "text/cp437.h"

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

constexpr KeyPress kEscKey{scan::Esc, 27, 0};

// The modifier parameter of a control sequence: 1 + Shift 1, Alt 2, Ctrl 4,
// Meta 8 (read as Alt); other bits (Super, Caps Lock, ...) change nothing here.
struct Modifiers {
  bool Shift = false, Alt = false, Ctrl = false;
};

std::optional<Modifiers> ModifiersOf(int parameter) {
  if (parameter < 1) return std::nullopt;
  const int bits = parameter - 1;
  return Modifiers{(bits & 1) != 0, (bits & (2 | 8)) != 0, (bits & 4) != 0};
}

// Up to three numbers separated by ";", an empty one counting as absent (0).
struct Numbers {
  std::array<int, 3> Value{};
  std::size_t Count = 0;
};

std::optional<Numbers> NumbersOf(std::string_view text) {
  Numbers numbers;
  if (text.empty()) return numbers;
  std::size_t at = 0;
  for (;;) {
    if (numbers.Count == numbers.Value.size()) return std::nullopt;
    int value = 0;
    for (; at < text.size() && text[at] != ';'; ++at) {
      if (text[at] < '0' || text[at] > '9' || value > 9999) return std::nullopt;
      value = value * 10 + (text[at] - '0');
    }
    numbers.Value[numbers.Count++] = value;
    if (at == text.size()) return numbers;
    ++at;  // the ";"
  }
}

enum class BaseKind { Navigation, Function, Enter, Esc, Tab, Backspace };

struct BaseKey {
  BaseKind Kind;
  std::uint8_t Scan;
};

// The keys of "ESC [ n ~" (the VT220 numbering xterm keeps).
std::optional<BaseKey> TildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return BaseKey{BaseKind::Navigation, scan::Home};
    case 2:
      return BaseKey{BaseKind::Navigation, scan::Insert};
    case 3:
      return BaseKey{BaseKind::Navigation, scan::Delete};
    case 4:
    case 8:
      return BaseKey{BaseKind::Navigation, scan::End};
    case 5:
      return BaseKey{BaseKind::Navigation, scan::PgUp};
    case 6:
      return BaseKey{BaseKind::Navigation, scan::PgDn};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return BaseKey{BaseKind::Function, static_cast<std::uint8_t>(scan::F1 + number - 11)};
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return BaseKey{BaseKind::Function, static_cast<std::uint8_t>(scan::F6 + number - 17)};
    case 23:
      return BaseKey{BaseKind::Function, scan::F11};
    case 24:
      return BaseKey{BaseKind::Function, scan::F12};
    default:
      return std::nullopt;
  }
}

// A key given by the character it types, as modifier reports carry it.
std::optional<BaseKey> CharacterKey(int code) {
  switch (code) {
    case 13:
      return BaseKey{BaseKind::Enter, scan::Enter};
    case 27:
      return BaseKey{BaseKind::Esc, scan::Esc};
    case 9:
      return BaseKey{BaseKind::Tab, scan::Tab};
    case 8:
    case 127:
      return BaseKey{BaseKind::Backspace, scan::Backspace};
    default:
      return std::nullopt;
  }
}

// The key press of a key with its modifiers, as the PC keyboard reports it.
// A combination the PC gives a code of its own that the program never names
// (Alt with any key, Shift or Ctrl with a function key, Ctrl+Insert, ...)
// is still a key press, one that types nothing: it closes a message box and
// is dropped by the key names.
KeyPress WithModifiers(const BaseKey& base, const Modifiers& mods) {
  const auto shift =
      static_cast<std::uint8_t>((mods.Shift ? kShiftLeftShift : 0) | (mods.Ctrl ? kShiftCtrl : 0) |
                                (mods.Alt ? kShiftAlt : 0));
  const KeyPress typesNothing = Key(0, 0, shift);
  if (mods.Alt) return typesNothing;
  switch (base.Kind) {
    case BaseKind::Navigation:
      if (!mods.Ctrl) return Key(base.Scan, 0, shift);
      if (const std::uint8_t ctrlScan = CtrlScanOf(base.Scan); ctrlScan != 0)
        return Key(ctrlScan, 0, shift);
      return typesNothing;
    case BaseKind::Function:
      if (mods.Shift || mods.Ctrl) return typesNothing;
      return Key(base.Scan, 0);
    case BaseKind::Enter:
      return Key(scan::Enter, mods.Ctrl ? 10 : 13, shift);
    case BaseKind::Esc:
      return Key(scan::Esc, 27, shift);
    case BaseKind::Tab:
      if (mods.Ctrl) return typesNothing;
      return Key(scan::Tab, mods.Shift ? 0 : 9, shift);
    case BaseKind::Backspace:
      return Key(scan::Backspace, mods.Ctrl ? 127 : 8, shift);
  }
  return typesNothing;
}

// A number of a sequence that must be 1 (or left out) for the form to hold.
bool IsOneOrAbsent(const Numbers& numbers) { return numbers.Count == 0 || numbers.Value[0] <= 1; }

constexpr std::size_t kLongestParameters = 16;

// The button code's bits: 0-1 and 6-7 name the button, 2-4 the modifiers,
// 5 motion.
constexpr int kMouseButtonBits = 0xC3;
constexpr int kMouseMotion = 0x20;
constexpr int kLeftButton = 0, kWheelUp = 64, kWheelDown = 65;
constexpr int kX10Offset = 32;

// What follows ESC [ M in the X10 form: three characters, each 32 + a
// number. A report cut short gives nothing.
std::optional<KeyPress> X10MouseKey(const NextInput& next) {
  std::array<int, 3> values{};
  for (int& value : values) {
    const std::optional<char32_t> ch = next();
    if (!ch) return std::nullopt;
    value = static_cast<int>(*ch) - kX10Offset;
  }
  return MouseReportKey(values[0], values[1], values[2], false);
}

// "<b;x;y" with the final "M" (press) or "m" (release).
std::optional<KeyPress> SgrMouseKey(std::string_view parameters, char32_t final) {
  const std::optional<Numbers> numbers = NumbersOf(parameters.substr(1));
  if (!numbers || numbers->Count != 3) return std::nullopt;
  return MouseReportKey(numbers->Value[0], numbers->Value[1], numbers->Value[2], final == 'm');
}

}  // namespace

std::uint8_t CtrlScanOf(std::uint8_t plain) {
  switch (plain) {
    case scan::Left:
      return scan::CtrlLeft;
    case scan::Right:
      return scan::CtrlRight;
    case scan::PgUp:
      return scan::CtrlPgUp;
    case scan::PgDn:
      return scan::CtrlPgDn;
    case scan::Home:
      return scan::CtrlHome;
    case scan::End:
      return scan::CtrlEnd;
    case scan::Up:
      return scan::CtrlUp;
    case scan::Down:
      return scan::CtrlDown;
    default:
      return 0;
  }
}

std::optional<KeyPress> TypedKey(char32_t ch) {
  switch (ch) {
    case 8:
    case 127:
      return Key(scan::Backspace, 8);
    case 9:
      return Key(scan::Tab, 9);
    case 10:
    case 13:
      return Key(scan::Enter, 13);
    case 27:
      return Key(scan::Esc, 27);
    default:
      break;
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
  if (ch < 32 || ch >= 127) return std::nullopt;
  const UsKey us = kUsLayout[ch - 32];
  if (us.Scan == 0) return std::nullopt;
  return Key(us.Scan, 0, static_cast<std::uint8_t>(kShiftAlt | (us.Shifted ? kShift : 0)));
}

std::optional<KeyPress> KeypadSequenceKey(char32_t final) {
  // The PC keypad: navigation keys without Num Lock, the operators always.
  switch (final) {
    case 'p':
      return Key(scan::Insert, 0);
    case 'q':
      return Key(scan::End, 0);
    case 'r':
      return Key(scan::Down, 0);
    case 's':
      return Key(scan::PgDn, 0);
    case 't':
      return Key(scan::Left, 0);
    case 'u':
      return Key(scan::Keypad5, 0);
    case 'v':
      return Key(scan::Right, 0);
    case 'w':
      return Key(scan::Home, 0);
    case 'x':
      return Key(scan::Up, 0);
    case 'y':
      return Key(scan::PgUp, 0);
    case 'n':
      return Key(scan::Delete, 0);
    case 'M':
      return Key(scan::Enter, 13);
    case 'k':
      return Key(78, '+');
    case 'm':
      return Key(74, '-');
    case 'j':
      return Key(55, '*');
    case 'o':
      return Key(53, '/');
    default:
      return std::nullopt;
  }
}

std::optional<KeyPress> ControlSequenceKey(std::string_view parameters, char32_t final) {
  const std::optional<Numbers> numbers = NumbersOf(parameters);
  if (!numbers) return std::nullopt;
  const auto number = [&numbers](std::size_t i) {
    return i < numbers->Count ? numbers->Value[i] : 0;
  };
  // The modifier is the second number; a key without one has none.
  int modifier = numbers->Count >= 2 ? number(1) : 1;
  std::optional<BaseKey> base;
  switch (final) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'H':
    case 'F': {
      if (!IsOneOrAbsent(*numbers)) return std::nullopt;
      constexpr std::string_view kFinals = "ABCDHF";
      constexpr std::array<std::uint8_t, 6> kScans = {scan::Up,   scan::Down, scan::Right,
                                                      scan::Left, scan::Home, scan::End};
      base = BaseKey{BaseKind::Navigation, kScans[kFinals.find(static_cast<char>(final))]};
      break;
    }
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      // Plain F1-F4 come as ESC O P..S; here only with a modifier ("1;2P").
      if (numbers->Count != 2 || number(0) != 1) return std::nullopt;
      base = BaseKey{BaseKind::Function, static_cast<std::uint8_t>(scan::F1 + (final - 'P'))};
      break;
    case 'Z':
      if (!IsOneOrAbsent(*numbers)) return std::nullopt;
      base = BaseKey{BaseKind::Tab, scan::Tab};
      if (numbers->Count < 2) modifier = 2;  // Back-Tab is Shift+Tab
      break;
    case '~':
      // A bracketed paste's two ends.
      if (numbers->Count == 1 && (number(0) == 200 || number(0) == 201))
        return KeyPress{.Scan = number(0) == 200 ? scan::PasteStart : scan::PasteEnd};
      if (number(0) == 27 && numbers->Count == 3) {  // xterm's modifyOtherKeys: 27;mod;char
        base = CharacterKey(number(2));
      } else if (numbers->Count <= 2) {
        base = TildeKey(number(0));
      }
      break;
    case 'u':  // "char;mod u", the fixterms form
      if (numbers->Count <= 2) base = CharacterKey(number(0));
      break;
    default:
      break;
  }
  if (!base) return std::nullopt;
  const std::optional<Modifiers> mods = ModifiersOf(modifier);
  if (!mods) return std::nullopt;
  return WithModifiers(*base, *mods);
}

std::optional<KeyPress> MouseReportKey(int button, int column, int row, bool release) {
  if (release || (button & kMouseMotion) != 0 || column < 1 || row < 1) return std::nullopt;
  KeyPress key;
  switch (button & kMouseButtonBits) {
    case kLeftButton:
      key.Scan = scan::MouseClick;
      break;
    case kWheelUp:
      key.Scan = scan::WheelUp;
      break;
    case kWheelDown:
      key.Scan = scan::WheelDown;
      break;
    default:
      return std::nullopt;
  }
  key.Row = row;
  key.Column = column;
  return key;
}

std::optional<ModeReport> ModeReportOf(std::string_view parameters, char32_t final) {
  if (final != 'y' || !parameters.starts_with('?') || !parameters.ends_with('$')) return std::nullopt;
  const std::optional<Numbers> numbers = NumbersOf(parameters.substr(1, parameters.size() - 2));
  if (!numbers || numbers->Count != 2) return std::nullopt;
  return ModeReport{numbers->Value[0], numbers->Value[1]};
}

std::vector<KeyPress> EscapeKeys(const NextInput& next, const ModeReported& reported) {
  std::vector<KeyPress> keys;
  // A loop, not a recursion: a long burst of Esc presses costs no stack.
  for (;;) {
    const std::optional<char32_t> ch = next();
    if (!ch) {
      keys.push_back(kEscKey);
      return keys;
    }
    if (*ch == 27) {  // Esc pressed again at once: the first one stands alone
      keys.push_back(kEscKey);
      continue;
    }
    if (*ch == 'O') {
      const std::optional<char32_t> final = next();
      const std::optional<KeyPress> key = final ? KeypadSequenceKey(*final) : AltKey('O');
      if (key) keys.push_back(*key);
      return keys;
    }
    if (*ch == '[') {
      // Parameter and intermediate bytes, then the final byte.
      std::string parameters;
      bool overlong = false;
      std::optional<char32_t> byte;
      while ((byte = next()) && *byte >= 0x20 && *byte < 0x40) {
        if (parameters.size() < kLongestParameters) {
          parameters += static_cast<char>(*byte);
        } else {
          overlong = true;
        }
      }
      if (!byte || overlong) return keys;
      std::optional<KeyPress> key;
      if (parameters.empty() && *byte == 'M') {
        key = X10MouseKey(next);
      } else if (parameters.starts_with('<') && (*byte == 'M' || *byte == 'm')) {
        key = SgrMouseKey(parameters, *byte);
      } else if (const std::optional<ModeReport> report = ModeReportOf(parameters, *byte)) {
        if (reported) reported(*report);
      } else {
        key = ControlSequenceKey(parameters, *byte);
      }
      if (key) keys.push_back(*key);
      return keys;
    }
    if (const std::optional<KeyPress> key = AltKey(*ch)) keys.push_back(*key);
    return keys;
  }
}

}  // namespace bw
