#pragma once
// The room of the step strip: every recorded step keeps a block of its own
// width in a strip of fixed length, oldest at the left. Whether the next step
// fits is a rule of the game's record, not of the screen, so a replay stops at
// the same step with or without a screen.
#include <cstdint>
#include <vector>

#include "game/byte_stack.h"

namespace bw {

inline constexpr int kStripColumns = 2180;     // length of the strip
inline constexpr int kStripOpenMargin = 121;   // room kept when a block is opened
inline constexpr int kStripStoreMargin = 242;  // room kept when a block is stored

// Blocks fill columns 1..NextColumn - 1 without gaps; Widths holds their
// widths, newest on top.
struct StripRoom {
  int NextColumn = 1;  // where the next block starts
  ByteStack Widths;
};

// Empties the strip.
void ClearStripRoom(StripRoom& room);
// True while another block may be stored.
bool StripHasRoom(const StripRoom& room);
// True when a block of `width` can be opened at column `start`: no wider
// than `widest` (what can be shown at once), with the opening margin left
// after it.
bool StripCanOpenAt(int start, int width, int widest);
// The same at the strip's end.
bool StripCanOpen(const StripRoom& room, int width, int widest);
// Records a block of `width` at NextColumn. False, with nothing changed, when
// the width is no block's, the block would pass the strip's end or the width
// cannot be recorded.
bool TakeStripRoom(StripRoom& room, int width);
// Gives the newest block's columns back; its width, or 0 when none is stored.
int GiveBackStripRoom(StripRoom& room);
// The smaller of `end` and `shown` + 1: the view column just right of the
// blocks that end before strip column `end`, when the strip's right end is
// in a view `shown` columns wide.
int StripRightEdge(int end, int shown);
// Columns where the stored blocks begin, oldest first.
std::vector<int> StripBlockStarts(const StripRoom& room);

}  // namespace bw
