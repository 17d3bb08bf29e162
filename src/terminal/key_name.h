#pragma once
// Turning key presses into key names ("LEFT", "CTRL-RIGHT", "F10" or the typed
// character).
#include <cstddef>
#include <optional>
#include <string>

#include "terminal/terminal.h"

namespace bw {

inline constexpr std::size_t kKeyNameLength = 10;

// The name of one key press, or none for a key that types nothing and has no name.
std::optional<std::string> KeyNameOf(const KeyPress& key);

}  // namespace bw
