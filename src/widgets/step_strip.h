#pragma once
// The step strip: every research step taken keeps its block in a long
// off-screen buffer, oldest at the left, shown through a window on screen rows
// 2..16 that always shows the right end of the filled part.
#include <vector>

#include "game/byte_stack.h"
#include "textui/screen.h"

namespace bw {

inline constexpr int kStripRows = 15;          // height of every block and of the view
inline constexpr int kStripColumns = 2180;     // length of the buffer
inline constexpr int kStripShownColumns = 80;  // columns of the view
inline constexpr int kStripTop = 2;            // screen rows of the view
inline constexpr int kStripBottom = kStripTop + kStripRows - 1;
inline constexpr int kStripOpenMargin = 121;   // room kept when a block is opened
inline constexpr int kStripStoreMargin = 242;  // room kept when a block is stored

// Blocks fill buffer columns 1..NextColumn - 1 without gaps and Widths holds
// their widths, newest on top; everything to the right is blank in 127.
// The strip lives for the whole run and must not move in memory while its
// view is shown, since the window stack refers to the view.
struct StepStrip {
  VirtualScreen Buffer;
  Window View;
  int NextColumn = 1;  // where the next block starts
  ByteStack Widths;
};

// Makes the view (unshown) and the blank buffer.
void InitStrip(Screen& screen, StepStrip& strip);
// Makes the view current and draws it from the buffer, scrolled to the right
// end. When older blocks lie left of the view, the first cell of its rule row
// shows kStripOlderMark.
void ShowStrip(Screen& screen, StepStrip& strip);
inline constexpr int kStripRuleRow = 3;               // the blocks' horizontal rule, in view rows
inline constexpr std::uint8_t kStripOlderMark = 174;  // CP437 left guillemet: older blocks
inline constexpr std::uint8_t kStripNewerMark = 175;  // and right: newer ones
// Scrolls the strip as if a block of `width` were stored and makes, without
// showing it, the window where that block appears. False, with nothing
// changed, when there is no room (or no width a screen can hold). Ends the
// program when the window cannot be made.
bool OpenStripBlock(Screen& screen, StepStrip& strip, Window& block, int width);
// Copies the current window (the new block) into the buffer at NextColumn
// and records the width. False, with the strip unchanged, when the current
// window is not a block of that width, the width cannot be recorded or does
// not fit the buffer: the buffer and Widths never fall out of step.
bool StoreStripBlock(Screen& screen, StepStrip& strip, int width);
// Erases the last stored block and redraws the strip; nothing when none is stored.
void DropStripBlock(Screen& screen, StepStrip& strip);
// True while another block may be stored.
bool StripHasRoom(const StepStrip& strip);
// The smaller of NextColumn and 81.
int StripRightEdge(const StepStrip& strip);
// Buffer columns where the stored blocks begin, oldest first.
std::vector<int> StripBlockStarts(const StepStrip& strip);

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
void MoveLookBack(Screen& screen, const StepStrip& strip, StripLookBack& look, LookBackMove move);
// Takes the look-back window off, so the live strip and step show again.
void EndLookBack(Screen& screen, StripLookBack& look);

}  // namespace bw
