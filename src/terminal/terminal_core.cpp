/*
 * Stands between the screen code and a backend, holding the wanted model, the shown one and a
 * queue of decoded keys. Present compares the models and hands the backend a frame, while
 * WaitForInput fills the queue through QueueKey and ReadKey empties it. Dropping Shown makes the
 * next frame whole.
 */
#include "terminal/terminal_core.h"

namespace bw {

void TerminalCore::Present(const ScreenModel& model) {
  TakeOver();
  if (!Wanted) Wanted = std::make_unique<ScreenModel>();
  *Wanted = model;
  FrameUpdate update;
  update.Model = Wanted.get();
  update.At = Placement();
  update.Lines = SizeLines;
  update.Columns = SizeColumns;
  // A model too large for the terminal's new size: the size report on its
  // way lets the screen say so.
  if (!update.At.Fits) {
    ForgetShown();
    return;
  }
  update.Whole = !Shown;
  if (Shown) {
    update.Changes = ChangedRuns(*Shown, *Wanted);
  } else {
    Shown = std::make_unique<ScreenModel>();
  }
  const int cursor = Wanted->CursorVisible ? 1 : 0;
  // The unknown state -1 differs from both 0 and 1, so the cursor is set again after ForgetShown.
  if (cursor != ShownCursor) update.CursorShown = cursor != 0;
  ShownCursor = cursor;
  DrawFrame(update);
  *Shown = *Wanted;
}

void TerminalCore::PresentNotice(const std::vector<std::string>& lines) {
  TakeOver();
  DrawNotice(lines);
  Shown.reset();  // the model must be painted in full once there is room
  ShownCursor = 0;
}

void TerminalCore::QueueKey(const KeyPress& key) {
  if (key.Scan == scan::PasteStart || key.Scan == scan::PasteEnd) {
    Pasting = key.Scan == scan::PasteStart;
    return;
  }
  KeyPress queued = key;
  queued.Pasted = Pasting && !IsSizeReport(key);
  Pending.push_back(queued);
}

bool TerminalCore::KeyWaiting() {
  TakeOver();
  // Input may queue no key, as a paste mark does, so this asks again until a key is there or
  // nothing came.
  while (Pending.empty() && WaitForInput(0) == InputWait::Input) {
  }
  return !Pending.empty();
}

KeyPress TerminalCore::ReadKey() {
  TakeOver();
  int failedWaits = 0;
  while (Pending.empty()) {
    if (const int request = StopRequest(); request != 0) throw TerminationRequested{request};
    // Clears the request as it reads it, so several Wake calls before this give one wake-up;
    // queued keys go first.
    if (WakeAsked.exchange(false)) return KeyPress{.Scan = scan::Wake};
    const InputWait wait = WaitForInput(kWaitForever);
    if (WakeAsked.load()) continue;  // a wait a wake-up ended early failed nothing
    failedWaits = wait == InputWait::Failed ? failedWaits + 1 : 0;
    if (failedWaits >= kFailedWaitLimit) throw TerminationRequested{GoneSignal};
  }
  // A stop may arrive during the wait that queued a key, and it wins over that key.
  if (const int request = StopRequest(); request != 0) throw TerminationRequested{request};
  const KeyPress key = Pending.front();
  Pending.pop_front();
  return key;
}

void TerminalCore::Wake() {
  // Set before Interrupt, so that the wait it ends finds the request.
  WakeAsked.store(true);
  Interrupt();
}

void TerminalCore::StartSize(int lines, int columns) {
  SizeLines = lines;
  SizeColumns = columns;
}

void TerminalCore::SizeChanged(int lines, int columns) {
  StartSize(lines, columns);
  ForgetShown();
  QueueKey(SizeReport(lines, columns));
}

void TerminalCore::ForgetShown() {
  Shown.reset();
  ShownCursor = -1;
}

void TerminalCore::ForgetAll() {
  ForgetShown();
  Pending.clear();
  SizeLines = SizeColumns = 0;  // measured anew until the next take-over
}

ScreenPlacement TerminalCore::Placement() const {
  return PlaceScreen(SizeLines, SizeColumns, ModelRows());
}

}  // namespace bw
