#include "widgets/step_strip.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "base/fatal_error.h"
#include "text/cell_text.h"

namespace bw {

void InitStrip(Screen& screen, StepStrip& strip, const StripRoom& room) {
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
  strip.Room = &room;
}

namespace {

// The view's first column when it shows the right end of `end` columns.
int LiveFirst(int end) { return std::max(1, end - kStripShownColumns); }

// The marks go on the rule row of the blocks, where they hide only a rule
// character, never a digit of a step label.
void WriteMark(Screen& screen, std::uint8_t mark, int column) {
  WriteInWindow(screen, DosGlyph(mark), kStripRuleRow, column, kAttrLabel);
}

// Blanks view columns from..to (1-based, inclusive) on every row but the rule.
void BlankViewColumns(Screen& screen, int from, int to) {
  if (from > to) return;
  const std::string blanks = RepeatChar(' ', to - from + 1);
  for (int row = 1; row <= kStripRows; ++row) {
    if (row != kStripRuleRow) WriteInWindow(screen, blanks, row, from, kAttrBackground);
  }
}

// The view shows buffer columns first..first + 79. A stored block that
// begins left of it, or ends right of it, is cut: what is left of it could
// pass for a whole narrower block, so only its rule stays, under the marks.
void BlankCutBlocks(Screen& screen, const StepStrip& strip, int first) {
  const int last = first + kStripShownColumns - 1;
  // Where one block ends and the next begins: the room's, so the buffer's
  // blocks are never recorded twice.
  const int end = strip.Room->NextColumn;
  std::vector<int> edges = StripBlockStarts(*strip.Room);
  edges.push_back(end);
  const auto left = std::lower_bound(edges.begin(), edges.end(), first);
  if (left != edges.end()) BlankViewColumns(screen, 1, *left - first);
  // The last block that begins in the view, when it runs past it.
  const auto right = std::upper_bound(edges.begin(), edges.end(), last + 1);
  if (right == edges.begin()) return;
  const int start = *std::prev(right);
  if (start >= first && start <= last && start < end) {
    BlankViewColumns(screen, start - first + 1, kStripShownColumns);
  }
}

}  // namespace

void ShowStrip(Screen& screen, StepStrip& strip, int end) {
  // The last filled column lands on screen column 80 once the strip is longer
  // than the screen.
  const int first = LiveFirst(end);
  RaiseWindow(screen, strip.View);
  CopyVirtualToWindow(screen, strip.Buffer, 1, first);
  if (first > 1) {
    BlankCutBlocks(screen, strip, first);
    WriteMark(screen, kStripOlderMark, 1);
  }
}

bool OpenStripBlock(Screen& screen, StepStrip& strip, Window& block, int start, int width) {
  if (!StripCanOpenAt(start, width, kStripShownColumns)) return false;

  // Scroll as if the block were already stored, so its window lies exactly
  // where its buffer columns will appear.
  const int end = start + width;
  ShowStrip(screen, strip, end);
  const int edge = StripRightEdge(end, kStripShownColumns);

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

bool StoreStripBlock(Screen& screen, StepStrip& strip, int start, int width) {
  // The buffer takes the whole inside of the current window: any window but
  // a block of that width, or a block running past the buffer, would put the
  // blocks off the columns the room gives them.
  if (width < 1 || WindowWidth(screen) != width || WindowHeight(screen) != kStripRows) {
    return false;
  }
  if (start < 1 || start + width - 1 > kStripColumns) return false;
  CopyWindowToVirtual(screen, strip.Buffer, 1, start);
  return true;
}

void DropStripBlock(Screen& screen, StepStrip& strip, int start, int width) {
  if (width < 1) return;
  const std::string blanks = RepeatChar(' ', width);
  for (int row = 1; row <= kStripRows; ++row) {
    WriteVirtualScreen(strip.Buffer, blanks, row, start, kAttrBackground);
  }
  ShowStrip(screen, strip, start);
}

void EndLookBack(Screen& screen, StripLookBack& look) {
  if (look.View.Open) FreeWindow(screen, look.View);
  look.Active = false;
}

void MoveLookBack(Screen& screen, const StepStrip& strip, const StripRoom& room,
                  StripLookBack& look, LookBackMove move) {
  const int live = LiveFirst(room.NextColumn + look.LiveWidth);
  const std::vector<int> starts = StripBlockStarts(room);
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
  DrawLookBack(screen, strip, look);
}

void DrawLookBack(Screen& screen, const StepStrip& strip, StripLookBack& look) {
  if (!look.Active || !RaiseWindow(screen, look.View)) return;
  CopyVirtualToWindow(screen, strip.Buffer, 1, look.First);
  BlankCutBlocks(screen, strip, look.First);
  if (look.First > 1) WriteMark(screen, kStripOlderMark, 1);
  WriteMark(screen, kStripNewerMark, kStripShownColumns);
}

}  // namespace bw
