#pragma once
// A key as the program's windows see it: a key code, the modifiers held and,
// for the mouse, the screen cell it happened on. Made once from the
// terminal's key press; names exist only for the key check, --keys and help.
#include <cstdint>

#include "terminal/terminal.h"

namespace bw {

enum class KeyCode : std::uint8_t {
  None,  // a key the program has no use for
  Char,  // a typed character (Key::Char), control characters included
  Enter,
  Esc,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PgUp,
  PgDn,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Click,      // the left mouse button, at Row and Column
  WheelUp,    // the wheel turned away from the player
  WheelDown,  // and towards
};

namespace mod {
inline constexpr std::uint8_t Ctrl = 1, Shift = 2, Alt = 4;
}  // namespace mod

struct Key {
  KeyCode Code = KeyCode::None;
  std::uint8_t Mods = 0;
  std::uint8_t Char = 0;  // the character typed, with Code Char (and for keys that type one)
  int Row = 0;            // the mouse's screen cell; 0 for a key
  int Column = 0;
  bool Pasted = false;  // typed by a paste: text, never a command
  KeyPress Pressed;     // as the terminal reported it, for the key check
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

// The key of a key press; reports (size, wake-up) are no keys and give None.
Key KeyOf(const KeyPress& press);

// True for the keys that have a name (see KeyNameOf): the windows that wait
// for "any key" wait for one of those, so a key that types nothing and has
// no name (F4, Ctrl+A) is passed over.
bool HasKeyName(const Key& key);

constexpr Key Plain(KeyCode code) {
  Key key;
  key.Code = code;
  return key;
}
constexpr Key WithCtrl(KeyCode code) {
  Key key = Plain(code);
  key.Mods = mod::Ctrl;
  return key;
}
constexpr Key Typed(std::uint8_t ch) {
  Key key = Plain(KeyCode::Char);
  key.Char = ch;
  return key;
}

// The same key, wherever the mouse was.
constexpr bool SameKey(const Key& a, const Key& b) {
  if (a.Code != b.Code || a.Mods != b.Mods) return false;
  return a.Code != KeyCode::Char || a.Char == b.Char;
}

// A typed character that is a letter of an abbreviation ('A' to 'z').
constexpr bool IsLetter(const Key& key) {
  return key.Code == KeyCode::Char && key.Char >= 'A' && key.Char <= 'z';
}

// F10, Ctrl+C and Ctrl+Q: the keys that ask to quit the program, wherever the
// player is (some terminals take F10 for their own menu).
constexpr bool AsksToQuit(const Key& key) {
  constexpr std::uint8_t kCtrlC = 3, kCtrlQ = 17;
  if (key.Code == KeyCode::F10) return true;
  return key.Code == KeyCode::Char && (key.Char == kCtrlC || key.Char == kCtrlQ);
}

// A turn of the mouse wheel.
constexpr bool IsWheel(const Key& key) {
  return key.Code == KeyCode::WheelUp || key.Code == KeyCode::WheelDown;
}

// Y and N (either case), and Esc for N.
constexpr bool AnswersYes(const Key& key) {
  return key.Code == KeyCode::Char && (key.Char == 'y' || key.Char == 'Y');
}
constexpr bool AnswersNo(const Key& key) {
  return key.Code == KeyCode::Esc ||
         (key.Code == KeyCode::Char && (key.Char == 'n' || key.Char == 'N'));
}

}  // namespace bw
