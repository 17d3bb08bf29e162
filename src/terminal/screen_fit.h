#pragma once
// How the screen sits in a terminal of any size: centred when the terminal is
// larger; when it is smaller the screen does not fit, and the text screen
// shows a notice instead.

namespace bw {

// Where the screen's first cell lands in the terminal, 0-based; the rest of
// the terminal stays blank in the background colour.
struct ScreenPlacement {
  bool Fits = false;
  int Top = 0;
  int Left = 0;
};

ScreenPlacement PlaceScreen(int terminalLines, int terminalColumns, int screenRows);

}  // namespace bw
