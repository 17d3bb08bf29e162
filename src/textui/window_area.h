#pragma once
// Where a window lies on the screen, for the modules that draw into it.
#include "textui/cell_area.h"
#include "textui/screen.h"

namespace bw {

inline CellArea OuterArea(const Window& window) {
  return CellArea{window.Left, window.Top, window.Right, window.Bottom};
}

inline CellArea InnerArea(const Window& window) {
  return CellArea{window.InnerLeft(), window.InnerTop(), window.InnerRight(), window.InnerBottom()};
}

// The inside of the current window, or the whole screen when none is shown.
inline CellArea CurrentInside(const Screen& screen) {
  return screen.Stack.empty() ? WholeScreen(screen.Model) : InnerArea(*screen.Stack.back());
}

}  // namespace bw
