#pragma once
// How the screen sits in a terminal of any size: centred when the terminal is
// larger, replaced by a notice when it is smaller, with a way out from there.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/terminal.h"

namespace bw {

// Where the screen's first cell lands in the terminal, 0-based; the rest of
// the terminal stays blank in the background colour.
struct ScreenPlacement {
  bool Fits = false;
  int Top = 0;
  int Left = 0;
};

ScreenPlacement PlaceScreen(int terminalLines, int terminalColumns, int screenRows);

// The lines shown instead of the screen in a terminal too small for it: the
// size needed and the way out; with `asking`, the exit question follows, and
// under it `quitNote` when not empty.
std::vector<std::string> SmallTerminalNoticeLines(int terminalLines, int terminalColumns,
                                                  int screenRows, bool asking,
                                                  std::string_view quitNote = {});

// What a key does while only the notice shows. F10, Ctrl+C and Ctrl+Q ask
// the exit question; Y then quits and N or Esc takes the question back.
// Every other key is dropped: the player cannot see what it would do.
enum class NoticeKey : std::uint8_t { Drop, Ask, TakeBack, Quit };
NoticeKey NoticeKeyPressed(bool& asking, const KeyPress& key);

// Hands every key typed while only the notice shows to NoticeKeyPressed and
// empties `pending`; `redraw` follows each key that changes the notice. True
// when the exit question was answered Y (the keys after that are dropped).
bool TakeNoticeKeys(std::deque<KeyPress>& pending, bool& asking,
                    const std::function<void()>& redraw);

// True for the keys that ask the exit question anywhere: F10, Ctrl+C, Ctrl+Q.
bool IsQuitKey(const KeyPress& key);

}  // namespace bw
