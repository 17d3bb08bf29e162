#pragma once
// Turning what a terminal sends into PC key presses, for the parts that do
// not depend on curses: typed characters, Alt combinations and the keypad's
// application-mode sequences (ESC O x) that terminfo often leaves out.
#include <optional>

#include "screen/terminal.h"

namespace bw {

inline constexpr std::uint8_t kShiftAlt = 0x08;

// A typed character (a Unicode code point) as a key press. Control
// characters give Backspace, Tab, Enter, Esc or a Ctrl+letter (character
// below 32, scan code 0). Printable ones give their CP437 byte and the scan
// code of their key on a US layout (0 when there is none); characters code
// page 437 cannot show give nothing.
std::optional<KeyPress> TypedKey(char32_t ch);

// A character that followed Esc at once: the key with Alt held. It types
// nothing, like Alt+letter on the PC.
std::optional<KeyPress> AltKey(char32_t ch);

// The keypad in application mode sends ESC O and one of these letters.
std::optional<KeyPress> KeypadSequenceKey(char32_t final);

}  // namespace bw
