// Key reading: the model is presented only when the program is about to
// wait, so a burst of drawing costs one frame.
#include "textui/screen.h"

namespace bw {

bool KeyWaiting(Screen& screen) { return screen.Term->KeyWaiting(); }

void PresentScreen(Screen& screen) {
  if (screen.Dirty) {
    screen.Term->Present(screen.Model);
    screen.Dirty = false;
  }
}

KeyPress ReadKeyCode(Screen& screen) {
  PresentScreen(screen);
  KeyPress key = screen.Term->ReadKey();
  while (IsWakeUp(key)) {
    if (screen.OnWake) screen.OnWake();
    PresentScreen(screen);
    key = screen.Term->ReadKey();
  }
  screen.LastShift = key.Shift;
  if (IsMouseReport(key)) {
    screen.LastMouseRow = key.Row;
    screen.LastMouseColumn = key.Column;
  }
  return key;
}

std::uint8_t ShiftState(const Screen& screen) { return screen.LastShift; }

}  // namespace bw
