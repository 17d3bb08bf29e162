#pragma once
// The step strip on screen: every research step taken keeps its block in a
// long off-screen buffer, oldest at the left, shown through a window on screen
// rows 2..16 that always shows the right end of the filled part. Where each
// block lies is the strip's room (game/strip_room.h), which the session keeps;
// the buffer only draws it.
#include <vector>

#include "game/strip_room.h"
#include "session/block_layout.h"
#include "textui/screen.h"

namespace bw {

inline constexpr int kStripRows = 15;  // height of every block and of the view
inline constexpr int kStripTop = 2;    // screen rows of the view
inline constexpr int kStripBottom = kStripTop + kStripRows - 1;

// The buffer holds the blocks in the columns the room gives them; everything
// right of them is blank in 127. The strip lives for the whole run and must
// not move in memory while its view is shown, since the window stack refers
// to the view.
struct StepStrip {
  VirtualScreen Buffer;
  Window View;
  const StripRoom* Room = nullptr;  // where the stored blocks lie: the session's room
};

// Makes the view (unshown) and the blank buffer.
void InitStrip(Screen& screen, StepStrip& strip, const StripRoom& room);
// Makes the view current and draws it from the buffer, scrolled to the right
// end of the blocks, which end before column `end`. When older blocks lie
// left of the view, the first cell of its rule row shows kStripOlderMark, and
// a block cut by the view's edge shows none of its cells but its rule, so it
// never passes for a narrower whole block.
void ShowStrip(Screen& screen, StepStrip& strip, int end);
inline constexpr int kStripRuleRow = 3;               // the blocks' horizontal rule, in view rows
inline constexpr std::uint8_t kStripOlderMark = 174;  // CP437 left guillemet: older blocks
inline constexpr std::uint8_t kStripNewerMark = 175;  // and right: newer ones
// Scrolls the strip as if a block of `width` were stored at column `start`
// and makes, without showing it, the window where that block appears. False,
// with nothing changed, when there is no room (or no width a screen can
// hold). Ends the program when the window cannot be made.
bool OpenStripBlock(Screen& screen, StepStrip& strip, Window& block, int start, int width);
// Copies the current window (the new block) into the buffer at column
// `start`. False, with the buffer unchanged, when the current window is not
// a block of that width or would pass the buffer's end.
bool StoreStripBlock(Screen& screen, StepStrip& strip, int start, int width);
// Blanks the block at `start`, `width` wide (the newest), and redraws the
// strip, which now ends there; nothing for a width of 0.
void DropStripBlock(Screen& screen, StepStrip& strip, int start, int width);

// Looking back over the stored blocks while a step's block of `LiveWidth` is
// open at the right end: a window over the view shows the buffer from `First`
// and changes nothing stored. `Active` while it is shown.
struct StripLookBack {
  Window View;
  int First = 1;
  int LiveWidth = 0;
  bool Active = false;
};

enum class LookBackMove { PageBack, PageForward, Oldest, Newest };

// Moves the view by a screen of blocks (always starting at a block) or to
// either end; reaching the right end shows the live strip again (the look-back
// window is taken off). Nothing happens when every block is in view already.
void MoveLookBack(Screen& screen, const StepStrip& strip, const StripRoom& room,
                  StripLookBack& look, LookBackMove move);
// Shows the look-back window as it stands, while looking back.
void DrawLookBack(Screen& screen, const StepStrip& strip, StripLookBack& look);
// Takes the look-back window off, so the live strip and step show again.
void EndLookBack(Screen& screen, StripLookBack& look);

}  // namespace bw
