// Key presses to keys. The scan code decides before the character, so the
// keypad gives its navigation keys even with Num Lock on.
#include "textui/key.h"

#include <array>

namespace bw {
namespace {

struct ScanKey {
  std::uint8_t Scan;
  KeyCode Code;
  std::uint8_t Mods;
};

// KeyOf searches this from the top and takes the first match. The size must equal the number of
// rows: a larger one would add zeroed rows that match a scan code of 0 and return before a typed
// character becomes Char.
constexpr std::array<ScanKey, 37> kScanKeys{{
    {scan::Esc, KeyCode::Esc, 0},
    {scan::Enter, KeyCode::Enter, 0},
    {scan::Backspace, KeyCode::Backspace, 0},
    {scan::Tab, KeyCode::Tab, 0},
    {scan::F1, KeyCode::F1, 0},
    {scan::F2, KeyCode::F2, 0},
    {scan::F3, KeyCode::F3, 0},
    {scan::F4, KeyCode::F4, 0},
    {scan::F5, KeyCode::F5, 0},
    {scan::F6, KeyCode::F6, 0},
    {scan::F7, KeyCode::F7, 0},
    {scan::F8, KeyCode::F8, 0},
    {scan::F9, KeyCode::F9, 0},
    {scan::F10, KeyCode::F10, 0},
    {scan::F11, KeyCode::F11, 0},
    {scan::F12, KeyCode::F12, 0},
    {scan::Home, KeyCode::Home, 0},
    {scan::Up, KeyCode::Up, 0},
    {scan::PgUp, KeyCode::PgUp, 0},
    {scan::Left, KeyCode::Left, 0},
    {scan::Right, KeyCode::Right, 0},
    {scan::End, KeyCode::End, 0},
    {scan::Down, KeyCode::Down, 0},
    {scan::PgDn, KeyCode::PgDn, 0},
    {scan::Insert, KeyCode::Insert, 0},
    {scan::Delete, KeyCode::Delete, 0},
    {scan::CtrlLeft, KeyCode::Left, mod::Ctrl},
    {scan::CtrlRight, KeyCode::Right, mod::Ctrl},
    {scan::CtrlEnd, KeyCode::End, mod::Ctrl},
    {scan::CtrlPgDn, KeyCode::PgDn, mod::Ctrl},
    {scan::CtrlHome, KeyCode::Home, mod::Ctrl},
    {scan::CtrlPgUp, KeyCode::PgUp, mod::Ctrl},
    {scan::CtrlUp, KeyCode::Up, mod::Ctrl},
    {scan::CtrlDown, KeyCode::Down, mod::Ctrl},
    {scan::MouseClick, KeyCode::Click, 0},
    {scan::WheelUp, KeyCode::WheelUp, 0},
    {scan::WheelDown, KeyCode::WheelDown, 0},
}};

}  // namespace

Key KeyOf(const KeyPress& press) {
  Key key;
  // Reports leave with Code None and an empty Pressed, so nothing of them reaches the windows as a
  // key.
  if (IsSizeReport(press) || IsWakeUp(press)) return key;
  key.Pressed = press;
  key.Pasted = press.Pasted;
  // Kept even when the scan code decides Code, so a navigation key that also types a character
  // carries both; HasKeyName depends on this.
  key.Char = press.Char;
  for (const ScanKey& known : kScanKeys) {
    if (known.Scan != press.Scan) continue;
    key.Code = known.Code;
    // Modifiers come from the table, not from the shift state: a press with the scan code of F5
    // gets Mods 0 even with Ctrl held.
    key.Mods = known.Mods;
    // Esc and Enter alone tell Ctrl apart.
    if ((known.Code == KeyCode::Esc || known.Code == KeyCode::Enter) &&
        (press.Shift & kShiftCtrl) != 0)
      key.Mods |= mod::Ctrl;
    if (IsMouseReport(press)) {
      key.Row = press.Row;
      key.Column = press.Column;
    }
    return key;
  }
  // No scan code matched: a character makes it Char, while a press without one stays None but
  // still has Pressed filled in.
  if (press.Char != 0) key.Code = KeyCode::Char;
  return key;
}

}  // namespace bw

namespace bw {

bool HasKeyName(const Key& key) {
  constexpr std::uint8_t kCtrlC = 3, kCtrlQ = 17;
  // Ctrl+A types 1 and so has no name, while 3, 17 and everything from 32 up have one.
  const bool namedChar = key.Char >= 32 || key.Char == kCtrlC || key.Char == kCtrlQ;
  switch (key.Code) {
    case KeyCode::None:
      return false;
    case KeyCode::Char:
      return namedChar;
    case KeyCode::F4:
    case KeyCode::F6:
    case KeyCode::F7:
    case KeyCode::F9:
    case KeyCode::F11:
    case KeyCode::F12:
    case KeyCode::Insert:
    case KeyCode::Delete:
      return namedChar;  // named by the character they type, if any
    case KeyCode::Home:
    case KeyCode::End:
    case KeyCode::Up:
    case KeyCode::Down:
      // Ctrl+Up has Mods 1 and counts only if it types a named character; Ctrl+Left is not listed
      // here and falls to the default, true.
      return key.Mods == 0 || namedChar;
    default:
      return true;
  }
}

}  // namespace bw
