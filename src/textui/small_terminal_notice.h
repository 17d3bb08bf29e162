#pragma once
// What the screen shows in a terminal too small for it, and its way out: the
// size needed, "F10: quit", and on F10, Ctrl+C or Ctrl+Q the exit question,
// whose Y the program answers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/terminal.h"

namespace bw {

struct SmallTerminalNotice {
  // A line under the exit question: what quitting means for this run (no
  // save file keeps no history). Empty: none.
  std::string QuitNote;
  bool Asking = false;  // the exit question shows
  bool Shown = false;   // the terminal shows the notice as it is now
};

// The first line: the size needed and the terminal's size now. The size
// needed is the smallest the screen takes (80x24), not the size of the
// layout in use (`screenRows`), which follows the terminal once it is large
// enough.
std::string NoticeSizeLine(int terminalLines, int terminalColumns, int screenRows);

// The lines shown instead of the screen: the size needed and the way out;
// with `asking`, the exit question follows, and under it `quitNote` when
// not empty. In a terminal too narrow or too short for them, the lines are
// wrapped to its width, in fewer words where the terminal has too few lines
// ("Enlarge to 80x24 (now 30x10)", "80x24 needed"), never cut.
std::vector<std::string> SmallTerminalNoticeLines(int terminalLines, int terminalColumns,
                                                  int screenRows, bool asking,
                                                  std::string_view quitNote = {});

// What a key does while only the notice shows. F10, Ctrl+C and Ctrl+Q ask
// the exit question; Y then quits and N or Esc takes the question back.
// Every other key is dropped: the player cannot see what it would do.
enum class NoticeKey : std::uint8_t { Drop, Ask, TakeBack, Quit };
NoticeKey NoticeKeyPressed(bool& asking, const KeyPress& key);

// True for the keys that ask the exit question anywhere: F10, Ctrl+C, Ctrl+Q.
bool IsQuitKey(const KeyPress& key);

}  // namespace bw
