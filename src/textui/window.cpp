// The window stack: every shown window keeps the cells it covers, so closing
// the top one puts the screen back exactly as it was before it was shown.
#include <algorithm>
#include <cstddef>

#include "base/utf8.h"
#include "text/cell_text.h"
#include "textui/window_area.h"

namespace bw {
namespace {

// CP437 box-drawing glyphs of one frame style.
struct FrameGlyphs {
  std::uint8_t Vertical, Horizontal, TopLeft, TopRight, BottomLeft, BottomRight;
};

constexpr FrameGlyphs GlyphsOf(FrameStyle style) {
  return style == FrameStyle::Single ? FrameGlyphs{179, 196, 218, 191, 192, 217}
                                     : FrameGlyphs{186, 205, 201, 187, 200, 188};
}

void DrawWindowFrame(ScreenModel& model, const Window& window) {
  const FrameGlyphs g = GlyphsOf(window.Frame);
  const std::uint8_t attr = window.FrameAttr;
  const CellArea outer = OuterArea(window);
  for (int column = window.Left + 1; column < window.Right; ++column) {
    PutCell(model, window.Top, column, g.Horizontal, attr, outer);
    PutCell(model, window.Bottom, column, g.Horizontal, attr, outer);
  }
  for (int row = window.Top + 1; row < window.Bottom; ++row) {
    PutCell(model, row, window.Left, g.Vertical, attr, outer);
    PutCell(model, row, window.Right, g.Vertical, attr, outer);
  }
  PutCell(model, window.Top, window.Left, g.TopLeft, attr, outer);
  PutCell(model, window.Top, window.Right, g.TopRight, attr, outer);
  PutCell(model, window.Bottom, window.Left, g.BottomLeft, attr, outer);
  PutCell(model, window.Bottom, window.Right, g.BottomRight, attr, outer);

  if (window.Header.empty()) return;
  // Centred between the corners the same way WriteCentred centres a line;
  // a header wider than the frame is cut so the corners stay.
  const int left = window.Left + 1;
  const int right = window.Right - 1;
  const std::string cells = CellText(window.Header);
  const std::string_view header =
      FirstCharacters(cells, static_cast<std::size_t>(right - left + 1));
  const long long start =
      (left + right - 1) / 2 - static_cast<long long>(CharacterCount(header) / 2) + 1;
  PutText(model, header, window.Top, start, window.HeaderAttr,
          CellArea{left, window.Top, right, window.Top});
}

// Takes a shown window off the screen, returning how it looked (frame and
// inside), and puts back what it covered. The stack is not touched.
std::vector<Cell> TakeOff(Screen& screen, Window& window) {
  std::vector<Cell> looks = SaveArea(screen.Model, OuterArea(window));
  RestoreArea(screen.Model, OuterArea(window), window.Beneath);
  return looks;
}

// Puts a window taken off by TakeOff back as it looked, saving beneath anew.
void PutOn(Screen& screen, Window& window, const std::vector<Cell>& looks) {
  SaveAreaInto(screen.Model, OuterArea(window), window.Beneath);
  RestoreArea(screen.Model, OuterArea(window), looks);
}

}  // namespace

bool OpenWindow(Screen& screen, Window& window, const WindowSpec& spec) {
  if (window.Shown) return false;  // the stack refers to it; reshaping it would corrupt the screen
  const CellArea whole = WholeScreen(screen.Model);
  if (!whole.Contains(spec.Top, spec.Left) || !whole.Contains(spec.Bottom, spec.Right))
    return false;
  if (spec.Left > spec.Right || spec.Top > spec.Bottom) return false;
  if (spec.Frame != FrameStyle::None && (spec.Right - spec.Left < 2 || spec.Bottom - spec.Top < 2))
    return false;  // no inside
  window.Left = spec.Left;
  window.Top = spec.Top;
  window.Right = spec.Right;
  window.Bottom = spec.Bottom;
  window.Frame = spec.Frame;
  window.Clear = spec.Clear;
  window.Keep = spec.Keep;
  window.WindowAttr = spec.WindowAttr;
  window.FrameAttr = spec.FrameAttr;
  window.HeaderAttr = spec.HeaderAttr;
  window.Header = std::string(spec.Header);
  window.Open = true;
  window.Shown = false;
  window.Beneath.clear();
  window.Contents.clear();
  return true;
}

bool ShowWindow(Screen& screen, Window& window) {
  if (!window.Open || window.Shown) return false;
  const CellArea inner = InnerArea(window);
  SaveAreaInto(screen.Model, OuterArea(window), window.Beneath);
  if (window.Framed()) DrawWindowFrame(screen.Model, window);
  const std::size_t innerCells =
      static_cast<std::size_t>(inner.Width()) * static_cast<std::size_t>(inner.Height());
  if (window.Keep && window.Contents.size() == innerCells)
    RestoreArea(screen.Model, inner, window.Contents);
  else if (window.Clear)
    FillArea(screen.Model, inner, ' ', window.WindowAttr);
  window.Shown = true;
  screen.Stack.push_back(&window);
  return true;
}

void CloseTopWindow(Screen& screen) {
  if (screen.Stack.empty()) return;
  Window& window = *screen.Stack.back();
  if (window.Keep) SaveAreaInto(screen.Model, InnerArea(window), window.Contents);
  RestoreArea(screen.Model, OuterArea(window), window.Beneath);
  window.Beneath.clear();
  window.Shown = false;
  screen.Stack.pop_back();
}

bool RaiseWindow(Screen& screen, Window& window) {
  if (!window.Open) return false;
  if (!window.Shown) return ShowWindow(screen, window);
  const auto found = std::find(screen.Stack.begin(), screen.Stack.end(), &window);
  if (found == screen.Stack.end()) return false;
  const auto position = static_cast<std::size_t>(found - screen.Stack.begin());
  if (position + 1 == screen.Stack.size()) return true;

  // Peel the stack down to the window, newest first, then rebuild it without
  // the window and put the window back on top: every cell it does not cover
  // ends up as it was.
  std::vector<std::vector<Cell>> looks(screen.Stack.size());
  for (std::size_t i = screen.Stack.size(); i-- > position;)
    looks[i] = TakeOff(screen, *screen.Stack[i]);
  for (std::size_t i = position + 1; i < screen.Stack.size(); ++i)
    PutOn(screen, *screen.Stack[i], looks[i]);
  PutOn(screen, window, looks[position]);
  screen.Stack.erase(screen.Stack.begin() + static_cast<std::ptrdiff_t>(position));
  screen.Stack.push_back(&window);
  return true;
}

void TakeOffWindow(Screen& screen, Window& window) {
  if (window.Shown && RaiseWindow(screen, window) && CurrentWindow(screen) == &window)
    CloseTopWindow(screen);
}

void FreeWindow(Screen& screen, Window& window) {
  TakeOffWindow(screen, window);
  window.Open = false;
  window.Shown = false;
  window.Beneath = {};
  window.Contents = {};
}

void UnwindWindows(Screen& screen, std::size_t depth) {
  while (screen.Stack.size() > depth) CloseTopWindow(screen);
}

Window* CurrentWindow(Screen& screen) {
  return screen.Stack.empty() ? nullptr : screen.Stack.back();
}

}  // namespace bw
