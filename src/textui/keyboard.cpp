// Key reading: the model is presented only when the program is about to
// wait, so a burst of drawing costs one frame. The terminal's size reports
// are taken here, so every wait for a key follows a resize, and a terminal
// too small for the screen shows the notice, whose keys never reach the
// program.
#include "terminal/screen_fit.h"
#include "textui/screen.h"

namespace bw {
namespace {

// A new size. A terminal too small for both heights keeps the one in use,
// whose size the notice then asks for.
void TakeSize(Screen& screen, const KeyPress& report) {
  screen.TerminalLines = report.Row;
  screen.TerminalColumns = report.Column;
  const int rows = ScreenRowsFor(report.Row);
  if (report.Row >= kShortScreenRows && rows != screen.Model.Rows && screen.Relayout)
    RelayoutScreen(screen, rows);
  screen.Dirty = true;  // drawn whole: the terminal dropped what it showed
  screen.Notice.Shown = false;
  if (ScreenFits(screen)) screen.Notice.Asking = false;
}

// True when the report was taken; a key is not.
bool TakeReport(Screen& screen, const KeyPress& key) {
  if (IsSizeReport(key)) {
    TakeSize(screen, key);
    return true;
  }
  if (IsWakeUp(key)) {
    if (screen.OnWake) screen.OnWake();
    return true;
  }
  return false;
}

void AnswerNotice(Screen& screen, const KeyPress& key) {
  const NoticeKey effect = NoticeKeyPressed(screen.Notice.Asking, key);
  if (effect == NoticeKey::Drop) return;
  screen.Notice.Shown = false;
  if (effect != NoticeKey::Quit) return;
  if (screen.Notice.Quit) screen.Notice.Quit();
  screen.Notice.Asking = false;
}

// The terminal's next key for the program, after the reports and the
// notice's keys before it; nothing when none waits and `wait` is false.
std::optional<KeyPress> NextKey(Screen& screen, bool wait) {
  for (;;) {
    if (wait) PresentScreen(screen);
    if (!wait && !screen.Term->KeyWaiting()) return std::nullopt;
    const KeyPress key = screen.Term->ReadKey();
    if (TakeReport(screen, key)) continue;
    if (!ScreenFits(screen)) {
      AnswerNotice(screen, key);
      continue;
    }
    return key;
  }
}

}  // namespace

bool ScreenFits(const Screen& screen) {
  return PlaceScreen(screen.TerminalLines, screen.TerminalColumns, screen.Model.Rows).Fits;
}

bool KeyWaiting(Screen& screen) {
  if (!screen.Ahead) screen.Ahead = NextKey(screen, false);
  return screen.Ahead.has_value();
}

void PresentScreen(Screen& screen) {
  if (!ScreenFits(screen)) {
    // The model waits, changed or not, until there is room for it.
    if (screen.Notice.Shown) return;
    screen.Term->PresentNotice(SmallTerminalNoticeLines(screen.TerminalLines,
                                                        screen.TerminalColumns, screen.Model.Rows,
                                                        screen.Notice.Asking,
                                                        screen.Notice.QuitNote));
    screen.Notice.Shown = true;
    screen.Dirty = true;
    return;
  }
  if (screen.Dirty) {
    screen.Term->Present(screen.Model);
    screen.Dirty = false;
  }
}

KeyPress ReadKeyCode(Screen& screen) {
  PresentScreen(screen);
  KeyPress key;
  if (screen.Ahead) {
    key = *screen.Ahead;
    screen.Ahead.reset();
  } else {
    key = *NextKey(screen, true);
  }
  screen.LastShift = key.Shift;
  if (IsMouseReport(key)) {
    screen.LastMouseRow = key.Row;
    screen.LastMouseColumn = key.Column;
  }
  return key;
}

std::uint8_t ShiftState(const Screen& screen) { return screen.LastShift; }

}  // namespace bw
