/*
 * Does the bookkeeping for blocks laid side by side in the strip. Taking room pushes a width and
 * moves NextColumn right, giving it back pops the width and moves NextColumn left by as much, so
 * the two must change together.
 */
#include "game/strip_room.h"

#include <algorithm>
#include <limits>

namespace bw {

void ClearStripRoom(StripRoom& room) {
  room.NextColumn = 1;
  StackInit(room.Widths);
}

bool StripHasRoom(const StripRoom& room) {
  // The last column that passes is 2180 - 242 = 1938.
  return room.NextColumn + kStripStoreMargin <= kStripColumns;
}

bool StripCanOpenAt(int start, int width, int widest) {
  // A block wider than the view could not be placed in it at all.
  if (width < 1 || width > widest) return false;
  return width + start + kStripOpenMargin <= kStripColumns;
}

bool StripCanOpen(const StripRoom& room, int width, int widest) {
  return StripCanOpenAt(room.NextColumn, width, widest);
}

bool TakeStripRoom(StripRoom& room, int width) {
  // Widths are stored as bytes, so one above 255 would be cut by the cast below.
  if (width < 1 || width > std::numeric_limits<std::uint8_t>::max()) return false;
  if (room.NextColumn + width - 1 > kStripColumns) return false;
  // Recorded first: a refused push leaves the room as it was.
  if (!StackPush(room.Widths, static_cast<std::uint8_t>(width))) return false;
  room.NextColumn += width;
  return true;
}

int GiveBackStripRoom(StripRoom& room) {
  if (StackEmpty(room.Widths)) return 0;
  std::uint8_t width = 0;
  StackPop(room.Widths, width);
  room.NextColumn -= width;
  return width;
}

int StripRightEdge(int end, int shown) { return std::min(end, shown + 1); }

std::vector<int> StripBlockStarts(const StripRoom& room) {
  std::vector<int> starts;
  int column = 1;
  // Stored widths 5 and 7 give the starts 1 and 6.
  for (const std::uint8_t width : StackElements(room.Widths)) {
    starts.push_back(column);
    column += width;
  }
  return starts;
}

}  // namespace bw
