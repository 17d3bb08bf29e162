// The keyboard routines built on the key names.
#include "textui/key_names.h"

namespace bw {
namespace {

// Changes ASCII letters only: 'y' (121) becomes 'Y' (89), and other bytes come back as they are.
constexpr std::uint8_t UpperCase(std::uint8_t ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<std::uint8_t>(ch - ('a' - 'A')) : ch;
}

}  // namespace

std::string ReadKeyName(Screen& screen) {
  for (;;) {
    if (auto name = KeyNameOf(ReadKeyCode(screen))) return name->substr(0, kKeyNameLength);
  }
}

std::string ReadAnswerName(Screen& screen) {
  for (;;) {
    const KeyPress key = ReadKeyCode(screen);
    if (IsWheelTurn(key)) continue;
    if (auto name = KeyNameOf(key)) return name->substr(0, kKeyNameLength);
  }
}

// Each read takes the key KeyWaiting has just found, so the loop ends without blocking once none
// waits.
void FlushKeys(Screen& screen) {
  while (KeyWaiting(screen)) ReadKeyCode(screen);
}

bool WaitYesNo(Screen& screen) {
  FlushKeys(screen);
  for (;;) {
    const KeyPress key = ReadKeyCode(screen);
    // Keys other than Y, N and Esc are passed over and the wait goes on.
    if (UpperCase(key.Char) == 'N' || key.Scan == scan::Esc) return false;
    if (UpperCase(key.Char) == 'Y') return true;
  }
}

// A longer name such as F10 fails on its size; a single byte must lie from 'A' (65) to 'z' (122).
bool IsLetterKey(std::string_view name) {
  if (name.size() != 1) return false;
  const auto code = static_cast<unsigned char>(name[0]);
  return code >= 65 && code <= 122;
}

bool IsQuitKey(std::string_view name) {
  return name == "F10" || name == "CTRL-C" || name == "CTRL-Q";
}

}  // namespace bw
