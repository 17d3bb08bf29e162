#include "terminal/console/console_terminal.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "base/fatal_error.h"
#include "terminal/console/console_colour_table.h"
#include "terminal/console/console_control.h"
#include "terminal/console_keys.h"
#include "text/console_palette.h"

namespace bw {
namespace {

constexpr DWORD kEventsPerRead = 64;
// How often a wait with no limit looks at the window's size.
constexpr DWORD kWindowCheckMs = 200;
// One key held down is reported once with a count; more than this many
// presses of it at once only overrun the screen.
constexpr int kLongestRepeat = 32;
constexpr WORD kNoticeAttributes = 7;
constexpr std::uint8_t kCtrlC = 3;

HANDLE Handle(void* handle) { return static_cast<HANDLE>(handle); }

void CopyCells(const ConsoleFrame& frame,
               std::array<CHAR_INFO, kScreenColumns * kScreenRows>& out) {
  for (std::size_t i = 0; i < frame.size(); ++i) {
    out[i].Char.UnicodeChar = static_cast<WCHAR>(frame[i].Char);
    out[i].Attributes = frame[i].Attributes;
  }
}

ConsoleKeyEvent EventOf(const KEY_EVENT_RECORD& record) {
  ConsoleKeyEvent event;
  event.KeyDown = record.bKeyDown != FALSE;
  event.RepeatCount = record.wRepeatCount;
  event.VirtualKey = record.wVirtualKeyCode;
  event.ScanCode = record.wVirtualScanCode;
  event.Char = static_cast<char16_t>(record.uChar.UnicodeChar);
  event.ControlKeys = record.dwControlKeyState;
  return event;
}

}  // namespace

// A console that cannot be read any more is gone, which ends the run as a
// closed window does.
ConsoleTerminal::ConsoleTerminal(TerminalSettings settings)
    : TerminalCore(kConsoleClosed, PendingConsoleTermination),
      Settings(settings),
      WakeEvent(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

ConsoleTerminal::~ConsoleTerminal() {
  Restore();
  if (WakeEvent != nullptr) CloseHandle(Handle(WakeEvent));
}

void ConsoleTerminal::Interrupt() {
  if (WakeEvent != nullptr) SetEvent(Handle(WakeEvent));
}

void ConsoleTerminal::TakeOver() {
  if (Active) return;
  // What the program printed so far stays in the shell's buffer.
  std::fflush(stdout);
  Input = GetStdHandle(STD_INPUT_HANDLE);
  ShellBuffer = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  // Keys from a pipe or a file would end at once and leave the loop spinning.
  if (GetConsoleMode(Handle(Input), &inputMode) == FALSE ||
      GetConsoleMode(Handle(ShellBuffer), &outputMode) == FALSE) {
    FatalError("Error: the screen and the keyboard must be a console");
  }
  InputMode = inputMode;
  CONSOLE_SCREEN_BUFFER_INFO shell{};
  GetConsoleScreenBufferInfo(Handle(ShellBuffer), &shell);

  Buffer =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (Buffer == INVALID_HANDLE_VALUE || Buffer == nullptr) {
    Buffer = nullptr;
    FatalError("Error: cannot make a screen buffer in the console (error " +
               std::to_string(GetLastError()) + ")");
  }
  // No scroll-back: the buffer is as large as the window, so the frame
  // cannot scroll out of sight.
  const COORD window{static_cast<SHORT>(shell.srWindow.Right - shell.srWindow.Left + 1),
                     static_cast<SHORT>(shell.srWindow.Bottom - shell.srWindow.Top + 1)};
  if (window.X > 0 && window.Y > 0) SetConsoleScreenBufferSize(Handle(Buffer), window);
  ShellColours = ReadConsoleColourTable(ShellBuffer);
  SetThemeColours(Buffer, Settings.Theme);

  ConsoleRestore restore;
  restore.Input = Input;
  restore.InputMode = InputMode;
  restore.ShellBuffer = ShellBuffer;
  restore.ShellColours = ShellColours;
  InstallConsoleControl(restore);
  SetConsoleActiveScreenBuffer(Handle(Buffer));
  // No processed input: Ctrl+C arrives as a key that the program drops, like
  // every Ctrl+letter. With the mouse the program's, quick edit (selecting
  // with the mouse) is off; without, it stays as the player set it.
  DWORD mode = ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;
  if (Settings.Mouse) {
    mode |= ENABLE_MOUSE_INPUT;
  } else if ((inputMode & ENABLE_EXTENDED_FLAGS) == 0 ||
             (inputMode & ENABLE_QUICK_EDIT_MODE) != 0) {
    mode |= ENABLE_QUICK_EDIT_MODE;
  }
  MouseButtons = 0;
  SetConsoleMode(Handle(Input), mode);
  Active = true;
  ReadWindowSize();
  StartSize(WindowRows, WindowColumns);
  ForgetShown();
}

bool ConsoleTerminal::ReadWindowSize() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(Handle(Buffer), &info) == FALSE) return false;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  const bool changed = columns != WindowColumns || rows != WindowRows ||
                       info.srWindow.Top != WindowTop || info.srWindow.Left != WindowLeft;
  WindowColumns = columns;
  WindowRows = rows;
  WindowTop = info.srWindow.Top;
  WindowLeft = info.srWindow.Left;
  return changed;
}

TerminalSize ConsoleTerminal::MeasureSize() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) == FALSE)
    return TerminalSize{kScreenRows, kScreenColumns};
  return TerminalSize{info.srWindow.Bottom - info.srWindow.Top + 1,
                      info.srWindow.Right - info.srWindow.Left + 1};
}

void ConsoleTerminal::DrawFrame(const FrameUpdate& update) {
  if (!Frame) Frame = std::make_unique<ConsoleFrame>();
  FillConsoleFrame(*update.Model, *Frame, Settings.Theme);
  // The core places the screen in the window; the window has its own place
  // in the buffer.
  ScreenPlacement at = update.At;
  at.Top += WindowTop;
  at.Left += WindowLeft;
  const int rows = update.Model->Rows;
  if (update.Whole) {
    // The whole buffer blanked, then the whole frame.
    // Around a screen smaller than the window: the background colour.
    BlankBuffer(ConsoleAttributeOf(kAttrBackground & 0x7F, Settings.Theme));
    WriteCells(at, CellRect{0, 0, rows - 1, kScreenColumns - 1});
  } else if (const std::optional<CellRect> changed = BoundsOf(update.Changes)) {
    WriteCells(at, *changed);
  }
  if (update.CursorShown) {
    CONSOLE_CURSOR_INFO cursor{25, *update.CursorShown ? TRUE : FALSE};
    SetConsoleCursorInfo(Handle(Buffer), &cursor);
  }
  if (!update.Model->CursorVisible) return;
  const int row = std::clamp(update.Model->CursorRow, 1, rows);
  const int column = std::clamp(update.Model->CursorColumn, 1, kScreenColumns);
  SetConsoleCursorPosition(Handle(Buffer), COORD{static_cast<SHORT>(at.Left + column - 1),
                                                 static_cast<SHORT>(at.Top + row - 1)});
}

// Every cell of the buffer a blank in `attributes`.
void ConsoleTerminal::BlankBuffer(std::uint16_t attributes) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(Handle(Buffer), &info);
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD written = 0;
  FillConsoleOutputCharacterW(Handle(Buffer), L' ', cells, COORD{0, 0}, &written);
  FillConsoleOutputAttribute(Handle(Buffer), attributes, cells, COORD{0, 0}, &written);
}

void ConsoleTerminal::WriteCells(const ScreenPlacement& at, const CellRect& cells) {
  std::array<CHAR_INFO, kScreenColumns * kScreenRows> out{};
  CopyCells(*Frame, out);
  SMALL_RECT region{
      static_cast<SHORT>(at.Left + cells.Left), static_cast<SHORT>(at.Top + cells.Top),
      static_cast<SHORT>(at.Left + cells.Right), static_cast<SHORT>(at.Top + cells.Bottom)};
  WriteConsoleOutputW(Handle(Buffer), out.data(), COORD{kScreenColumns, kScreenRows},
                      COORD{static_cast<SHORT>(cells.Left), static_cast<SHORT>(cells.Top)},
                      &region);
}

void ConsoleTerminal::DrawNotice(const std::vector<std::string>& lines) {
  BlankBuffer(kNoticeAttributes);
  DWORD written = 0;
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < WindowRows; ++i) {
    std::string line = lines[i];
    if (WindowColumns > 0 && line.size() > static_cast<std::size_t>(WindowColumns))
      line.resize(static_cast<std::size_t>(WindowColumns));
    const std::wstring text(line.begin(), line.end());  // the notice is ASCII
    WriteConsoleOutputCharacterW(
        Handle(Buffer), text.data(), static_cast<DWORD>(text.size()),
        COORD{static_cast<SHORT>(WindowLeft), static_cast<SHORT>(WindowTop + static_cast<int>(i))},
        &written);
  }
  CONSOLE_CURSOR_INFO cursor{25, FALSE};
  SetConsoleCursorInfo(Handle(Buffer), &cursor);
}

InputWait ConsoleTerminal::WaitForInput(int waitMs) {
  const HANDLE waits[4] = {Handle(Input), Handle(ConsoleTerminationEvent()),
                           Handle(ConsoleCtrlCEvent()), Handle(WakeEvent)};
  // Without the event (it could not be made) the wait is on the console alone;
  // a wake-up ends it as the time running out does, and the core tells it.
  const DWORD handles = WakeEvent != nullptr ? 4 : 3;
  // The classic console reports no event when only the window (not the
  // buffer) changes size, so a wait with no limit still looks at the window
  // now and then; every other event ends the wait at once.
  const DWORD limit = waitMs < 0 ? kWindowCheckMs : static_cast<DWORD>(waitMs);
  const DWORD woke = WaitForMultipleObjects(handles, waits, FALSE, limit);
  // Ctrl+C as a signal is the key it is everywhere else.
  const int ctrlC = TakeConsoleCtrlC();
  for (int n = 0; n < ctrlC; ++n) QueueKey(KeyPress{0, kCtrlC, kShiftCtrl});
  if (woke == WAIT_FAILED) return InputWait::Failed;
  if (woke != WAIT_OBJECT_0) {
    if (waitMs != 0 && ReadWindowSize()) SizeChanged(WindowRows, WindowColumns);
    return ctrlC > 0 ? InputWait::Input : InputWait::Quiet;
  }
  DWORD waiting = 0;
  if (GetNumberOfConsoleInputEvents(Handle(Input), &waiting) == FALSE) return InputWait::Failed;
  if (waiting == 0) return ctrlC > 0 ? InputWait::Input : InputWait::Quiet;
  std::array<INPUT_RECORD, kEventsPerRead> records{};
  DWORD got = 0;
  if (ReadConsoleInputW(Handle(Input), records.data(), kEventsPerRead, &got) == FALSE)
    return InputWait::Failed;
  bool resized = false;
  for (DWORD i = 0; i < got; ++i) {
    const INPUT_RECORD& record = records[i];
    if (record.EventType == KEY_EVENT) {
      const KEY_EVENT_RECORD& keyEvent = record.Event.KeyEvent;
      const std::optional<KeyPress> key = ConsoleKeyPress(EventOf(keyEvent));
      if (!key) continue;
      const int repeat = std::clamp(static_cast<int>(keyEvent.wRepeatCount), 1, kLongestRepeat);
      for (int n = 0; n < repeat; ++n) QueueKey(*key);
    } else if (record.EventType == MOUSE_EVENT && Settings.Mouse) {
      const MOUSE_EVENT_RECORD& mouse = record.Event.MouseEvent;
      const ConsoleMouseEvent event{mouse.dwMousePosition.X, mouse.dwMousePosition.Y,
                                    mouse.dwButtonState, mouse.dwEventFlags};
      const ScreenPlacement at = Placement();
      if (const std::optional<KeyPress> report =
              ConsoleMouseReport(event, WindowTop + at.Top, WindowLeft + at.Left, ModelRows(),
                                 MouseButtons))
        QueueKey(*report);
      if ((mouse.dwEventFlags & (MOUSE_WHEELED | MOUSE_HWHEELED)) == 0)
        MouseButtons = mouse.dwButtonState;
    } else if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      resized = true;
    }
  }
  if (resized) {
    ReadWindowSize();
    SizeChanged(WindowRows, WindowColumns);
  }
  return got > 0 || ctrlC > 0 ? InputWait::Input : InputWait::Quiet;
}

void ConsoleTerminal::Restore() {
  if (!Active) return;
  SetConsoleActiveScreenBuffer(Handle(ShellBuffer));
  PutColourTableBack(ShellBuffer, ShellColours);
  SetConsoleMode(Handle(Input), InputMode);
  CloseHandle(Handle(Buffer));
  Buffer = nullptr;
  RemoveConsoleControl();
  Active = false;
  std::fflush(stdout);
  ForgetAll();
}

}  // namespace bw
