#pragma once
// A modal box: a double frame in one attribute around a blank inside. A box
// the screen cannot hold stops the program with "display window error".
#include <cstdint>

#include "textui/screen.h"

namespace bw {

struct BoxPlace {
  int Left = 1, Top = 1, Right = 1, Bottom = 1;
};

// Opens `box` at `place` and shows it over the screen: it is the current
// window until the frame's windows are taken off.
void ShowDialogBox(Screen& screen, Window& box, const BoxPlace& place, std::uint8_t attr);

}  // namespace bw
