#pragma once
// The Windows console's key events as PC key presses. Plain data and free
// functions, free of <windows.h>, so the tables are tested on every system;
// the values are those of the Win32 console interface.
#include <cstdint>
#include <optional>

#include "terminal/terminal.h"

namespace bw {

// The fields of a KEY_EVENT_RECORD the program reads.
struct ConsoleKeyEvent {
  bool KeyDown = true;
  std::uint16_t RepeatCount = 1;
  std::uint16_t VirtualKey = 0;
  std::uint16_t ScanCode = 0;
  char16_t Char = 0;  // the UTF-16 unit the key typed, 0 for none
  std::uint32_t ControlKeys = 0;
};

// dwControlKeyState bits.
namespace console {
inline constexpr std::uint32_t RightAlt = 0x0001, LeftAlt = 0x0002, RightCtrl = 0x0004,
                               LeftCtrl = 0x0008, Shift = 0x0010, NumLock = 0x0020,
                               ScrollLock = 0x0040, CapsLock = 0x0080, Enhanced = 0x0100;
}  // namespace console

// Virtual-key codes the translation tells apart.
namespace vk {
inline constexpr std::uint16_t Back = 0x08, Tab = 0x09, Clear = 0x0C, Return = 0x0D, Shift = 0x10,
                               Control = 0x11, Menu = 0x12, Pause = 0x13, Capital = 0x14,
                               Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23,
                               Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28,
                               Insert = 0x2D, Delete = 0x2E, LeftWin = 0x5B, RightWin = 0x5C,
                               Apps = 0x5D, Numpad0 = 0x60, Numpad9 = 0x69, Multiply = 0x6A,
                               Add = 0x6B, Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F,
                               F1 = 0x70, F10 = 0x79, F11 = 0x7A, F12 = 0x7B, F24 = 0x87,
                               NumLock = 0x90, ScrollLock = 0x91, LeftShift = 0xA0,
                               RightMenu = 0xA5, FirstOem = 0xBA, LastOem = 0xF5, Packet = 0xE7;
}  // namespace vk

// The key press one key-down event stands for, as the PC BIOS reports it:
// navigation and function keys by their scan codes (Ctrl with the cursor
// keys by the codes the PC gives those pairs), the keypad by its own scan
// codes whatever Num Lock makes it type, AltGr characters as typed
// characters, Alt with a key typing nothing. Shift, Ctrl, Alt and the lock
// keys pressed alone, key releases and dead keys give nothing; so does a
// character code page 437 cannot show. The one release that counts is that
// of Alt after a code typed on the keypad: it carries the character.
std::optional<KeyPress> ConsoleKeyPress(const ConsoleKeyEvent& event);

// The fields of a MOUSE_EVENT_RECORD the program reads.
struct ConsoleMouseEvent {
  int Column = 0, Row = 0;  // the buffer cell, 0-based
  std::uint32_t Buttons = 0;
  std::uint32_t Flags = 0;
};

namespace console {
inline constexpr std::uint32_t LeftButton = 0x0001;
inline constexpr std::uint32_t MouseMoved = 0x0001, DoubleClick = 0x0002, MouseWheeled = 0x0004,
                               MouseHWheeled = 0x0008;
}  // namespace console

// The mouse report a mouse event stands for: a press of the left button
// (`buttonsBefore` tells a press from the release of another button) or a
// turn of the wheel, on the screen cell under it, the screen of `rows` rows
// having its top-left cell at `originRow`, `originColumn` (0-based) of the
// buffer. Motion, other buttons and events outside the screen give nothing.
std::optional<KeyPress> ConsoleMouseReport(const ConsoleMouseEvent& event, int originRow,
                                           int originColumn, int rows, std::uint32_t buttonsBefore);

// The shift-state byte (bits 0-1 Shift, 2 Ctrl, 3 Alt) of a control-key state.
std::uint8_t ShiftStateOf(std::uint32_t controlKeys);

}  // namespace bw
