#pragma once
// The yardstick for the bytes a frame costs: the fewest bytes that bring an
// xterm-like terminal (bce, ECH, relative moves, SGR with several
// parameters) from one grid of cells to the next, with the sequences of the
// terminal's description and no REP. Written apart from the program's own
// encoder, so that the two can be set against each other: it finds the
// cheapest way by a search over each line (where the cursor is, which style
// is in effect), not by rules of thumb.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/cell.h"

namespace bench {

// How an attribute looks: flags and colour numbers as the terminal counts
// them (-1: the terminal's own).
struct LookOf {
  bool Bold = false, Reverse = false, Underline = false;
  int Foreground = -1, Background = -1;
  friend bool operator==(const LookOf&, const LookOf&) = default;
};

// The whole terminal, line by line: the screen's cells where it sits, the
// background attribute around it.
struct TerminalGrid {
  int Lines = 0, Columns = 0;
  std::vector<bw::Cell> Cells;
  bool CursorVisible = false;
  int CursorLine = 0, CursorColumn = 0;  // 0-based
  const bw::Cell& At(int line, int column) const {
    return Cells[static_cast<std::size_t>(line * Columns + column)];
  }
};

// The grid a terminal of `lines` x `columns` shows for `model` centred in it.
TerminalGrid GridOf(const bw::ScreenModel& model, int lines, int columns);

// The least bytes from `before` to `after`; with no `before` (the first
// frame, a resize) from a terminal whose contents are unknown, which a
// clear in any background makes known. The cursor's visibility is sent only
// when it changes (always with no `before`). Between frames the cursor is
// taken to be where `before` shows it, if it shows it, and the style in
// effect to be the one that suits `after` best, so the figure is a floor.
long LeastBytes(const std::array<LookOf, 256>& looks, const TerminalGrid* before,
                const TerminalGrid& after);

}  // namespace bench
