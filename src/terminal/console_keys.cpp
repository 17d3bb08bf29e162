#include "terminal/console_keys.h"

#include <array>

#include "terminal/key_decode.h"

namespace bw {
namespace {

constexpr KeyPress Key(std::uint8_t scanCode, std::uint8_t ch, std::uint8_t shift) {
  return KeyPress{scanCode, ch, shift};
}

bool Holds(std::uint32_t controlKeys, std::uint32_t keys) { return (controlKeys & keys) != 0; }

// Keys that change the shift state or a lock and type nothing of their own.
bool IsShiftOrLockKey(std::uint16_t virtualKey) {
  switch (virtualKey) {
    case vk::Shift:
    case vk::Control:
    case vk::Menu:
    case vk::Capital:
    case vk::NumLock:
    case vk::ScrollLock:
    case vk::LeftWin:
    case vk::RightWin:
    case vk::Apps:
      return true;
    default:
      return virtualKey >= vk::LeftShift && virtualKey <= vk::RightMenu;
  }
}

// The plain scan code of a cursor or editing key, the keypad's without Num
// Lock included (the PC gives both the same codes), or 0.
std::uint8_t NavigationScan(std::uint16_t virtualKey) {
  switch (virtualKey) {
    case vk::Prior:
      return scan::PgUp;
    case vk::Next:
      return scan::PgDn;
    case vk::End:
      return scan::End;
    case vk::Home:
      return scan::Home;
    case vk::Left:
      return scan::Left;
    case vk::Up:
      return scan::Up;
    case vk::Right:
      return scan::Right;
    case vk::Down:
      return scan::Down;
    case vk::Insert:
      return scan::Insert;
    case vk::Delete:
      return scan::Delete;
    case vk::Clear:
      return scan::Keypad5;
    default:
      return 0;
  }
}

// The keypad's digits with Num Lock on: the scan codes of their keys, 0 to 9.
constexpr std::array<std::uint8_t, 10> kKeypadDigitScans = {
    scan::Insert,  scan::End,   scan::Down, scan::PgDn, scan::Left,
    scan::Keypad5, scan::Right, scan::Home, scan::Up,   scan::PgUp,
};

struct KeypadOperator {
  std::uint16_t VirtualKey;
  std::uint8_t Scan;
  std::uint8_t Char;
};
constexpr std::array<KeypadOperator, 4> kKeypadOperators = {{
    {vk::Multiply, 55, '*'},
    {vk::Add, 78, '+'},
    {vk::Subtract, 74, '-'},
    {vk::Divide, 53, '/'},
}};

std::uint8_t FunctionScan(std::uint16_t virtualKey) {
  if (virtualKey >= vk::F1 && virtualKey <= vk::F10)
    return static_cast<std::uint8_t>(scan::F1 + (virtualKey - vk::F1));
  if (virtualKey == vk::F11) return scan::F11;
  if (virtualKey == vk::F12) return scan::F12;
  return 0;
}

bool IsSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDFFF; }

std::optional<KeyPress> TypedCharacter(char16_t ch) {
  if (IsSurrogate(ch)) return std::nullopt;
  return TypedKey(static_cast<char32_t>(ch));
}

}  // namespace

std::uint8_t ShiftStateOf(std::uint32_t controlKeys) {
  std::uint8_t shift = 0;
  if (Holds(controlKeys, console::Shift)) shift |= kShiftLeftShift;
  if (Holds(controlKeys, console::LeftCtrl | console::RightCtrl)) shift |= kShiftCtrl;
  if (Holds(controlKeys, console::LeftAlt | console::RightAlt)) shift |= kShiftAlt;
  return shift;
}

std::optional<KeyPress> ConsoleKeyPress(const ConsoleKeyEvent& event) {
  const std::uint16_t key = event.VirtualKey;
  const char16_t ch = event.Char;
  if (!event.KeyDown) {
    // Alt held while a code is typed on the keypad: the character comes
    // with the release of Alt.
    if (key == vk::Menu && ch >= 32) return TypedCharacter(ch);
    return std::nullopt;
  }
  if (IsShiftOrLockKey(key)) return std::nullopt;

  const std::uint8_t shift = ShiftStateOf(event.ControlKeys);
  const bool ctrl = (shift & kShiftCtrl) != 0;
  const bool alt = (shift & kShiftAlt) != 0;
  const KeyPress typesNothing = Key(0, 0, shift);
  // AltGr is Ctrl and Alt to the console; a character it types is typed.
  if (ctrl && alt && ch >= 32) return TypedCharacter(ch);

  if (const std::uint8_t plain = NavigationScan(key); plain != 0) {
    if (alt) return typesNothing;
    if (!ctrl) return Key(plain, 0, shift);
    const std::uint8_t ctrlScan = CtrlScanOf(plain);
    return ctrlScan != 0 ? Key(ctrlScan, 0, shift) : typesNothing;
  }
  if (key >= vk::Numpad0 && key <= vk::Numpad9) {
    if (alt) return std::nullopt;  // a character code being typed
    if (ctrl) return typesNothing;
    const auto digit = static_cast<std::size_t>(key - vk::Numpad0);
    return Key(kKeypadDigitScans[digit], static_cast<std::uint8_t>('0' + digit), shift);
  }
  if (key == vk::Decimal) {
    if (alt || ctrl) return typesNothing;
    // The decimal sign of the layout: "." or ",".
    const auto sign = static_cast<std::uint8_t>(ch == u',' ? ',' : '.');
    return Key(scan::Delete, sign, shift);
  }
  for (const KeypadOperator& op : kKeypadOperators) {
    if (op.VirtualKey != key) continue;
    if (alt || ctrl) return typesNothing;
    return Key(op.Scan, op.Char, shift);
  }
  if (const std::uint8_t function = FunctionScan(key); function != 0) {
    return shift != 0 ? typesNothing : Key(function, 0, 0);
  }
  switch (key) {
    case vk::Return:
      if (alt) return typesNothing;
      return Key(scan::Enter, ctrl ? 10 : 13, shift);
    case vk::Escape:
      if (alt) return typesNothing;
      return Key(scan::Esc, 27, shift);
    case vk::Tab:
      if (alt || ctrl) return typesNothing;
      return Key(scan::Tab, (shift & kShiftLeftShift) != 0 ? 0 : 9, shift);
    case vk::Back:
      if (alt) return typesNothing;
      return Key(scan::Backspace, ctrl ? 127 : 8, shift);
    default:
      break;
  }

  // The keys that type characters.
  if (alt) {
    const std::optional<KeyPress> altKey = ch >= 32 ? AltKey(ch) : std::nullopt;
    return altKey ? Key(altKey->Scan, 0, shift) : typesNothing;
  }
  if (ch == 0) {
    // A dead key waits for the next one to make its character.
    if (key >= vk::FirstOem && key <= vk::LastOem && key != vk::Packet) return std::nullopt;
    return typesNothing;
  }
  if (ch < 32) {
    // Ctrl with a letter; pasted text carries control characters with no key.
    if (key == 0 || key == vk::Packet) return TypedCharacter(ch);
    return Key(0, static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(shift | kShiftCtrl));
  }
  return TypedCharacter(ch);
}

std::optional<KeyPress> ConsoleMouseReport(const ConsoleMouseEvent& event, int originRow,
                                           int originColumn, int rows,
                                           std::uint32_t buttonsBefore) {
  KeyPress report;
  if ((event.Flags & console::MouseWheeled) != 0) {
    // The high word is the signed distance; away from the player is positive.
    const auto distance = static_cast<std::int16_t>(event.Buttons >> 16);
    if (distance == 0) return std::nullopt;
    report.Scan = distance > 0 ? scan::WheelUp : scan::WheelDown;
  } else if ((event.Flags & ~console::DoubleClick) == 0) {
    const bool pressed =
        (event.Buttons & console::LeftButton) != 0 &&
        ((buttonsBefore & console::LeftButton) == 0 || (event.Flags & console::DoubleClick) != 0);
    if (!pressed) return std::nullopt;
    report.Scan = scan::MouseClick;
  } else {
    return std::nullopt;
  }
  report.Row = event.Row - originRow + 1;
  report.Column = event.Column - originColumn + 1;
  if (report.Row < 1 || report.Row > rows || report.Column < 1 || report.Column > kScreenColumns)
    return std::nullopt;
  return report;
}

}  // namespace bw
