#pragma once
// The yardstick for the bytes a frame costs: the fewest bytes found that
// bring an xterm-like terminal (bce, ECH, relative moves, SGR with several
// parameters) from the state it is in to the next grid of cells, with the
// sequences of the terminal's description and no REP. Written apart from
// the program's own encoder, so that the two can be set against each other:
// it finds the cheapest way by a search over each line (where the cursor is,
// which style is in effect), not by rules of thumb; the cells drawn in
// reading order, or in passes by look (one or two looks' cells after the
// rest). Orders beyond those are not searched, so the figure is the least
// of those ways, not a proof that none is shorter: an encoder that beats it
// shows as a ratio below 1.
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
  // Where the screen lies; the rest is the background around it.
  int ScreenTop = 0, ScreenLeft = 0, ScreenRows = 0;
  bool OnScreen(int line, int column) const {
    return line >= ScreenTop && line < ScreenTop + ScreenRows && column >= ScreenLeft &&
           column < ScreenLeft + bw::kScreenColumns;
  }
};

// The grid a terminal of `lines` x `columns` shows for `model` centred in it.
TerminalGrid GridOf(const bw::ScreenModel& model, int lines, int columns);

// Which picture counts as the same. Seen: what the terminal shows, where a
// blank shows only its background, so an erase in any foreground gives it.
// Kept: the cells a terminal that keeps them (tmux) holds and reads back,
// where an erased blank holds the terminal's own foreground and no bold, so
// that inside a line of the screen an erase gives only such a blank; a run
// of blanks to the line's end reads back as the line's end either way, and
// the background around a smaller screen is only a colour. The program is
// held to the kept picture (its tmux tests read the screen back).
enum class Picture { Seen, Kept };

// Where the terminal stands when a frame begins, as the bytes before it left
// it: the cursor (-1: unknown, as after the last column) and the style in
// effect.
struct FrameStart {
  int Line = -1, Column = -1;
  bool StyleKnown = false;
  LookOf Style;
};

// The least bytes from `before` to `after`; with no `before` (the first
// frame, a resize) from a terminal whose contents are unknown, which a
// clear in any background makes known. The cursor's visibility is sent only
// when it changes (always with no `before`).
//
// The frame starts from `start`: the cursor and the style the terminal
// really has after the bytes before it, which a frame cannot choose. With
// no `start`, the figure is the floor an earlier version of this yardstick
// gave: the cursor taken to be where `before` shows it, if it shows it, and
// the style in effect to be the one that suits `after` best, which no
// terminal can be brought to (the style before a frame is the one the frame
// before left). With `bytes`, the bytes found, which played into a terminal
// in the state `start` gives must show `after`.
long LeastBytes(const std::array<LookOf, 256>& looks, const TerminalGrid* before,
                const TerminalGrid& after, const FrameStart* start, Picture picture,
                std::string* bytes = nullptr);

}  // namespace bench
