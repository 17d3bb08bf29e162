/*
 * Decides whether the screen fits and runs the small exit dialogue shown when it does not. The
 * caller owns the `asking` flag: NoticeKeyPressed changes it, and SmallTerminalNoticeLines reads
 * it to choose the lines. TakeNoticeKeys feeds queued keys through that dialogue in order, so F10
 * and Y typed ahead together quit.
 */
#include "terminal/screen_fit.h"

#include "terminal/small_terminal_notice.h"

namespace bw {

ScreenPlacement PlaceScreen(int terminalLines, int terminalColumns, int screenRows) {
  ScreenPlacement placement;
  placement.Fits = terminalLines >= screenRows && terminalColumns >= kScreenColumns;
  if (placement.Fits) {
    // With 30 lines and 25 rows, Top is 2 and the odd blank line falls at the bottom.
    placement.Top = (terminalLines - screenRows) / 2;
    placement.Left = (terminalColumns - kScreenColumns) / 2;
  }
  return placement;
}

std::vector<std::string> SmallTerminalNoticeLines(int terminalLines, int terminalColumns,
                                                  int screenRows, bool asking,
                                                  std::string_view quitNote) {
  std::vector<std::string> lines{SmallTerminalNotice(terminalColumns, terminalLines, screenRows),
                                 "F10: quit"};
  if (asking) lines.emplace_back("Exit?  Y/N");
  if (asking && !quitNote.empty()) lines.emplace_back(quitNote);
  return lines;
}

bool IsQuitKey(const KeyPress& key) {
  constexpr std::uint8_t kCtrlC = 3, kCtrlQ = 17;
  if (key.Scan == scan::F10 && key.Char == 0) return true;
  return key.Char == kCtrlC || key.Char == kCtrlQ;
}

NoticeKey NoticeKeyPressed(bool& asking, const KeyPress& key) {
  if (!asking) {
    if (!IsQuitKey(key)) return NoticeKey::Drop;
    // A second quit key while the question stands is dropped, not taken as a yes.
    asking = true;
    return NoticeKey::Ask;
  }
  if (key.Char == 'y' || key.Char == 'Y') return NoticeKey::Quit;
  if (key.Char == 'n' || key.Char == 'N' || key.Scan == scan::Esc) {
    asking = false;
    return NoticeKey::TakeBack;
  }
  return NoticeKey::Drop;
}

bool TakeNoticeKeys(std::deque<KeyPress>& pending, bool& asking,
                    const std::function<void()>& redraw) {
  bool quit = false;
  // `redraw` must not add to or remove from `pending`, which is being iterated.
  for (const KeyPress& key : pending) {
    const NoticeKey effect = NoticeKeyPressed(asking, key);
    if (effect == NoticeKey::Quit) {
      quit = true;
      break;
    }
    if (effect != NoticeKey::Drop) redraw();
  }
  pending.clear();
  return quit;
}

}  // namespace bw
