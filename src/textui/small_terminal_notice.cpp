#include "textui/small_terminal_notice.h"

namespace bw {

std::string NoticeSizeLine(int terminalLines, int terminalColumns, int screenRows) {
  return "Please enlarge the terminal to " + std::to_string(kScreenColumns) + "x" +
         std::to_string(screenRows) + " (now " + std::to_string(terminalColumns) + "x" +
         std::to_string(terminalLines) + ")";
}

std::vector<std::string> SmallTerminalNoticeLines(int terminalLines, int terminalColumns,
                                                  int screenRows, bool asking,
                                                  std::string_view quitNote) {
  std::vector<std::string> lines{NoticeSizeLine(terminalLines, terminalColumns, screenRows),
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

}  // namespace bw
