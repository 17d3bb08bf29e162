#pragma once
// The key check (--keys): shows every key as the program reads it once the
// terminal's bytes are decoded, its name and its PC key press (scan code,
// character, shift state), and where mouse clicks and wheel turns happen, so
// a player whose terminal sends something unexpected can see what arrives.
// F10 twice in a row ends it. True at that end; false when the exit
// question of a terminal too small for the screen was answered Y instead.
#include "textui/screen.h"

namespace bw {

bool RunKeyCheck(Screen& screen);

}  // namespace bw
