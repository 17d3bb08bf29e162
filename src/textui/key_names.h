#pragma once
// Turning key presses into key names ("LEFT", "CTRL-RIGHT", "F10" or the typed
// character), and the small keyboard routines built on it.
#include <optional>
#include <string>
#include <string_view>

#include "textui/screen.h"

namespace bw {

inline constexpr std::size_t kKeyNameLength = 10;

// The name of one key press, or none for a key that types nothing and has no name.
std::optional<std::string> KeyNameOf(const KeyPress& key);
// Waits for a key that has a name.
std::string ReadKeyName(Screen& screen);
// The same, passing over turns of the mouse wheel: for a page that stays up
// until a key (or a click) answers it.
std::string ReadAnswerName(Screen& screen);
void FlushKeys(Screen& screen);
// True for Y, false for N or Esc; discards keys typed ahead first.
bool WaitYesNo(Screen& screen);
bool IsLetterKey(std::string_view name);

}  // namespace bw
