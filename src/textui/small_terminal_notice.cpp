#include "textui/small_terminal_notice.h"

#include <algorithm>

namespace bw {
namespace {

// The size the notice asks for: the fewest rows the screen lays itself out
// in (it takes 80x24 and 80x25 alike), whatever layout is in use now.
std::string NeededText(int screenRows) {
  return std::to_string(kScreenColumns) + "x" +
         std::to_string(std::min(screenRows, kShortScreenRows));
}

std::string NowText(int terminalLines, int terminalColumns) {
  return std::to_string(terminalColumns) + "x" + std::to_string(terminalLines);
}

// `text` in lines of at most `width` columns, broken at blanks; a word wider
// than that goes on over the next lines, so nothing is lost.
std::vector<std::string> Wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  while (text.size() > width) {
    std::size_t cut = text.rfind(' ', width);
    const bool atBlank = cut != std::string_view::npos && cut > 0;
    if (!atBlank) cut = width;
    std::string_view head = text.substr(0, cut);
    while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
    lines.emplace_back(head);
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  if (!text.empty()) lines.emplace_back(text);
  return lines;
}

std::vector<std::string> WrappedAll(const std::vector<std::string>& texts, std::size_t width) {
  std::vector<std::string> lines;
  for (const std::string& text : texts) {
    for (std::string& line : Wrapped(text, width)) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

std::string NoticeSizeLine(int terminalLines, int terminalColumns, int screenRows) {
  return "Please enlarge the terminal to " + NeededText(screenRows) + " (now " +
         NowText(terminalLines, terminalColumns) + ")";
}

std::vector<std::string> SmallTerminalNoticeLines(int terminalLines, int terminalColumns,
                                                  int screenRows, bool asking,
                                                  std::string_view quitNote) {
  // Every form says the size needed and how to quit, the one with the most
  // words first; the first whose lines fit the terminal is shown, wrapped to
  // its width, else the shortest, as far as the terminal shows it.
  const std::string needed = NeededText(screenRows);
  const std::string now = NowText(terminalLines, terminalColumns);
  std::vector<std::vector<std::string>> forms = {
      {NoticeSizeLine(terminalLines, terminalColumns, screenRows), "F10: quit"},
      {"Enlarge to " + needed + " (now " + now + ")", "F10: quit"},
      {needed + " needed", "F10: quit"},
      // While the question shows, the key that asked it needs no line.
      asking ? std::vector<std::string>{needed} : std::vector<std::string>{needed, "F10"},
  };
  for (std::vector<std::string>& form : forms) {
    if (asking) form.emplace_back("Exit?  Y/N");
    if (asking && !quitNote.empty()) form.emplace_back(quitNote);
  }
  const auto width = static_cast<std::size_t>(std::max(terminalColumns, 1));
  std::vector<std::string> lines;
  for (const std::vector<std::string>& form : forms) {
    lines = WrappedAll(form, width);
    if (static_cast<int>(lines.size()) <= terminalLines) break;
  }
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
