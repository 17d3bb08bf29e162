#pragma once
// A Terminal for headless tests: keys come from a script, presented screens
// are counted and the last one is kept for inspection.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/terminal.h"

namespace bw {

// Thrown by ScriptedTerminal::ReadKey when the script has no keys left, so a
// test whose code under test waits for more keys than scripted ends at once.
struct ScriptExhausted {
  std::size_t KeysRead = 0;
};

// A script entry that is no key: the keys after it are typed only once the
// program waits for a key, so KeyWaiting (and FlushKeys) does not see them.
// Write it as "WAIT" in Keys({...}): Keys({"F10", "WAIT", "y"}) answers the
// exit question, where Keys({"F10", "y"}) has the "y" typed ahead and flushed.
inline constexpr KeyPress kScriptPause{255, 255, 255};
// A script entry "WAKE": the program's read waits here until Wake is called
// (a background proof has ended) and then gets the wake-up. Wake-ups that
// come elsewhere in the script are kept until such an entry, so a run does
// not depend on how quickly the other thread was.
inline constexpr KeyPress kScriptWake{254, 254, 254};

class ScriptedTerminal : public Terminal {
public:
  ScriptedTerminal() = default;
  explicit ScriptedTerminal(std::vector<KeyPress> keys);

  void Present(const ScreenModel& model) override;
  void PresentNotice(const std::vector<std::string>& lines) override;
  // True while keys remain before the next pause of the script.
  bool KeyWaiting() override;
  // The next key of the script; a size report (Resized) gives the terminal
  // its new size as it is read.
  KeyPress ReadKey() override;
  void Restore() override { ++Restores; }
  void Wake() override;
  int Lines() override { return Height; }
  int Columns() override { return Width; }

  // Appends keys to the script.
  void Feed(const std::vector<KeyPress>& keys);
  std::size_t KeysLeft() const;

  // The terminal's size.
  int Height = kScreenRows;
  int Width = kScreenColumns;

  std::deque<KeyPress> Script;
  std::size_t KeysRead = 0;
  int Presents = 0;
  int Restores = 0;
  ScreenModel LastPresented;
  // The notice last shown in place of the screen, and whether it shows now
  // (no Present since).
  std::vector<std::string> LastNotice;
  bool NoticeShows = false;
  int WakeUps = 0;  // wake-ups the program was given

private:
  std::mutex WakeLock;
  std::condition_variable WakeSignal;
  bool Woken = false;
};

// A script entry: the terminal resized to `lines` by `columns`, reported as
// the real terminals report it.
inline KeyPress Resized(int lines, int columns) { return SizeReport(lines, columns); }

// The key press for a key name: every name ReadKeyName gives ("LEFT",
// "CTRL-ENTER", "SHIFT-TAB", "F10", ...), keys that have no name ("F3", "F12",
// "TAB", "INS", "DEL", "KP5", "CTRL-HOME", "CTRL-END", "CTRL-UP", "CTRL-DN",
// "CTRL-A".."CTRL-Z"), or one character, typed with its US-layout scan code.
// "WAIT" gives kScriptPause, "WAKE" kScriptWake. Throws std::invalid_argument for anything else.
KeyPress KeyFor(std::string_view name);
// A script written as key names: Keys({"RIGHT", "a", "ENTER"}).
std::vector<KeyPress> Keys(std::initializer_list<std::string_view> names);
// One key press per character of `text`.
std::vector<KeyPress> TypeKeys(std::string_view text);

}  // namespace bw
