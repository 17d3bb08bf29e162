/*
 * Builds the notice with both sizes as columns by rows, so width comes before height here.
 */
#include "terminal/small_terminal_notice.h"

namespace bw {

std::string SmallTerminalNotice(int width, int height, int screenRows) {
  return "Please enlarge the terminal to " + std::to_string(kScreenColumns) + "x" +
         std::to_string(screenRows) + " (now " + std::to_string(width) + "x" +
         std::to_string(height) + ")";
}

}  // namespace bw
