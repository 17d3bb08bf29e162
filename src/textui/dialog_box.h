#pragma once
// A modal box: a double frame in one attribute that keeps its inside while
// covered, open and shown for the scope that holds it and taken off at the
// scope's end. A box the screen cannot hold stops the program with "display
// window error".
#include <cstdint>

#include "textui/screen.h"

namespace bw {

class DialogBox {
public:
  DialogBox(Screen& screen, int left, int top, int right, int bottom, std::uint8_t attr);
  DialogBox(const DialogBox&) = delete;
  DialogBox& operator=(const DialogBox&) = delete;

private:
  Window Box;
  ShownForScope Shown;  // declared after Box: taken off before Box goes
};

}  // namespace bw
