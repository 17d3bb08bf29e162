#pragma once
// What a terminal too small for the screen shows instead of it.
#include <string>

namespace bw {

// The one line shown while the terminal (or console window) has fewer than
// 80 columns or 25 rows, with its size now.
std::string SmallTerminalNotice(int width, int height);

}  // namespace bw
