#pragma once
// Text-screen services: windows kept on a stack over the cell model, absolute
// and window-relative writes, virtual screens, key reading and a line editor.
// All positions are 1-based. Every write is clipped to the current window's
// inside (or to the screen), never out of bounds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/cell.h"
#include "terminal/terminal.h"

namespace bw {

struct FrameGlyphs {
  std::uint8_t Vertical = 186, Horizontal = 205;
  std::uint8_t BottomRight = 188, TopRight = 187, BottomLeft = 200, TopLeft = 201;
};

// A window: its frame corners in screen coordinates, drawing options, and the
// cells it saved. `Keep` makes the window keep its inside across a close, so a
// later show puts the same contents back instead of clearing.
struct Window {
  int Left = 1, Top = 1, Right = kScreenColumns, Bottom = kScreenRows;
  bool Frame = false;
  bool Clear = true;
  bool Keep = false;
  std::uint8_t WindowAttr = 7, FrameAttr = 7, HeaderAttr = 7;
  std::string Header;
  FrameGlyphs Glyphs;          // taken from the screen when the window is opened
  bool Open = false;           // made by OpenWindow and not yet freed
  bool Shown = false;          // on the window stack
  std::vector<Cell> Beneath;   // what the window covers, restored on close
  std::vector<Cell> Contents;  // the inside kept by a Keep window while hidden

  // The inside, in screen coordinates.
  int InnerLeft() const { return Frame ? Left + 1 : Left; }
  int InnerTop() const { return Frame ? Top + 1 : Top; }
  int InnerRight() const { return Frame ? Right - 1 : Right; }
  int InnerBottom() const { return Frame ? Bottom - 1 : Bottom; }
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
  explicit Screen(Terminal& terminal) : Term(&terminal) {}

  Terminal* Term;
  ScreenModel Model;
  std::vector<Window*> Stack;  // shown windows, the current one last
  std::uint8_t CurrentAttr = 7;
  FrameGlyphs Glyphs;
  std::uint8_t LastShift = 0;  // shift state of the last key read
  bool Dirty = true;           // the model changed since it was presented
};

// Windows.
bool OpenWindow(Screen& screen, Window& window, int left, int top, int right, int bottom,
                bool frame, bool clear, bool keep, std::uint8_t windowAttr, std::uint8_t frameAttr,
                std::uint8_t headerAttr, std::string_view header);
bool ShowWindow(Screen& screen, Window& window);
void CloseTopWindow(Screen& screen);
void FreeWindow(Screen& screen, Window& window);
bool RaiseWindow(Screen& screen, Window& window);
Window* CurrentWindow(Screen& screen);

// Drawing.
void BlankWindow(Screen& screen);
void WriteInWindow(Screen& screen, std::string_view text, int row, int column, std::uint8_t attr);
void WriteOnScreen(Screen& screen, std::string_view text, int row, int column, std::uint8_t attr);
void WriteCentred(Screen& screen, std::string_view text, int row, std::uint8_t attr);
void WriteDown(Screen& screen, std::string_view text, int row, int column, std::uint8_t attr);
void HideCursor(Screen& screen);
void SetFrameGlyphs(Screen& screen, std::uint8_t vertical, std::uint8_t horizontal,
                    std::uint8_t bottomRight, std::uint8_t topRight, std::uint8_t bottomLeft,
                    std::uint8_t topLeft);
// Inside size and origin of the current window (the screen when none).
int WindowWidth(const Screen& screen);
int WindowHeight(const Screen& screen);
int WindowOriginColumn(const Screen& screen);  // screen column of the inside's first column
int WindowOriginRow(const Screen& screen);     // screen row of the inside's first row

// Virtual screens. All four operations do nothing on a screen never created.
bool CreateVirtualScreen(VirtualScreen& vs, int rows, int columns);
void FillVirtualScreen(VirtualScreen& vs, std::uint8_t attr, std::uint8_t ch);
void WriteVirtualScreen(VirtualScreen& vs, std::string_view text, int row, int column,
                        std::uint8_t attr);
void CopyVirtualToWindow(Screen& screen, const VirtualScreen& vs, int row, int column);
void CopyWindowToVirtual(Screen& screen, VirtualScreen& vs, int row, int column);

// Keyboard. ReadKeyCode presents the model first when it has changed.
bool KeyWaiting(Screen& screen);
KeyPress ReadKeyCode(Screen& screen);
// Presents the model now if it has changed, as the next key read would.
void PresentScreen(Screen& screen);
std::uint8_t ShiftState(const Screen& screen);

// Text helpers.
std::string RepeatChar(std::uint8_t ch, int n);
std::string TrimBlanks(std::string_view text);  // strips codes <= 32 at both ends

// One-line editor: the prompt at (row, column), then a field of maxLength + 1
// columns holding `text`, the cursor at its end, inserting. `relative` takes
// the position inside the current window. With `firstReplaces` false the first
// typed character goes in after the text instead of replacing it. Enter
// accepts (blanks trimmed); Esc restores the text and sets `escaped`.
void EditLine(Screen& screen, std::string_view prompt, int row, int column, bool relative,
              int maxLength, std::uint8_t promptAttr, std::uint8_t textAttr,
              std::uint8_t controlAttr, bool firstReplaces, bool& escaped, std::string& text);

}  // namespace bw
