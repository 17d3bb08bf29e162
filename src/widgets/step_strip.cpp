#include "widgets/step_strip.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/fatal_error.h"

namespace bw {

void InitStrip(Screen& screen, StepStrip& strip) {
  // Neither result is tested: without a buffer the strip stays blank and only
  // the current step's block is seen.
  OpenWindow(screen, strip.View,
             {.Left = 1,
              .Top = kStripTop,
              .Right = kStripShownColumns,
              .Bottom = kStripBottom,
              .Keep = true,
              .WindowAttr = kAttrBackground});
  CreateVirtualScreen(strip.Buffer, kStripRows, kStripColumns);
  FillVirtualScreen(strip.Buffer, kAttrBackground, ' ');
  strip.NextColumn = 1;
  StackInit(strip.Widths);
}

namespace {

// The view's first column when it shows the right end of `end` columns.
int LiveFirst(int end) { return std::max(1, end - kStripShownColumns); }

// The marks go on the rule row of the blocks, where they hide only a rule
// character, never a digit of a step label.
void WriteMark(Screen& screen, std::uint8_t mark, int column) {
  WriteInWindow(screen, std::string(1, static_cast<char>(mark)), kStripRuleRow, column, kAttrLabel);
}

}  // namespace

void ShowStrip(Screen& screen, StepStrip& strip) {
  // The last filled column lands on screen column 80 once the strip is longer
  // than the screen.
  const int first = LiveFirst(strip.NextColumn);
  RaiseWindow(screen, strip.View);
  CopyVirtualToWindow(screen, strip.Buffer, 1, first);
  if (first > 1) WriteMark(screen, kStripOlderMark, 1);
}

bool OpenStripBlock(Screen& screen, StepStrip& strip, Window& block, int width) {
  // A block wider than the view could not be placed on the screen at all.
  if (width < 1 || width > kStripShownColumns) return false;
  if (width + strip.NextColumn + kStripOpenMargin > kStripColumns) return false;

  // Scroll as if the block were already stored, so its window lies exactly
  // where its buffer columns will appear.
  strip.NextColumn += width;
  ShowStrip(screen, strip);
  const int edge = StripRightEdge(strip);
  strip.NextColumn -= width;

  if (!OpenWindow(screen, block,
                  {.Left = edge - width,
                   .Top = kStripTop,
                   .Right = edge - 1,
                   .Bottom = kStripBottom,
                   .Keep = true,
                   .WindowAttr = kAttrBackground})) {
    FatalError("makewindow error");
  }
  return true;
}

bool StoreStripBlock(Screen& screen, StepStrip& strip, int width) {
  // The buffer takes the whole inside of the current window while Widths
  // records `width`: any window but a block of that width, or a block running
  // past the buffer, would let the blocks and their widths fall out of step.
  // (A window is at most 80 wide, so the width always fits a byte.)
  if (width < 1 || WindowWidth(screen) != width || WindowHeight(screen) != kStripRows) {
    return false;
  }
  if (strip.NextColumn + width - 1 > kStripColumns) return false;
  // Record the width first: a refused push leaves the buffer untouched.
  if (!StackPush(strip.Widths, static_cast<std::uint8_t>(width))) return false;
  CopyWindowToVirtual(screen, strip.Buffer, 1, strip.NextColumn);
  strip.NextColumn += width;
  return true;
}

void DropStripBlock(Screen& screen, StepStrip& strip) {
  if (StackEmpty(strip.Widths)) return;
  std::uint8_t width = 0;
  StackPop(strip.Widths, width);
  strip.NextColumn -= width;
  const std::string blanks = RepeatChar(' ', width);
  for (int row = 1; row <= kStripRows; ++row) {
    WriteVirtualScreen(strip.Buffer, blanks, row, strip.NextColumn, kAttrBackground);
  }
  ShowStrip(screen, strip);
}

bool StripHasRoom(const StepStrip& strip) {
  return strip.NextColumn + kStripStoreMargin <= kStripColumns;
}

int StripRightEdge(const StepStrip& strip) {
  return std::min(strip.NextColumn, kStripShownColumns + 1);
}

std::vector<int> StripBlockStarts(const StepStrip& strip) {
  std::vector<int> starts;
  int column = 1;
  for (const std::uint8_t width : StackElements(strip.Widths)) {
    starts.push_back(column);
    column += width;
  }
  return starts;
}

void EndLookBack(Screen& screen, StripLookBack& look) {
  if (look.View.Open) FreeWindow(screen, look.View);
  look.Active = false;
}

void MoveLookBack(Screen& screen, const StepStrip& strip, StripLookBack& look, LookBackMove move) {
  const int live = LiveFirst(strip.NextColumn + look.LiveWidth);
  const std::vector<int> starts = StripBlockStarts(strip);
  if (live == 1 || starts.empty()) return;  // everything is in view
  const int from = look.Active ? look.First : live;
  int first = from;
  switch (move) {
    case LookBackMove::PageBack:
      // The first block from which a screen reaches the view's left edge.
      for (const int start : starts) {
        if (start >= from - kStripShownColumns) {
          first = start;
          break;
        }
      }
      break;
    case LookBackMove::PageForward:
      // The last block that starts within a screen: the one cut at the right
      // edge, or the first beyond it.
      for (const int start : starts)
        if (start > from && start <= from + kStripShownColumns) first = start;
      if (first == from) first = live;
      break;
    case LookBackMove::Oldest:
      first = 1;
      break;
    case LookBackMove::Newest:
      first = live;
      break;
  }
  if (first >= live) {
    EndLookBack(screen, look);
    return;
  }
  if (!look.Active) {
    if (!OpenWindow(screen, look.View,
                    {.Left = 1,
                     .Top = kStripTop,
                     .Right = kStripShownColumns,
                     .Bottom = kStripBottom,
                     .WindowAttr = kAttrBackground}) ||
        !ShowWindow(screen, look.View)) {
      EndLookBack(screen, look);
      return;
    }
    look.Active = true;
  }
  look.First = first;
  RaiseWindow(screen, look.View);
  CopyVirtualToWindow(screen, strip.Buffer, 1, first);
  if (first > 1) WriteMark(screen, kStripOlderMark, 1);
  WriteMark(screen, kStripNewerMark, kStripShownColumns);
}

}  // namespace bw
