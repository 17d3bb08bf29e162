#pragma once
// The Windows console as the terminal: a screen buffer of the program's own,
// made active at take-over, written with one call per frame, and the shell's
// buffer made active again at every end (Restore, the destructor, a close
// request, a crash). Keys come from ReadConsoleInputW as PC key presses.
// Nothing happens on construction, so plain output before the first Present
// or key read stays in the shell's buffer. The default theme gives the
// program's buffer its own colour table (console_palette.h); the DOS theme
// draws in the console's colours.
#include <cstdint>
#include <deque>
#include <memory>

#include "terminal/console/console_colour_table.h"
#include "terminal/console_cells.h"
#include "terminal/screen_fit.h"
#include "terminal/terminal.h"
#include "terminal/terminal_settings.h"

namespace bw {

class ConsoleTerminal : public Terminal {
public:
  explicit ConsoleTerminal(TerminalSettings settings = {});
  ~ConsoleTerminal() override;
  ConsoleTerminal(const ConsoleTerminal&) = delete;
  ConsoleTerminal& operator=(const ConsoleTerminal&) = delete;

  void Present(const ScreenModel& model) override;
  bool KeyWaiting() override;
  KeyPress ReadKey() override;
  void Restore() override;
  int Lines() override;
  void Wake() override;

private:
  void TakeOver();
  // Reads the size of the visible window; true when it changed.
  bool ReadWindowSize();
  // Where the screen sits in the window, in buffer cells.
  ScreenPlacement Placement() const;
  bool FitsModel() const;
  void DropKeysWhileTooSmall();
  void Redraw();
  void Repaint();
  void BlankBuffer(std::uint16_t attributes);
  void WriteCells(const CellRect& cells);
  void DrawNotice();
  void PlaceCursor();
  // Reads the console's input events that arrive within `waitMs` (0: only
  // those waiting) and queues their key presses. False when none arrived;
  // `failed` is set when the console cannot be read.
  bool Poll(unsigned waitMs, bool& failed);

  TerminalSettings Settings;
  bool Active = false;
  void* Input = nullptr;            // the console input, HANDLE
  void* ShellBuffer = nullptr;      // the screen buffer active before, HANDLE
  void* Buffer = nullptr;           // ours, HANDLE
  unsigned long InputMode = 0;      // the shell's, put back at the end
  ConsoleColourTable ShellColours;  // the shell buffer's, put back if the theme changed it
  int WindowColumns = 0, WindowRows = 0;
  int WindowTop = 0, WindowLeft = 0;  // the visible window's place in the buffer
  std::uint32_t MouseButtons = 0;     // the buttons held at the last mouse event

  std::unique_ptr<ScreenModel> Wanted;  // the model last handed to Present
  std::unique_ptr<ConsoleFrame> Frame;  // Wanted as console cells
  std::unique_ptr<ConsoleFrame> Shown;  // what the buffer holds; null after a clear
  int ShownCursor = -1;                 // cursor visibility in the buffer, -1 unknown
  std::deque<KeyPress> Pending;
  bool AskingToQuit = false;  // the notice asks the exit question
  bool QuitAnswered = false;  // and Y answered it
  // An auto-reset event that Wake sets from any thread; the key wait waits
  // on it with the console, and a wake-up ends the waiting read.
  void* WakeEvent = nullptr;  // HANDLE
  bool Woken = false;
};

}  // namespace bw
