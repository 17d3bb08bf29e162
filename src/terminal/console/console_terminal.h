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
#include <memory>

#include "terminal/console/console_colour_table.h"
#include "terminal/console_cells.h"
#include "terminal/terminal_core.h"
#include "terminal/terminal_settings.h"

namespace bw {

class ConsoleTerminal : public TerminalCore {
public:
  explicit ConsoleTerminal(TerminalSettings settings = {});
  ~ConsoleTerminal() override;

  void Restore() override;

private:
  // Our screen buffer made active, the input mode set, the close handler in.
  void TakeOver() override;
  // The rectangle of changed cells in one WriteConsoleOutputW.
  void DrawFrame(const FrameUpdate& update) override;
  void DrawNotice(const std::vector<std::string>& lines) override;
  // Reads the console's input events that arrive within `waitMs` and queues
  // their key presses; between events, looks at the window's size.
  InputWait WaitForInput(int waitMs) override;
  void Interrupt() override;
  // The shell's window.
  TerminalSize MeasureSize() override;

  // Reads the size and place of the visible window; true when they changed.
  bool ReadWindowSize();
  void BlankBuffer(std::uint16_t attributes);
  void WriteCells(const ScreenPlacement& at, const CellRect& cells);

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
  std::unique_ptr<ConsoleFrame> Frame;  // the model last presented, as console cells
  // An auto-reset event that Interrupt sets from any thread; the key wait
  // waits on it with the console.
  void* WakeEvent = nullptr;  // HANDLE
};

}  // namespace bw
