#pragma once
// The key check (--keys): shows the name and the raw scan code, character
// and shift state of every key pressed, so a player whose terminal sends
// something unexpected can see what arrives. F10 twice in a row ends it.
#include "textui/screen.h"

namespace bw {

int RunKeyCheck(Screen& screen);

}  // namespace bw
