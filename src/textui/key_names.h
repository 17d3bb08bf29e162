#pragma once
// The small keyboard routines built on the key names.
#include <optional>
#include <string>
#include <string_view>

#include "terminal/key_name.h"
#include "textui/screen.h"

namespace bw {

// Waits for a key that has a name.
std::string ReadKeyName(Screen& screen);
// The same, passing over turns of the mouse wheel: for a page that stays up
// until a key (or a click) answers it.
std::string ReadAnswerName(Screen& screen);
void FlushKeys(Screen& screen);
// True for Y, false for N or Esc; discards keys typed ahead first.
bool WaitYesNo(Screen& screen);
bool IsLetterKey(std::string_view name);
// F10, Ctrl+C and Ctrl+Q: the keys that ask to quit the program, wherever the
// player is (some terminals take F10 for their own menu).
bool IsQuitKey(std::string_view name);

}  // namespace bw
