#pragma once
// The real terminal, through ncursesw. Nothing happens on construction: the
// terminal is taken over by the first Present or key read, so plain output
// before that (the banner, start-up errors) stays in the shell.
#include <array>
#include <cstdio>
#include <deque>
#include <memory>

#include "terminal/curses/wake_pipe.h"
#include "terminal/screen_fit.h"
#include "terminal/terminal.h"
#include "terminal/terminal_settings.h"
#include "terminal/terminal_signals.h"
#include "text/colours.h"
#include "text/themes.h"

namespace bw {

using CursesOptions = TerminalSettings;

class CursesTerminal : public Terminal {
public:
  explicit CursesTerminal(CursesOptions options = {});
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Present(const ScreenModel& model) override;
  bool KeyWaiting() override;
  KeyPress ReadKey() override;
  void Restore() override;
  int Lines() override;
  void Wake() override { Waker.Wake(); }

  // Key codes curses assigns at run time, kept here so the lookup by name
  // happens once per take-over.
  struct RuntimeKey {
    int Code = -1;
    KeyPress Key;
  };

private:
  void TakeOver();
  void SetUpColours();
  void LookUpRuntimeKeys();
  ScreenPlacement Placement() const;
  bool FitsModel() const;
  void DropKeysWhileTooSmall();
  void Repaint();
  void DrawCell(const ScreenPlacement& at, int row, int column, const Cell& cell);
  void DrawNotice();
  void PlaceCursor();
  // Reads and decodes what has arrived within `waitMs` (0: only what is
  // there); queues a key press when one was decoded. False on nothing.
  bool Poll(int waitMs);
  // A key curses decoded itself, or a resize.
  void HandleFunctionKey(int code);
  bool DecodeFunctionKey(int code);
  void DecodeEscape();
  // Queues a decoded key; a mouse report moves to screen cells first.
  void QueueKey(KeyPress key);

  CursesOptions Options;
  bool Active = false;
  void* CursesScreen = nullptr;  // curses' SCREEN, kept opaque to keep curses out of this header
  bool Utf8 = true;
  ColourMode Mode = ColourMode::Mono;
  std::array<CellStyle, 256> Styles{};
  std::array<RuntimeKey, 18> RuntimeKeys{};  // the Ctrl keys, then the keypad
  TerminalSignals Signals;

  std::unique_ptr<ScreenModel> Wanted;  // the model last handed to Present
  std::unique_ptr<ScreenModel> Shown;   // what curses holds; null after a clear
  int ShownCursor = -1;                 // curses' cursor visibility, -1 unknown
  std::deque<KeyPress> Pending;
  bool AskingToQuit = false;  // the notice shows the exit question
  bool QuitAnswered = false;  // answered Y: the next read ends the run
  WakePipe Waker;             // Wake from another thread ends a waiting read
};

}  // namespace bw
