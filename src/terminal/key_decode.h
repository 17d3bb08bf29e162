#pragma once
// Turning what a terminal sends into PC key presses, for the parts that do
// not depend on curses: typed characters, Alt combinations and the keypad's
// application-mode sequences (ESC O x) that terminfo often leaves out.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "terminal/terminal.h"

namespace bw {

inline constexpr std::uint8_t kShiftAlt = 0x08;

// A typed character (a Unicode code point) as a key press. Control
// characters give Backspace, Tab, Enter, Esc or a Ctrl+letter (character
// below 32, scan code 0). Printable ones give their CP437 byte and the scan
// code of their key on a US layout (0 when there is none); characters code
// page 437 cannot show give nothing.
std::optional<KeyPress> TypedKey(char32_t ch);

// The scan code the PC gives a navigation key (by its plain scan code) with
// Ctrl held, or 0 for a key the program has no Ctrl code for.
std::uint8_t CtrlScanOf(std::uint8_t plain);

// A character that followed Esc at once: the key with Alt held. It types
// nothing, like Alt+letter on the PC.
std::optional<KeyPress> AltKey(char32_t ch);

// The keypad in application mode sends ESC O and one of these letters.
std::optional<KeyPress> KeypadSequenceKey(char32_t final);

// The key a control sequence ESC [ parameters final stands for, in the forms
// xterm and its followers send whatever the terminal description says: the
// cursor and editing keys and F1-F12, with a modifier parameter ("1;5D" is
// Ctrl+Left, "5;5~" Ctrl+PgUp), Back-Tab, and Enter, Esc, Tab and Backspace
// as terminals that report modifiers send them ("13;5u", "27;5;13~"). A
// combination the program has no use for (Alt with a key, Shift or Ctrl with
// a function key) is a key press that types nothing; a sequence that is no
// key gives nothing.
std::optional<KeyPress> ControlSequenceKey(std::string_view parameters, char32_t final);

// A mouse report as the terminal numbers it (button code with modifier and
// motion bits, 1-based column and row; `release` for the SGR form's "m"): the
// left button's press and the wheel; releases, motion and the other buttons
// give nothing.
std::optional<KeyPress> MouseReportKey(int button, int column, int row, bool release);

// A terminal's answer to the question whether it has a mode (DECRQM):
// ESC [ ? mode ; setting $ y, the setting 1 set, 2 reset, 3 set for good,
// 4 reset for good, 0 a mode the terminal does not know.
struct ModeReport {
  int Mode = 0;
  int Setting = 0;
  friend constexpr bool operator==(const ModeReport&, const ModeReport&) = default;
};

// The report a control sequence is (its parameters with the "$" before the
// final "y"), or nothing.
std::optional<ModeReport> ModeReportOf(std::string_view parameters, char32_t final);

// The next character that has already arrived, or nothing.
using NextInput = std::function<std::optional<char32_t>()>;

// Everything that followed an Esc at once, read through `next` until it gives
// nothing: Esc alone, Esc pressed more than once, Alt with a key, a whole
// control sequence, or a mouse report in the SGR form (ESC [ < b ; x ; y M
// or m) or the X10 form (ESC [ M and three characters, each 32 + a number). An unknown or cut-off
// sequence is dropped whole rather than typed as characters. Reading stops after the first key that
// is not Esc. A mode report is no key: it goes to `reported`, when given, and reading stops after it.
using ModeReported = std::function<void(const ModeReport&)>;
std::vector<KeyPress> EscapeKeys(const NextInput& next, const ModeReported& reported = {});

}  // namespace bw
