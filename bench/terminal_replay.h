#pragma once
// A terminal that the bytes a program sends are played into, as an
// xterm-like terminal takes them: the cells it shows, where its cursor is and
// which style is in effect. The benchmarks read from it the state a frame
// starts from and check that the bytes gave the frame. It knows only the
// sequences an xterm-like description has; anything else it cannot play,
// and says so, so that a figure is never taken from a screen it does not
// know.
#include <string>
#include <string_view>
#include <vector>

#include "least_bytes.h"

namespace bench {

struct ReplayedCell {
  char32_t Char = U' ';
  LookOf Look;
};

class TerminalReplay {
public:
  TerminalReplay(int lines, int columns);

  // Plays `bytes`; false, with Error() saying why, at the first it cannot.
  bool Play(std::string_view bytes);
  const std::string& Error() const { return Failure; }

  // The cells kept, a new size blanks them (as a resize does before the
  // frame that follows it).
  void Resize(int lines, int columns);

  // Where the cursor is (-1: waiting to wrap after the last column, where
  // the next move must be an address) and the style in effect.
  int CursorLine() const { return Wrapping ? -1 : Line; }
  int CursorColumn() const { return Wrapping ? -1 : Column; }
  bool CursorVisible() const { return Visible; }
  const LookOf& Style() const { return Look; }

  // Whether the screen shows `grid` with `looks`: every character and, on a
  // blank that shows no foreground, its background alone; the cursor where
  // the grid has it when it shows one. The first difference in `why`.
  bool Shows(const std::array<LookOf, 256>& looks, const TerminalGrid& grid,
             std::string& why) const;

private:
  bool Control(std::string_view sequence, char final, std::string_view parameters);
  bool Style(std::string_view parameters);
  void Print(char32_t c);
  ReplayedCell& At(int line, int column) {
    return Cells[static_cast<std::size_t>(line * Columns + column)];
  }
  void Erase(int line, int from, int to);  // [from, to)

  int Lines, Columns;
  std::vector<ReplayedCell> Cells;
  int Line = 0, Column = 0;
  bool Wrapping = false, Visible = true, LineSet = false;
  LookOf Look;
  std::string Failure;
};

}  // namespace bench
