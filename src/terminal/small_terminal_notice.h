#pragma once
// What a terminal too small for the screen shows instead of it.
#include <string>

#include "terminal/cell.h"

namespace bw {

// The first line shown while the terminal (or console window) is narrower
// than 80 columns or lower than the screen's rows, with its size now.
std::string SmallTerminalNotice(int width, int height, int screenRows = kScreenRows);

}  // namespace bw
