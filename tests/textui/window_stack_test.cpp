// The window stack against a reference model: every shown window is a
// picture over its rectangle, the screen is the bottom layer with the
// pictures painted over it in stack order. After every operation of a long
// random sequence the real screen must equal that composite.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "support/screen_text.h"
#include "support/scripted_terminal.h"
#include "textui/screen.h"

namespace bw {
namespace {

constexpr int kPool = 6;

struct Rect {
  int Left, Top, Right, Bottom;
  bool Contains(int row, int column) const {
    return row >= Top && row <= Bottom && column >= Left && column <= Right;
  }
};

struct ModelWindow {
  bool Open = false;
  bool Shown = false;
  Rect Outer{}, Inner{};
  bool Frame = false, Clear = true, Keep = false;
  std::uint8_t Attr = 7;
  ScreenModel Looks;  // only the cells of Outer matter
  bool HasKept = false;
  ScreenModel Kept;  // only the cells of Inner matter
};

struct StackModel {
  ScreenModel Base;
  std::array<ModelWindow, kPool> Windows;
  std::vector<int> Order;  // indices into Windows, top last

  ScreenModel Composite() const {
    ScreenModel out = Base;
    for (int index : Order) {
      const ModelWindow& w = Windows[static_cast<std::size_t>(index)];
      for (int r = w.Outer.Top; r <= w.Outer.Bottom; ++r)
        for (int c = w.Outer.Left; c <= w.Outer.Right; ++c) out.At(r, c) = w.Looks.At(r, c);
    }
    return out;
  }
  void Remove(int index) { Order.erase(std::find(Order.begin(), Order.end(), index)); }
};

class WindowStackProperty : public ::testing::TestWithParam<unsigned> {
protected:
  ScriptedTerminal Term;
  Screen TheScreen{Term};
  std::array<Window, kPool> Windows;
  StackModel Model;
  std::mt19937 Random{GetParam()};

  int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Draw(33, 250)); }

  // Puts a window just shown (by ShowWindow or RaiseWindow) into the model.
  // The frame's drawing is checked on its own; the model takes the frame ring
  // from the screen and predicts the inside.
  void NoteShown(int index, const ScreenModel& before) {
    ModelWindow& m = Model.Windows[static_cast<std::size_t>(index)];
    m.Looks = TheScreen.Model;
    for (int r = m.Inner.Top; r <= m.Inner.Bottom; ++r)
      for (int c = m.Inner.Left; c <= m.Inner.Right; ++c) {
        if (m.Keep && m.HasKept)
          m.Looks.At(r, c) = m.Kept.At(r, c);
        else if (m.Clear)
          m.Looks.At(r, c) = Cell{' ', m.Attr};
        else
          m.Looks.At(r, c) = before.At(r, c);
      }
    m.Shown = true;
    Model.Order.push_back(index);
  }

  void Step() {
    const int index = Draw(0, kPool - 1);
    Window& w = Windows[static_cast<std::size_t>(index)];
    ModelWindow& m = Model.Windows[static_cast<std::size_t>(index)];
    switch (Draw(0, 9)) {
      case 0:
      case 1: {  // open a window that is not shown
        if (m.Shown) return;
        int left = Draw(1, kScreenColumns), right = Draw(1, kScreenColumns);
        int top = Draw(1, kScreenRows), bottom = Draw(1, kScreenRows);
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
        const bool frame = Draw(0, 2) != 0, clear = Draw(0, 3) != 0, keep = Draw(0, 1) != 0;
        const std::uint8_t attr = Byte();
        const bool fits = !frame || (right - left >= 2 && bottom - top >= 2);
        ASSERT_EQ(OpenWindow(TheScreen, w, left, top, right, bottom, frame, clear, keep, attr,
                             Byte(), Byte(), Draw(0, 1) ? "Head" : ""),
                  fits);
        if (!fits) return;
        m = ModelWindow{};
        m.Open = true;
        m.Outer = {left, top, right, bottom};
        m.Inner = frame ? Rect{left + 1, top + 1, right - 1, bottom - 1} : m.Outer;
        m.Frame = frame;
        m.Clear = clear;
        m.Keep = keep;
        m.Attr = attr;
        return;
      }
      case 2:  // show
        if (!m.Open) {
          EXPECT_FALSE(ShowWindow(TheScreen, w));
        } else if (m.Shown) {
          EXPECT_FALSE(ShowWindow(TheScreen, w)) << "a shown window was pushed twice";
        } else {
          const ScreenModel before = Model.Composite();
          ASSERT_TRUE(ShowWindow(TheScreen, w));
          NoteShown(index, before);
        }
        return;
      case 3:  // raise
        if (!m.Open) {
          EXPECT_FALSE(RaiseWindow(TheScreen, w));
        } else if (!m.Shown) {
          const ScreenModel before = Model.Composite();
          ASSERT_TRUE(RaiseWindow(TheScreen, w));
          NoteShown(index, before);
        } else {
          ASSERT_TRUE(RaiseWindow(TheScreen, w));
          Model.Remove(index);
          Model.Order.push_back(index);
        }
        return;
      case 4:
      case 5: {  // close the top window
        CloseTopWindow(TheScreen);
        if (Model.Order.empty()) return;
        ModelWindow& top = Model.Windows[static_cast<std::size_t>(Model.Order.back())];
        if (top.Keep) {
          top.Kept = top.Looks;
          top.HasKept = true;
        }
        top.Shown = false;
        Model.Order.pop_back();
        return;
      }
      case 6:  // free, shown or not, opened or not
        FreeWindow(TheScreen, w);
        if (m.Shown) Model.Remove(index);
        m = ModelWindow{};
        return;
      default: {  // write into the current window
        const std::string text(static_cast<std::size_t>(Draw(1, 30)), static_cast<char>(Byte()));
        const int row = Draw(-2, 26), column = Draw(-20, 82);
        const std::uint8_t attr = Byte();
        WriteInWindow(TheScreen, text, row, column, attr);
        ScreenModel* layer = &Model.Base;
        Rect inside{1, 1, kScreenColumns, kScreenRows};
        if (!Model.Order.empty()) {
          ModelWindow& top = Model.Windows[static_cast<std::size_t>(Model.Order.back())];
          layer = &top.Looks;
          inside = top.Inner;
        }
        const int r = inside.Top + row - 1;
        for (int i = 0; i < static_cast<int>(text.size()); ++i) {
          const int c = inside.Left + column - 1 + i;
          if (inside.Contains(r, c))
            layer->At(r, c) = Cell{static_cast<std::uint8_t>(text[0]), attr};
        }
        return;
      }
    }
  }

  void ExpectScreenIsModel(int step) {
    const ScreenModel expected = Model.Composite();
    ASSERT_TRUE(expected.Cells == TheScreen.Model.Cells)
        << "step " << step << ", differing cells:" << DiffScreens(expected, TheScreen.Model) << "\n"
        << DumpScreen(TheScreen.Model);
    ASSERT_EQ(TheScreen.Stack.size(), Model.Order.size()) << "step " << step;
    for (std::size_t i = 0; i < Model.Order.size(); ++i)
      ASSERT_EQ(TheScreen.Stack[i], &Windows[static_cast<std::size_t>(Model.Order[i])])
          << "step " << step << ", stack place " << i;
  }
};

TEST_P(WindowStackProperty, ScreenIsAlwaysTheStackPaintedOverTheBackground) {
  for (Cell& cell : TheScreen.Model.Cells) cell = Cell{Byte(), Byte()};
  Model.Base = TheScreen.Model;
  for (int step = 0; step < 3000; ++step) {
    Step();
    if (HasFatalFailure()) FAIL() << "at step " << step;
    ExpectScreenIsModel(step);
    if (HasFatalFailure()) return;
  }
  while (!TheScreen.Stack.empty()) CloseTopWindow(TheScreen);
  // What was written with no window shown went on the background itself.
  EXPECT_TRUE(TheScreen.Model.Cells == Model.Base.Cells)
      << DiffScreens(Model.Base, TheScreen.Model);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WindowStackProperty, ::testing::Values(1u, 2u, 3u, 17u, 2024u),
                         [](const ::testing::TestParamInfo<unsigned>& param) {
                           return "Seed" + std::to_string(param.param);
                         });

// Without writes on the background, closing everything gives back the very
// first screen, and each close gives back the screen from just before that
// window went on top.
TEST(WindowStack, ClosingGivesBackTheScreenFromBeforeEachShow) {
  ScriptedTerminal term;
  Screen screen{term};
  std::mt19937 random(7);
  for (Cell& cell : screen.Model.Cells)
    cell =
        Cell{static_cast<std::uint8_t>(random() % 200 + 33), static_cast<std::uint8_t>(random())};
  const ScreenModel start = screen.Model;
  std::array<Window, 5> windows;
  std::vector<ScreenModel> beforeShow;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const int left = static_cast<int>(i) * 9 + 1;
    ASSERT_TRUE(OpenWindow(screen, windows[i], left, static_cast<int>(i) + 2, left + 30,
                           static_cast<int>(i) + 12, i % 2 == 0, true, false, 30, 31, 32, "x"));
    beforeShow.push_back(screen.Model);
    ASSERT_TRUE(ShowWindow(screen, windows[i]));
    WriteInWindow(screen, "written inside", 2, 2, 70);
  }
  for (std::size_t i = windows.size(); i-- > 0;) {
    CloseTopWindow(screen);
    EXPECT_TRUE(screen.Model.Cells == beforeShow[i].Cells) << "after closing window " << i;
  }
  EXPECT_TRUE(screen.Model.Cells == start.Cells);
  EXPECT_EQ(CurrentWindow(screen), nullptr);
}

TEST(WindowStack, OpenWindowRefusesBadGeometryAndLeavesTheRecord) {
  struct Case {
    int Left, Top, Right, Bottom;
    bool Frame, Opens;
  };
  const Case cases[] = {
      {1, 1, 80, 25, true, true},   {1, 1, 80, 25, false, true},  {5, 5, 5, 5, false, true},
      {5, 5, 7, 7, true, true},     {5, 5, 6, 7, true, false},    {5, 5, 7, 6, true, false},
      {0, 1, 10, 10, false, false}, {1, 0, 10, 10, false, false}, {1, 1, 81, 10, false, false},
      {1, 1, 10, 26, false, false}, {10, 1, 9, 5, false, false},  {1, 5, 10, 4, false, false},
      {-3, -3, 2, 2, false, false},
  };
  ScriptedTerminal term;
  Screen screen{term};
  for (const Case& c : cases) {
    Window window;
    ASSERT_TRUE(OpenWindow(screen, window, 2, 3, 40, 12, false, true, false, 7, 7, 7, "old"));
    const bool opened = OpenWindow(screen, window, c.Left, c.Top, c.Right, c.Bottom, c.Frame, true,
                                   false, 9, 9, 9, "new");
    EXPECT_EQ(opened, c.Opens) << c.Left << "," << c.Top << " - " << c.Right << "," << c.Bottom
                               << (c.Frame ? " framed" : "");
    if (!opened) {
      EXPECT_EQ(window.Left, 2);
      EXPECT_EQ(window.Bottom, 12);
      EXPECT_EQ(window.Header, "old");
    }
  }
}

TEST(WindowStack, ShownWindowCannotBeReopenedOrShownAgain) {
  ScriptedTerminal term;
  Screen screen{term};
  Window window;
  ASSERT_TRUE(OpenWindow(screen, window, 2, 2, 20, 10, true, true, false, 7, 7, 7, ""));
  ASSERT_TRUE(ShowWindow(screen, window));
  EXPECT_FALSE(OpenWindow(screen, window, 30, 2, 50, 10, true, true, false, 7, 7, 7, ""));
  EXPECT_FALSE(ShowWindow(screen, window));
  EXPECT_EQ(screen.Stack.size(), 1u);
  EXPECT_EQ(window.Left, 2);
  Window never;
  EXPECT_FALSE(ShowWindow(screen, never));
  EXPECT_FALSE(RaiseWindow(screen, never));
}

TEST(WindowStack, FrameAndHeaderUseTheGlyphsOfTheirOpening) {
  ScriptedTerminal term;
  Screen screen{term};
  SetFrameGlyphs(screen, 'v', 'h', '4', '2', '3', '1');
  Window window;
  ASSERT_TRUE(
      OpenWindow(screen, window, 10, 5, 29, 9, true, true, false, 0x1E, 0x2F, 0x4A, "Title"));
  SetFrameGlyphs(screen, 186, 205, 188, 187, 200, 201);  // for later windows only
  ASSERT_TRUE(ShowWindow(screen, window));
  const ScreenModel& m = screen.Model;
  // Inside columns 11..28: (11 + 28 - 1) div 2 - 5 div 2 + 1 = 18.
  EXPECT_EQ(TextAt(m, 5, 10, 20), "1hhhhhhhTitlehhhhhh2");
  EXPECT_EQ(TextAt(m, 6, 10, 20), "v                  v");
  EXPECT_EQ(TextAt(m, 9, 10, 20), "3hhhhhhhhhhhhhhhhhh4");
  EXPECT_EQ(AttrAt(m, 5, 10), 0x2F);
  EXPECT_EQ(AttrAt(m, 5, 17), 0x2F);
  EXPECT_EQ(AttrAt(m, 5, 18), 0x4A);
  EXPECT_EQ(AttrAt(m, 5, 22), 0x4A);
  EXPECT_EQ(AttrAt(m, 5, 23), 0x2F);
  EXPECT_EQ(AttrAt(m, 7, 10), 0x2F);
  EXPECT_EQ(AttrAt(m, 7, 11), 0x1E);
  EXPECT_EQ(AttrAt(m, 8, 28), 0x1E);
  EXPECT_EQ(AttrAt(m, 8, 30), 7) << "nothing drawn outside the frame";
  EXPECT_EQ(WindowWidth(screen), 18);
  EXPECT_EQ(WindowHeight(screen), 3);
  EXPECT_EQ(WindowOriginColumn(screen), 11);
  EXPECT_EQ(WindowOriginRow(screen), 6);
}

TEST(WindowStack, HeaderWiderThanTheFrameKeepsTheCorners) {
  ScriptedTerminal term;
  Screen screen{term};
  SetFrameGlyphs(screen, '|', '-', '+', '+', '+', '+');
  Window window;
  ASSERT_TRUE(
      OpenWindow(screen, window, 1, 1, 6, 3, true, true, false, 7, 7, 7, "a header far too long"));
  ASSERT_TRUE(ShowWindow(screen, window));
  EXPECT_EQ(TextAt(screen.Model, 1, 1, 7), "+a he+ ");
}

TEST(WindowStack, KeepWindowGetsItsInsideBackOthersAreClearedOrSeeThrough) {
  ScriptedTerminal term;
  Screen screen{term};
  WriteOnScreen(screen, "background", 3, 3, 7);
  Window keep, plain, seeThrough;
  ASSERT_TRUE(OpenWindow(screen, keep, 2, 2, 20, 6, true, true, true, 20, 21, 22, ""));
  ASSERT_TRUE(OpenWindow(screen, plain, 2, 2, 20, 6, true, true, false, 20, 21, 22, ""));
  ASSERT_TRUE(OpenWindow(screen, seeThrough, 2, 2, 20, 6, false, false, false, 20, 21, 22, ""));

  ASSERT_TRUE(ShowWindow(screen, keep));
  WriteInWindow(screen, "kept", 1, 1, 40);
  CloseTopWindow(screen);
  EXPECT_EQ(TextAt(screen.Model, 3, 3, 10), "background");
  ASSERT_TRUE(ShowWindow(screen, keep));
  EXPECT_EQ(TextAt(screen.Model, 3, 3, 4), "kept");
  EXPECT_EQ(AttrAt(screen.Model, 3, 3), 40);
  CloseTopWindow(screen);

  ASSERT_TRUE(ShowWindow(screen, plain));
  WriteInWindow(screen, "gone", 1, 1, 40);
  CloseTopWindow(screen);
  ASSERT_TRUE(ShowWindow(screen, plain));
  EXPECT_EQ(TextAt(screen.Model, 3, 3, 4), "    ");
  EXPECT_EQ(AttrAt(screen.Model, 3, 3), 20);
  CloseTopWindow(screen);

  ASSERT_TRUE(ShowWindow(screen, seeThrough));
  EXPECT_EQ(TextAt(screen.Model, 3, 3, 10), "background");
  WriteInWindow(screen, "on top", 2, 2, 40);
  EXPECT_EQ(TextAt(screen.Model, 3, 3, 10), "on topound");
  CloseTopWindow(screen);
  EXPECT_EQ(TextAt(screen.Model, 3, 3, 10), "background");

  // Reopening forgets what a Keep window held.
  ASSERT_TRUE(OpenWindow(screen, keep, 2, 2, 20, 6, true, true, true, 20, 21, 22, ""));
  ASSERT_TRUE(ShowWindow(screen, keep));
  EXPECT_EQ(TextAt(screen.Model, 3, 3, 4), "    ");
}

TEST(WindowStack, RaiseOfABuriedWindowOnlyBringsItForward) {
  ScriptedTerminal term;
  Screen screen{term};
  for (int row = 1; row <= kScreenRows; ++row)
    WriteOnScreen(screen, std::string(kScreenColumns, static_cast<char>('a' + row)), row, 1, 3);
  std::array<Window, 3> w;
  ASSERT_TRUE(OpenWindow(screen, w[0], 5, 5, 30, 15, true, true, false, 16, 17, 18, "zero"));
  ASSERT_TRUE(OpenWindow(screen, w[1], 20, 8, 50, 20, false, true, false, 32, 33, 34, ""));
  ASSERT_TRUE(OpenWindow(screen, w[2], 25, 3, 60, 10, true, true, false, 48, 49, 50, "two"));
  for (std::size_t i = 0; i < w.size(); ++i) {
    ASSERT_TRUE(ShowWindow(screen, w[i]));
    WriteInWindow(screen, std::string(40, static_cast<char>('0' + i)), 3, 1, 60);
  }
  const ScreenModel before = screen.Model;

  ASSERT_TRUE(RaiseWindow(screen, w[0]));
  EXPECT_EQ(CurrentWindow(screen), &w[0]);
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= kScreenColumns; ++column) {
      const bool underRaised = row >= 5 && row <= 15 && column >= 5 && column <= 30;
      if (!underRaised) {
        EXPECT_EQ(screen.Model.At(row, column), before.At(row, column)) << row << "," << column;
      }
    }
  // The raised window shows its own frame and writing where the others had covered it.
  EXPECT_EQ(TextAt(screen.Model, 8, 6, 24), std::string(24, '0'));
  EXPECT_EQ(TextAt(screen.Model, 8, 30, 1), std::string(1, static_cast<char>(186)));
  EXPECT_EQ(TextAt(screen.Model, 5, 5, 1), std::string(1, static_cast<char>(201)));
  EXPECT_EQ(TextAt(screen.Model, 15, 30, 1), std::string(1, static_cast<char>(188)));

  // Taking the raised window off again gives back the screen from before the raise.
  CloseTopWindow(screen);
  EXPECT_EQ(CurrentWindow(screen), &w[2]);
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= kScreenColumns; ++column) {
      const bool onlyZero = row >= 5 && row <= 15 && column >= 5 && column <= 30 &&
                            !(row >= 8 && column >= 20) && !(row <= 10 && column >= 25);
      if (!onlyZero) {
        EXPECT_EQ(screen.Model.At(row, column), before.At(row, column)) << row << "," << column;
      }
    }
}

TEST(WindowStack, FreeingABuriedWindowTakesOnlyItAway) {
  ScriptedTerminal term;
  Screen screen{term};
  const ScreenModel start = screen.Model;
  Window below, middle, top;
  ASSERT_TRUE(OpenWindow(screen, below, 1, 1, 40, 12, false, true, false, 16, 16, 16, ""));
  ASSERT_TRUE(OpenWindow(screen, middle, 10, 5, 50, 15, true, true, false, 32, 32, 32, ""));
  ASSERT_TRUE(OpenWindow(screen, top, 30, 10, 70, 20, true, true, false, 48, 48, 48, ""));
  ASSERT_TRUE(ShowWindow(screen, below));
  ASSERT_TRUE(ShowWindow(screen, middle));
  ASSERT_TRUE(ShowWindow(screen, top));
  WriteInWindow(screen, "top text", 1, 1, 49);

  FreeWindow(screen, middle);
  EXPECT_FALSE(middle.Open);
  EXPECT_FALSE(middle.Shown);
  ASSERT_EQ(screen.Stack.size(), 2u);
  EXPECT_EQ(CurrentWindow(screen), &top);
  EXPECT_EQ(TextAt(screen.Model, 11, 31, 8), "top text");
  EXPECT_EQ(AttrAt(screen.Model, 6, 20), 16) << "the window below shows where the freed one was";
  EXPECT_EQ(AttrAt(screen.Model, 14, 20), 7) << "the background shows where the freed one was";

  Window never;
  FreeWindow(screen, never);
  FreeWindow(screen, middle);
  EXPECT_EQ(screen.Stack.size(), 2u);
  FreeWindow(screen, top);
  FreeWindow(screen, below);
  EXPECT_TRUE(screen.Stack.empty());
  EXPECT_TRUE(screen.Model.Cells == start.Cells);
}

TEST(WindowStack, CloseMakesThePreviousWindowCurrentForWrites) {
  ScriptedTerminal term;
  Screen screen{term};
  Window first, second;
  ASSERT_TRUE(OpenWindow(screen, first, 1, 1, 10, 3, false, true, false, 7, 7, 7, ""));
  ASSERT_TRUE(OpenWindow(screen, second, 41, 11, 60, 13, false, true, false, 7, 7, 7, ""));
  ASSERT_TRUE(ShowWindow(screen, first));
  ASSERT_TRUE(ShowWindow(screen, second));
  CloseTopWindow(screen);
  WriteInWindow(screen, "here", 2, 3, 7);
  EXPECT_EQ(TextAt(screen.Model, 2, 3, 4), "here");
  CloseTopWindow(screen);
  CloseTopWindow(screen);  // an empty stack is left alone
  EXPECT_EQ(CurrentWindow(screen), nullptr);
  EXPECT_EQ(WindowWidth(screen), kScreenColumns);
  EXPECT_EQ(WindowHeight(screen), kScreenRows);
}

}  // namespace
}  // namespace bw
