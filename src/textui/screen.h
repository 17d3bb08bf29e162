#pragma once
// Text-screen services: windows kept on a stack over the cell model, absolute
// and window-relative writes, virtual screens and key reading (the line
// editor is in textui/edit_line.h).
// All positions are 1-based. Every write is clipped to the current window's
// inside (or to the screen), never out of bounds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/cell.h"
#include "terminal/terminal.h"
#include "textui/small_terminal_notice.h"

namespace bw {

// How a window's edge is drawn: no frame, or a frame of box-drawing lines.
enum class FrameStyle : std::uint8_t { None, Double, Single };

// What OpenWindow makes: the frame corners in screen coordinates and the
// drawing options, written with designated initialisers. `Keep` makes the
// window keep its inside across a close, so a later show puts the same
// contents back instead of clearing.
struct WindowSpec {
  int Left = 1, Top = 1, Right = 1, Bottom = 1;
  FrameStyle Frame = FrameStyle::None;
  bool Clear = true;
  bool Keep = false;
  std::uint8_t WindowAttr = 7, FrameAttr = 7, HeaderAttr = 7;
  std::string_view Header = {};
};

// A window: what it was opened with and the cells it saved. The window stack
// refers to it by address while it is shown, so it is never copied.
struct Window {
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int Left = 1, Top = 1, Right = 1, Bottom = 1;
  FrameStyle Frame = FrameStyle::None;
  bool Clear = true;
  bool Keep = false;
  std::uint8_t WindowAttr = 7, FrameAttr = 7, HeaderAttr = 7;
  std::string Header;
  bool Open = false;           // made by OpenWindow and not yet freed
  bool Shown = false;          // on the window stack
  std::vector<Cell> Beneath;   // what the window covers, restored on close
  std::vector<Cell> Contents;  // the inside kept by a Keep window while hidden

  bool Framed() const { return Frame != FrameStyle::None; }
  // The inside, in screen coordinates.
  int InnerLeft() const { return Framed() ? Left + 1 : Left; }
  int InnerTop() const { return Framed() ? Top + 1 : Top; }
  int InnerRight() const { return Framed() ? Right - 1 : Right; }
  int InnerBottom() const { return Framed() ? Bottom - 1 : Bottom; }
};

// An off-screen grid of cells, larger than the screen if need be.
struct VirtualScreen {
  int Rows = 0;
  int Columns = 0;
  std::vector<Cell> Cells;  // row by row
};

// The screen services. One Screen exists for the whole run; windows are owned
// by their callers and referred to by the stack while shown.
struct Screen {
  // The height starts from the terminal's size at the start of the run and
  // follows its size reports (TakeTerminalSize).
  explicit Screen(Terminal& terminal)
      : Term(&terminal), TerminalLines(terminal.Lines()), TerminalColumns(terminal.Columns()) {
    Model.Rows = ScreenRowsFor(TerminalLines);
  }

  Terminal* Term;
  ScreenModel Model;
  int TerminalLines;  // the terminal's size, as its last report said
  int TerminalColumns;
  // Shown instead of the model while the terminal cannot hold it.
  SmallTerminalNotice Notice;
  std::vector<Window*> Stack;  // shown windows, the current one last
  std::uint8_t CurrentAttr = 7;
  // What the terminal shows: a frame is presented only when it differs.
  ScreenModel Presented;
  bool PresentedOnce = false;
};

// Windows. OpenWindow refuses a shown window and a shape that is off the
// screen, inside out, or framed without an inside; the record is then left
// as it was.
bool OpenWindow(Screen& screen, Window& window, const WindowSpec& spec);
bool ShowWindow(Screen& screen, Window& window);
void CloseTopWindow(Screen& screen);
void FreeWindow(Screen& screen, Window& window);
bool RaiseWindow(Screen& screen, Window& window);
// Takes a shown window off the screen wherever it is on the stack; the
// windows above it stay as they look.
void TakeOffWindow(Screen& screen, Window& window);
Window* CurrentWindow(Screen& screen);
// Takes the shown windows off the screen, newest first, until `depth` are
// left, so the screen is as it was when there were that many: each frame is
// drawn from there.
void UnwindWindows(Screen& screen, std::size_t depth = 0);
// A size report, taken with the frame's windows off: the screen takes the
// terminal's new size and the height it gives (24 or 25 rows); the next
// frame is drawn whole in it.
void TakeTerminalSize(Screen& screen, int lines, int columns);

// Drawing. Texts are UTF-8, one character a cell (text/cell_text.h); the
// DOS glyphs the program draws go in as DosGlyph or RepeatChar gives them.
void BlankWindow(Screen& screen);
void WriteInWindow(Screen& screen, std::string_view text, int row, int column, std::uint8_t attr);
void WriteOnScreen(Screen& screen, std::string_view text, int row, int column, std::uint8_t attr);
void WriteCentred(Screen& screen, std::string_view text, int row, std::uint8_t attr);
void WriteDown(Screen& screen, std::string_view text, int row, int column, std::uint8_t attr);
void HideCursor(Screen& screen);
// Inside size and origin of the current window (the screen when none).
int WindowWidth(const Screen& screen);
int WindowHeight(const Screen& screen);
int WindowOriginColumn(const Screen& screen);  // screen column of the inside's first column
int WindowOriginRow(const Screen& screen);     // screen row of the inside's first row

// Virtual screens. All four operations do nothing on a screen never created.
bool CreateVirtualScreen(VirtualScreen& vs, int rows, int columns);
void FillVirtualScreen(VirtualScreen& vs, std::uint8_t attr, std::uint8_t glyph);
void WriteVirtualScreen(VirtualScreen& vs, std::string_view text, int row, int column,
                        std::uint8_t attr);
void CopyVirtualToWindow(Screen& screen, const VirtualScreen& vs, int row, int column);
void CopyWindowToVirtual(Screen& screen, VirtualScreen& vs, int row, int column);

// True when the terminal, as last reported, holds the screen.
bool ScreenFits(const Screen& screen);
// Presents the model when it differs from what the terminal shows (or the
// notice of a terminal too small for it).
void PresentScreen(Screen& screen);

// Text helpers.
// A code page 437 glyph `n` times, as text for the writes.
std::string RepeatChar(std::uint8_t glyph, int n);
std::string TrimBlanks(std::string_view text);  // strips codes <= 32 at both ends
// What ends a text cut to fit, so it cannot pass for the whole text. Code
// page 437 has no ellipsis character: three full stops stand for it.
inline constexpr std::string_view kCutMark = "...";
// The text when it fits `width` columns, else its start and kCutMark (never
// a character cut in two).
std::string FitWithMark(std::string_view text, std::size_t width);

}  // namespace bw
