#pragma once
// The one seam between the program and the outside screen and keyboard.
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/cell.h"

namespace bw {

// A key press as a PC keyboard reports it: scan code, character (0 for keys
// that type nothing) and the shift state (bits 0-1 Shift, 2 Ctrl, 3 Alt).
// A mouse report comes the same way, with a scan code of its own (see
// scan::MouseClick) and the screen cell it happened on.
struct KeyPress {
  std::uint8_t Scan = 0;
  std::uint8_t Char = 0;
  std::uint8_t Shift = 0;
  int Row = 0;  // 1-based screen cell of a mouse report; 0 for a key
  int Column = 0;
  // Typed by a paste (the terminal's bracketed paste): text, never a command.
  bool Pasted = false;
  friend constexpr bool operator==(const KeyPress&, const KeyPress&) = default;
};

inline constexpr std::uint8_t kShiftCtrl = 0x04;
inline constexpr std::uint8_t kShiftLeftShift = 0x02;

// PC keyboard scan codes of the keys the program distinguishes. Printable
// characters carry the scan code of their key on a US layout, or 0; never one
// of the navigation or command codes below.
namespace scan {
inline constexpr std::uint8_t Esc = 1, Backspace = 14, Tab = 15, Enter = 28, Space = 57;
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65,
                              F8 = 66, F9 = 67, F10 = 68, F11 = 133, F12 = 134;
inline constexpr std::uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Keypad5 = 76, Right = 77,
                              End = 79, Down = 80, PgDn = 81, Insert = 82, Delete = 83;
inline constexpr std::uint8_t CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPgDn = 118,
                              CtrlHome = 119, CtrlPgUp = 132, CtrlUp = 141, CtrlDown = 145;
// Codes no keyboard sends, for the mouse: the left button pressed, the wheel
// turned away from the player and towards.
inline constexpr std::uint8_t MouseClick = 250, WheelUp = 251, WheelDown = 252;
// No key at all: Terminal::Wake asked the waiting read to return. And a
// report that is no key either: the terminal changed its size (the new lines
// and columns in Row and Column).
inline constexpr std::uint8_t Wake = 253, Resize = 249;
// Where the terminal says a paste begins and ends: no keys, they mark the
// keys between as pasted and go no further than the terminal's core.
inline constexpr std::uint8_t PasteStart = 248, PasteEnd = 247;
}  // namespace scan

inline constexpr bool IsMouseReport(const KeyPress& key) {
  return key.Scan >= scan::MouseClick && key.Scan <= scan::WheelDown;
}
inline constexpr bool IsWakeUp(const KeyPress& key) { return key.Scan == scan::Wake; }
inline constexpr bool IsWheelTurn(const KeyPress& key) {
  return key.Scan == scan::WheelUp || key.Scan == scan::WheelDown;
}
inline constexpr KeyPress SizeReport(int lines, int columns) {
  return KeyPress{.Scan = scan::Resize, .Row = lines, .Column = columns};
}
inline constexpr bool IsSizeReport(const KeyPress& key) { return key.Scan == scan::Resize; }

class Terminal {
public:
  virtual ~Terminal() = default;
  // Show the model; called only when the program is about to wait for a key.
  virtual void Present(const ScreenModel& model) = 0;
  // Show these lines of plain text at the top left, the rest blank and no
  // cursor, in place of the screen: what a terminal too small for the screen
  // shows. The next Present paints the model in full.
  virtual void PresentNotice(const std::vector<std::string>& lines) = 0;
  // True when a key press (or a report) is waiting to be read.
  virtual bool KeyWaiting() = 0;
  // Wait for the next key press, mouse report, size report or wake-up. May
  // throw TerminationRequested (see below) when the process was asked to
  // stop while waiting. A size report follows every change of the
  // terminal's size; the screen decides what to show for it.
  virtual KeyPress ReadKey() = 0;
  // Safe to call from any thread: makes the ReadKey that waits now, or else
  // the next one, return a KeyPress with scan::Wake, so that the program can
  // show what another thread has worked out without waiting for a key.
  virtual void Wake() {}
  // Leave full-screen mode so plain output is readable; safe to call twice.
  virtual void Restore() {}
  // The terminal's size as far as it is known now, also before any
  // take-over; the screen's height follows from it (ScreenRowsFor).
  virtual int Lines() { return kScreenRows; }
  virtual int Columns() { return kScreenColumns; }
  // What the terminal had to take for granted (a description it fell back
  // to), one line for the player after the run; empty when nothing.
  virtual std::string Assumption() const { return {}; }
};

// Thrown from Terminal::ReadKey when SIGHUP or SIGTERM arrived: the program
// saves the history at this safe point and ends with 128 + Signal.
struct TerminationRequested {
  int Signal = 0;
};

}  // namespace bw
