// The window stack against a reference model: every shown window is a
// picture over its rectangle, the screen is the bottom layer with the
// pictures painted over it in stack order. After every operation of a long
// random sequence the real screen must equal that composite.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/screen_text.h"
#include "support/scripted_terminal.h"
#include "text/cp437.h"
#include "textui/screen.h"

namespace bw {
namespace {

// With six windows, 3000 steps pick each one about 500 times, in whatever state the earlier steps
// left it.
constexpr int kPool = 6;

// The edges belong to the rectangle on all four sides, so Left 5 and Right 7 span three columns.
struct Rect {
  int Left, Top, Right, Bottom;
  bool Contains(int row, int column) const {
    return row >= Top && row <= Bottom && column >= Left && column <= Right;
  }
};

// What the model knows of one pool window. Looks is its whole picture, including cells that
// windows higher up cover at the moment, which is why raising or uncovering it needs no new
// prediction. Inner equals Outer when there is no frame.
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

// The expected state. Once copied from the screen, Base changes only by a write made while no
// window is shown; other changes live in the windows' pictures and in Order.
struct StackModel {
  ScreenModel Base;
  std::array<ModelWindow, kPool> Windows;
  std::vector<int> Order;  // indices into Windows, top last

  // Paints from the bottom of Order upwards, so the later window wins where two overlap. The
  // result is built afresh on each call and keeps nothing from the call before.
  ScreenModel Composite() const {
    ScreenModel out = Base;
    for (int index : Order) {
      const ModelWindow& w = Windows[static_cast<std::size_t>(index)];
      for (int r = w.Outer.Top; r <= w.Outer.Bottom; ++r)
        for (int c = w.Outer.Left; c <= w.Outer.Right; ++c) out.At(r, c) = w.Looks.At(r, c);
    }
    return out;
  }
  // The index must be in Order: for a missing one find returns end(), and erasing end() is
  // undefined. The callers look at Shown first.
  void Remove(int index) { Order.erase(std::find(Order.begin(), Order.end(), index)); }
};

class WindowStackProperty : public ::testing::TestWithParam<unsigned> {
protected:
  ScriptedTerminal Term;
  Screen TheScreen{Term};
  std::array<Window, kPool> Windows;
  StackModel Model;
  std::mt19937 Random{GetParam()};

  // Both ends can be drawn.
  int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }
  // The range starts above the space (32), so a drawn character is never mistaken for a cleared
  // cell.
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Draw(33, 250)); }

  // Puts a window just shown (by ShowWindow or RaiseWindow) into the model.
  // The frame's drawing is checked on its own; the model takes the frame ring
  // from the screen and predicts the inside.
  void NoteShown(int index, const ScreenModel& before) {
    // This copies the full screen, though only the cells of Outer are read later. The inside is
    // then overwritten with the prediction, so a wrong inside on the real screen still shows up in
    // the comparison.
    ModelWindow& m = Model.Windows[static_cast<std::size_t>(index)];
    m.Looks = TheScreen.Model;
    for (int r = m.Inner.Top; r <= m.Inner.Bottom; ++r)
      for (int c = m.Inner.Left; c <= m.Inner.Right; ++c) {
        // The order of these tests matters: kept content wins over clearing. A Keep window that
        // has not been closed since it was opened has none yet, so it falls through to Clear or to
        // what lies beneath.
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

  // Picks one window and one action and applies it to both sides. Of the ten draws, 0 and 1 open,
  // 2 shows, 3 raises, 4 and 5 close, 6 frees and 7 to 9 write. Closing and writing ignore the
  // picked window and act on the top one. A failed ASSERT in here returns from Step alone, so the
  // caller has to ask HasFatalFailure.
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
        // Sorted edges make a valid rectangle by themselves, which leaves the frame rule below as
        // the one ground for refusal.
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
        const bool frame = Draw(0, 2) != 0, clear = Draw(0, 3) != 0, keep = Draw(0, 1) != 0;
        const std::uint8_t attr = Byte();
        // A frame takes a cell on each side and needs at least one inside: columns 5 to 7 give 7 -
        // 5 = 2 and leave column 6, while 5 to 6 leave nothing. Without a frame a single cell is
        // enough.
        const bool fits = !frame || (right - left >= 2 && bottom - top >= 2);
        ASSERT_EQ(OpenWindow(TheScreen, w,
                             {.Left = left,
                              .Top = top,
                              .Right = right,
                              .Bottom = bottom,
                              .Frame = frame ? FrameStyle::Double : FrameStyle::None,
                              .Clear = clear,
                              .Keep = keep,
                              .WindowAttr = attr,
                              .FrameAttr = Byte(),
                              .HeaderAttr = Byte(),
                              .Header = Draw(0, 1) ? "Head" : ""}),
                  fits);
        // A refused open must not touch the record, so the model entry keeps its old values too,
        // and a window opened earlier can still be shown with its old shape.
        if (!fits) return;
        // The fresh entry also resets HasKept, so the next show of a Keep window is predicted as
        // if it were the first.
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
          // Taken before the call, because a see-through window gets its inside from whatever was
          // there just before it went on top.
          const ScreenModel before = Model.Composite();
          ASSERT_TRUE(ShowWindow(TheScreen, w));
          NoteShown(index, before);
        }
        return;
      case 3:  // raise
        if (!m.Open) {
          EXPECT_FALSE(RaiseWindow(TheScreen, w));
        } else if (!m.Shown) {
          // Raising an open window that is not shown works like showing it, with the same
          // prediction.
          const ScreenModel before = Model.Composite();
          ASSERT_TRUE(RaiseWindow(TheScreen, w));
          NoteShown(index, before);
        } else {
          // Only the order changes. Looks stays, so the parts that were covered must come back as
          // they were. If the window is on top already, removing it and pushing it back leaves
          // Order the same.
          ASSERT_TRUE(RaiseWindow(TheScreen, w));
          Model.Remove(index);
          Model.Order.push_back(index);
        }
        return;
      case 4:
      case 5: {  // close the top window
        // This is called on an empty stack as well, where the screen must stay unchanged.
        CloseTopWindow(TheScreen);
        if (Model.Order.empty()) return;
        ModelWindow& top = Model.Windows[static_cast<std::size_t>(Model.Order.back())];
        // Writes were applied to Looks as they were made, so at this point it is the final
        // content. A window without Keep loses it at the next show, when NoteShown builds Looks
        // anew.
        if (top.Keep) {
          top.Kept = top.Looks;
          top.HasKept = true;
        }
        top.Shown = false;
        Model.Order.pop_back();
        return;
      }
      case 6:  // free, shown or not, opened or not
        // A buried window can be hit too. The entry goes back to never opened, so showing or
        // raising this slot must fail until it is opened again.
        FreeWindow(TheScreen, w);
        if (m.Shown) Model.Remove(index);
        m = ModelWindow{};
        return;
      default: {  // write into the current window: one byte again and again, never UTF-8
                  // (a byte of the upper half alone is its code page 437 glyph)
        const std::string text(static_cast<std::size_t>(Draw(1, 30)), static_cast<char>(Byte()));
        // The ranges pass all four edges of the 25 x 80 screen, so text also starts above, below,
        // left and right of its target and the cutting is tested on each side.
        const int row = Draw(-2, 26), column = Draw(-20, 82);
        const std::uint8_t attr = Byte();
        // One repeated byte cannot form a multi-byte UTF-8 character, whose lead byte and
        // continuation bytes come from different ranges. Each byte is therefore one cell, and
        // text.size() is the width in cells.
        WriteInWindow(TheScreen, text, row, column, attr);
        // With no window shown a write goes to the background, bounded by the whole screen.
        // Otherwise it goes into the picture of the top window, bounded by its inside, so the
        // frame cannot be overwritten.
        ScreenModel* layer = &Model.Base;
        Rect inside{1, 1, kScreenColumns, kScreenRows};
        if (!Model.Order.empty()) {
          ModelWindow& top = Model.Windows[static_cast<std::size_t>(Model.Order.back())];
          layer = &top.Looks;
          inside = top.Inner;
        }
        // Positions count from one inside the target: with an inside that starts at row 6, row 2
        // is screen row 7.
        const int r = inside.Top + row - 1;
        for (int i = 0; i < static_cast<int>(text.size()); ++i) {
          const int c = inside.Left + column - 1 + i;
          // Cells outside are dropped one by one and not wrapped, so a text starting at column -1
          // still shows from its third character on.
          if (inside.Contains(r, c))
            layer->At(r, c) = Cell{Cp437ToUnicode(static_cast<std::uint8_t>(text[0])), attr};
        }
        return;
      }
    }
  }

  // Compares the cells first, then the stack. The second check finds a wrong order that the cells
  // cannot show, for instance between two windows that do not overlap. The stack holds addresses
  // of elements of Windows, which stay in place for the whole test.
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
  // Random characters and attributes make most neighbouring cells differ, so a cell restored from
  // the wrong place shows.
  for (Cell& cell : TheScreen.Model.Cells) cell = Cell{Byte(), Byte()};
  Model.Base = TheScreen.Model;
  for (int step = 0; step < 3000; ++step) {
    Step();
    // A failed ASSERT returns only from the function it stands in, so both calls are followed by a
    // check. Without it the loop would run on with screen and model out of step.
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
                           // GoogleTest wants these names unique and made of letters, digits and
                           // underscores; seed 17 gives Seed17.
                           return "Seed" + std::to_string(param.param);
                         });

// Without writes on the background, closing everything gives back the very
// first screen, and each close gives back the screen from just before that
// window went on top.
TEST(WindowStack, ClosingGivesBackTheScreenFromBeforeEachShow) {
  ScriptedTerminal term;
  Screen screen{term};
  std::mt19937 random(7);
  // Characters run from 33 to 232, so the background has no spaces that could pass for a cleared
  // inside.
  for (Cell& cell : screen.Model.Cells)
    cell =
        Cell{static_cast<std::uint8_t>(random() % 200 + 33), static_cast<std::uint8_t>(random())};
  const ScreenModel start = screen.Model;
  std::array<Window, 5> windows;
  std::vector<ScreenModel> beforeShow;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    // The left edges are 1, 10, 19, 28 and 37. Each window is 31 columns wide, so neighbours share
    // 22 columns and the last one ends at column 67.
    const int left = static_cast<int>(i) * 9 + 1;
    ASSERT_TRUE(OpenWindow(screen, windows[i],
                           {.Left = left,
                            .Top = static_cast<int>(i) + 2,
                            .Right = left + 30,
                            .Bottom = static_cast<int>(i) + 12,
                            .Frame = i % 2 == 0 ? FrameStyle::Double : FrameStyle::None,
                            .WindowAttr = 30,
                            .FrameAttr = 31,
                            .HeaderAttr = 32,
                            .Header = "x"}));
    // Taken just before the show, so it holds the text written into the window below. Closing has
    // to bring that back as well as the background.
    beforeShow.push_back(screen.Model);
    ASSERT_TRUE(ShowWindow(screen, windows[i]));
    WriteInWindow(screen, "written inside", 2, 2, 70);
  }
  // The index is unsigned. It is tested before it is decremented, so the body sees 4 down to 0,
  // the reverse of the order in which the windows were shown.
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
  // The cases that open include the whole screen, a single cell without a frame, and 5 to 7 with a
  // frame, which leaves one cell inside. The others are a frame one column or row too small, each
  // edge just off the screen, edges in the wrong order and a negative corner.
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
    // A valid open comes first so that a refusal has an old record to preserve. The window is not
    // shown, which leaves it free to be reopened.
    ASSERT_TRUE(OpenWindow(screen, window,
                           {.Left = 2,
                            .Top = 3,
                            .Right = 40,
                            .Bottom = 12,
                            .WindowAttr = 7,
                            .FrameAttr = 7,
                            .HeaderAttr = 7,
                            .Header = "old"}));
    const bool opened = OpenWindow(screen, window,
                                   {.Left = c.Left,
                                    .Top = c.Top,
                                    .Right = c.Right,
                                    .Bottom = c.Bottom,
                                    .Frame = c.Frame ? FrameStyle::Double : FrameStyle::None,
                                    .WindowAttr = 9,
                                    .FrameAttr = 9,
                                    .HeaderAttr = 9,
                                    .Header = "new"});
    EXPECT_EQ(opened, c.Opens) << c.Left << "," << c.Top << " - " << c.Right << "," << c.Bottom
                               << (c.Frame ? " framed" : "");
    if (!opened) {
      // A refused open must not have stored part of the new values before it met the bad edge.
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
  ASSERT_TRUE(OpenWindow(screen, window,
                         {.Left = 2,
                          .Top = 2,
                          .Right = 20,
                          .Bottom = 10,
                          .Frame = FrameStyle::Double,
                          .WindowAttr = 7,
                          .FrameAttr = 7,
                          .HeaderAttr = 7}));
  ASSERT_TRUE(ShowWindow(screen, window));
  // The new rectangle is valid in itself, so the window being shown is the one reason to refuse
  // it.
  EXPECT_FALSE(OpenWindow(screen, window,
                          {.Left = 30,
                           .Top = 2,
                           .Right = 50,
                           .Bottom = 10,
                           .Frame = FrameStyle::Double,
                           .WindowAttr = 7,
                           .FrameAttr = 7,
                           .HeaderAttr = 7}));
  EXPECT_FALSE(ShowWindow(screen, window));
  EXPECT_EQ(screen.Stack.size(), 1u);
  // Still the first rectangle, not the 30 of the refused open.
  EXPECT_EQ(window.Left, 2);
  Window never;
  EXPECT_FALSE(ShowWindow(screen, never));
  EXPECT_FALSE(RaiseWindow(screen, never));
}

// The frame glyphs shown as letters: which glyph lands in which corner.
std::string FrameLetters(const ScreenModel& model, int row, int column, int length) {
  // Double and single lines map to the same letters: 1 and 2 are the top corners, 3 and 4 the
  // bottom ones, h and v the lines. Other characters pass unchanged, so an h in the result may
  // also be a letter of the header.
  std::string text = TextAt(model, row, column, length);
  for (char& c : text) {
    // The cast is needed where char is signed: byte 201 would be -55 there and match no case.
    switch (static_cast<std::uint8_t>(c)) {
      case 201:
      case 218:
        c = '1';
        break;
      case 187:
      case 191:
        c = '2';
        break;
      case 200:
      case 192:
        c = '3';
        break;
      case 188:
      case 217:
        c = '4';
        break;
      case 205:
      case 196:
        c = 'h';
        break;
      case 186:
      case 179:
        c = 'v';
        break;
      default:
        break;
    }
  }
  return text;
}

TEST(WindowStack, FrameAndHeaderInTheirAttributes) {
  ScriptedTerminal term;
  Screen screen{term};
  Window window;
  ASSERT_TRUE(OpenWindow(screen, window,
                         {.Left = 10,
                          .Top = 5,
                          .Right = 29,
                          .Bottom = 9,
                          .Frame = FrameStyle::Double,
                          .WindowAttr = 0x1E,
                          .FrameAttr = 0x2F,
                          .HeaderAttr = 0x4A,
                          .Header = "Title"}));
  ASSERT_TRUE(ShowWindow(screen, window));
  const ScreenModel& m = screen.Model;
  // Inside columns 11..28: (11 + 28 - 1) div 2 - 5 div 2 + 1 = 18.
  EXPECT_EQ(FrameLetters(m, 5, 10, 20), "1hhhhhhhTitlehhhhhh2");
  EXPECT_EQ(FrameLetters(m, 6, 10, 20), "v                  v");
  EXPECT_EQ(FrameLetters(m, 9, 10, 20), "3hhhhhhhhhhhhhhhhhh4");
  EXPECT_EQ(TextAt(m, 5, 10, 1), "\xC9") << "double lines";
  // The attributes are probed where they change: column 17 is the last frame cell before the
  // title, 18 and 22 are the ends of the title, and 23 is frame again.
  EXPECT_EQ(AttrAt(m, 5, 10), 0x2F);
  EXPECT_EQ(AttrAt(m, 5, 17), 0x2F);
  EXPECT_EQ(AttrAt(m, 5, 18), 0x4A);
  EXPECT_EQ(AttrAt(m, 5, 22), 0x4A);
  EXPECT_EQ(AttrAt(m, 5, 23), 0x2F);
  EXPECT_EQ(AttrAt(m, 7, 10), 0x2F);
  EXPECT_EQ(AttrAt(m, 7, 11), 0x1E);
  EXPECT_EQ(AttrAt(m, 8, 28), 0x1E);
  // Column 30 is one past the right edge at 29 and still has the attribute 7 of a fresh screen.
  EXPECT_EQ(AttrAt(m, 8, 30), 7) << "nothing drawn outside the frame";
  // These four describe the inside of the top window: 28 - 11 + 1 = 18 columns and 8 - 6 + 1 = 3
  // rows.
  EXPECT_EQ(WindowWidth(screen), 18);
  EXPECT_EQ(WindowHeight(screen), 3);
  EXPECT_EQ(WindowOriginColumn(screen), 11);
  EXPECT_EQ(WindowOriginRow(screen), 6);
}

TEST(WindowStack, EachFrameStyleHasItsOwnLines) {
  ScriptedTerminal term;
  Screen screen{term};
  Window doubled, single;
  ASSERT_TRUE(
      OpenWindow(screen, doubled,
                 {.Left = 1, .Top = 1, .Right = 4, .Bottom = 3, .Frame = FrameStyle::Double}));
  ASSERT_TRUE(OpenWindow(
      screen, single, {.Left = 6, .Top = 1, .Right = 9, .Bottom = 3, .Frame = FrameStyle::Single}));
  ASSERT_TRUE(ShowWindow(screen, doubled));
  ASSERT_TRUE(ShowWindow(screen, single));
  // Nine cells take in both windows at once: columns 1 to 4 double, column 5 an untouched blank,
  // columns 6 to 9 single. The expected bytes are code page 437 glyphs.
  EXPECT_EQ(TextAt(screen.Model, 1, 1, 9), "\xC9\xCD\xCD\xBB \xDA\xC4\xC4\xBF");
  EXPECT_EQ(TextAt(screen.Model, 2, 1, 9), "\xBA  \xBA \xB3  \xB3");
  EXPECT_EQ(TextAt(screen.Model, 3, 1, 9), "\xC8\xCD\xCD\xBC \xC0\xC4\xC4\xD9");
}

TEST(WindowStack, HeaderWiderThanTheFrameKeepsTheCorners) {
  ScriptedTerminal term;
  Screen screen{term};
  Window window;
  ASSERT_TRUE(OpenWindow(screen, window,
                         {.Left = 1,
                          .Top = 1,
                          .Right = 6,
                          .Bottom = 3,
                          .Frame = FrameStyle::Double,
                          .Header = "a header far too long"}));
  ASSERT_TRUE(ShowWindow(screen, window));
  // Inside columns 2 to 5 have room for four characters, so the header is cut to "a he", where the
  // h is a letter and not a line. The corner stays in column 6, and column 7 is outside the
  // window.
  EXPECT_EQ(FrameLetters(screen.Model, 1, 1, 7), "1a he2 ");
}

TEST(WindowStack, KeepWindowGetsItsInsideBackOthersAreClearedOrSeeThrough) {
  ScriptedTerminal term;
  Screen screen{term};
  // The text starts on the first inside cell of the two framed windows below, whose corner is at
  // row 2, column 2.
  WriteOnScreen(screen, "background", 3, 3, 7);
  Window keep, plain, seeThrough;
  ASSERT_TRUE(OpenWindow(screen, keep,
                         {.Left = 2,
                          .Top = 2,
                          .Right = 20,
                          .Bottom = 6,
                          .Frame = FrameStyle::Double,
                          .Keep = true,
                          .WindowAttr = 20,
                          .FrameAttr = 21,
                          .HeaderAttr = 22}));
  ASSERT_TRUE(OpenWindow(screen, plain,
                         {.Left = 2,
                          .Top = 2,
                          .Right = 20,
                          .Bottom = 6,
                          .Frame = FrameStyle::Double,
                          .WindowAttr = 20,
                          .FrameAttr = 21,
                          .HeaderAttr = 22}));
  // This one has no frame, so its inside starts at row 2, column 2, and the screen cell at 3, 3 is
  // its row 2, column 2.
  ASSERT_TRUE(OpenWindow(screen, seeThrough,
                         {.Left = 2,
                          .Top = 2,
                          .Right = 20,
                          .Bottom = 6,
                          .Clear = false,
                          .WindowAttr = 20,
                          .FrameAttr = 21,
                          .HeaderAttr = 22}));

  ASSERT_TRUE(ShowWindow(screen, keep));
  WriteInWindow(screen, "kept", 1, 1, 40);
  CloseTopWindow(screen);
  EXPECT_EQ(TextAt(screen.Model, 3, 3, 10), "background");
  // The second show must bring back the attribute 40 along with the characters.
  ASSERT_TRUE(ShowWindow(screen, keep));
  EXPECT_EQ(TextAt(screen.Model, 3, 3, 4), "kept");
  EXPECT_EQ(AttrAt(screen.Model, 3, 3), 40);
  CloseTopWindow(screen);

  ASSERT_TRUE(ShowWindow(screen, plain));
  WriteInWindow(screen, "gone", 1, 1, 40);
  CloseTopWindow(screen);
  // The same steps without Keep: the second show gives blanks in the WindowAttr of 20 instead of
  // the old text.
  ASSERT_TRUE(ShowWindow(screen, plain));
  EXPECT_EQ(TextAt(screen.Model, 3, 3, 4), "    ");
  EXPECT_EQ(AttrAt(screen.Model, 3, 3), 20);
  CloseTopWindow(screen);

  ASSERT_TRUE(ShowWindow(screen, seeThrough));
  EXPECT_EQ(TextAt(screen.Model, 3, 3, 10), "background");
  WriteInWindow(screen, "on top", 2, 2, 40);
  // The six characters replace "backgr"; the rest of the word still shows through.
  EXPECT_EQ(TextAt(screen.Model, 3, 3, 10), "on topound");
  CloseTopWindow(screen);
  // The write went to the window and not to the background under it, so closing uncovers the whole
  // word.
  EXPECT_EQ(TextAt(screen.Model, 3, 3, 10), "background");

  // Reopening forgets what a Keep window held.
  ASSERT_TRUE(OpenWindow(screen, keep,
                         {.Left = 2,
                          .Top = 2,
                          .Right = 20,
                          .Bottom = 6,
                          .Frame = FrameStyle::Double,
                          .Keep = true,
                          .WindowAttr = 20,
                          .FrameAttr = 21,
                          .HeaderAttr = 22}));
  ASSERT_TRUE(ShowWindow(screen, keep));
  EXPECT_EQ(TextAt(screen.Model, 3, 3, 4), "    ");
}

TEST(WindowStack, RaiseOfABuriedWindowOnlyBringsItForward) {
  ScriptedTerminal term;
  Screen screen{term};
  // Rows 1 to 25 get the letters b to z, a different one each, so a cell restored from the wrong
  // row is noticed.
  for (int row = 1; row <= kScreenRows; ++row)
    WriteOnScreen(screen, std::string(kScreenColumns, static_cast<char>('a' + row)), row, 1, 3);
  std::array<Window, 3> w;
  ASSERT_TRUE(OpenWindow(screen, w[0],
                         {.Left = 5,
                          .Top = 5,
                          .Right = 30,
                          .Bottom = 15,
                          .Frame = FrameStyle::Double,
                          .WindowAttr = 16,
                          .FrameAttr = 17,
                          .HeaderAttr = 18,
                          .Header = "zero"}));
  ASSERT_TRUE(OpenWindow(screen, w[1],
                         {.Left = 20,
                          .Top = 8,
                          .Right = 50,
                          .Bottom = 20,
                          .WindowAttr = 32,
                          .FrameAttr = 33,
                          .HeaderAttr = 34}));
  ASSERT_TRUE(OpenWindow(screen, w[2],
                         {.Left = 25,
                          .Top = 3,
                          .Right = 60,
                          .Bottom = 10,
                          .Frame = FrameStyle::Double,
                          .WindowAttr = 48,
                          .FrameAttr = 49,
                          .HeaderAttr = 50,
                          .Header = "two"}));
  // Window 0 has 24 inside columns, 6 to 29, so its forty digits are cut there. They land on
  // screen row 6 + 3 - 1 = 8, where the other two windows then cover the columns from 20 on.
  for (std::size_t i = 0; i < w.size(); ++i) {
    ASSERT_TRUE(ShowWindow(screen, w[i]));
    WriteInWindow(screen, std::string(40, static_cast<char>('0' + i)), 3, 1, 60);
  }
  const ScreenModel before = screen.Model;

  ASSERT_TRUE(RaiseWindow(screen, w[0]));
  EXPECT_EQ(CurrentWindow(screen), &w[0]);
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= kScreenColumns; ++column) {
      // This is the rectangle of window 0. A raise must change nothing outside it, since the other
      // windows keep their order among themselves.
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
  // The raise turned the order 0, 1, 2 into 1, 2, 0, so closing the top leaves window 2 current.
  EXPECT_EQ(CurrentWindow(screen), &w[2]);
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= kScreenColumns; ++column) {
      // Cells that window 0 covered alone: its rectangle without the part under window 1 (rows
      // from 8, columns from 20) and the part under window 2 (rows up to 10, columns from 25).
      // They showed window 0 before the raise and show the background now, so they are left out of
      // the comparison.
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
  ASSERT_TRUE(OpenWindow(screen, below,
                         {.Left = 1,
                          .Top = 1,
                          .Right = 40,
                          .Bottom = 12,
                          .WindowAttr = 16,
                          .FrameAttr = 16,
                          .HeaderAttr = 16}));
  ASSERT_TRUE(OpenWindow(screen, middle,
                         {.Left = 10,
                          .Top = 5,
                          .Right = 50,
                          .Bottom = 15,
                          .Frame = FrameStyle::Double,
                          .WindowAttr = 32,
                          .FrameAttr = 32,
                          .HeaderAttr = 32}));
  ASSERT_TRUE(OpenWindow(screen, top,
                         {.Left = 30,
                          .Top = 10,
                          .Right = 70,
                          .Bottom = 20,
                          .Frame = FrameStyle::Double,
                          .WindowAttr = 48,
                          .FrameAttr = 48,
                          .HeaderAttr = 48}));
  ASSERT_TRUE(ShowWindow(screen, below));
  ASSERT_TRUE(ShowWindow(screen, middle));
  ASSERT_TRUE(ShowWindow(screen, top));
  WriteInWindow(screen, "top text", 1, 1, 49);

  // The window lies over below and under top and overlaps both, so its visible cells must be
  // filled from the layers beneath while the part that top covers stays as it is.
  FreeWindow(screen, middle);
  EXPECT_FALSE(middle.Open);
  EXPECT_FALSE(middle.Shown);
  ASSERT_EQ(screen.Stack.size(), 2u);
  EXPECT_EQ(CurrentWindow(screen), &top);
  EXPECT_EQ(TextAt(screen.Model, 11, 31, 8), "top text");
  // Row 6, column 20 lies in below as well, while row 14 is past the bottom edge of below at row
  // 12.
  EXPECT_EQ(AttrAt(screen.Model, 6, 20), 16) << "the window below shows where the freed one was";
  EXPECT_EQ(AttrAt(screen.Model, 14, 20), 7) << "the background shows where the freed one was";

  Window never;
  // Freeing a window that was never opened, or one already freed, must leave the two shown windows
  // alone.
  FreeWindow(screen, never);
  FreeWindow(screen, middle);
  EXPECT_EQ(screen.Stack.size(), 2u);
  FreeWindow(screen, top);
  FreeWindow(screen, below);
  EXPECT_TRUE(screen.Stack.empty());
  EXPECT_TRUE(screen.Model.Cells == start.Cells);
}

// However the scope ends (normally, by an exception, with a window opened over
// it and left shown), the window is off the stack and the screen is as before.
TEST(WindowStack, CloseMakesThePreviousWindowCurrentForWrites) {
  ScriptedTerminal term;
  Screen screen{term};
  Window first, second;
  ASSERT_TRUE(OpenWindow(screen, first,
                         {.Left = 1,
                          .Top = 1,
                          .Right = 10,
                          .Bottom = 3,
                          .WindowAttr = 7,
                          .FrameAttr = 7,
                          .HeaderAttr = 7}));
  ASSERT_TRUE(OpenWindow(screen, second,
                         {.Left = 41,
                          .Top = 11,
                          .Right = 60,
                          .Bottom = 13,
                          .WindowAttr = 7,
                          .FrameAttr = 7,
                          .HeaderAttr = 7}));
  ASSERT_TRUE(ShowWindow(screen, first));
  ASSERT_TRUE(ShowWindow(screen, second));
  CloseTopWindow(screen);
  // Counted from first, which starts at the screen corner, this is screen row 2, column 3. Were
  // second still current, the text would land on row 12, column 43.
  WriteInWindow(screen, "here", 2, 3, 7);
  EXPECT_EQ(TextAt(screen.Model, 2, 3, 4), "here");
  CloseTopWindow(screen);
  CloseTopWindow(screen);  // an empty stack is left alone
  EXPECT_EQ(CurrentWindow(screen), nullptr);
  // With no window shown, the measures are those of the whole screen.
  EXPECT_EQ(WindowWidth(screen), kScreenColumns);
  EXPECT_EQ(WindowHeight(screen), kScreenRows);
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// Each frame is drawn from the screen beneath its windows: unwinding takes
// them off newest first down to a depth, giving back exactly what they
// covered; a new height leaves the model's rows below the screen blank.
TEST(WindowStack, UnwindingGivesBackTheScreenBeneathDownToADepth) {
  ScriptedTerminal terminal;
  Screen screen(terminal);
  WriteOnScreen(screen, std::string(kScreenColumns, '.'), kScreenRows, 1, 7);
  Window low, tall, box;
  ASSERT_TRUE(OpenWindow(screen, low, {.Left = 1, .Top = 2, .Right = 40, .Bottom = 10}));
  ASSERT_TRUE(ShowWindow(screen, low));
  WriteInWindow(screen, "low", 1, 1, 112);
  // Taken after the write into low, because unwinding to depth 1 has to come back to exactly this
  // picture.
  const ScreenModel withLow = screen.Model;
  // The window reaches the last row and covers some of its dots, so taking it off must restore
  // those too.
  ASSERT_TRUE(OpenWindow(screen, tall,
                         {.Left = 30, .Top = 5, .Right = 50, .Bottom = kScreenRows,
                          .Frame = FrameStyle::Single}));
  ASSERT_TRUE(ShowWindow(screen, tall));
  ASSERT_TRUE(OpenWindow(screen, box, {.Left = 20, .Top = 8, .Right = 60, .Bottom = 12,
                                       .Frame = FrameStyle::Double}));
  ASSERT_TRUE(ShowWindow(screen, box));
  WriteInWindow(screen, "box", 1, 1, 79);

  // The argument is the number of windows that stay: box and tall go, low is left.
  UnwindWindows(screen, 1);
  EXPECT_EQ(screen.Stack, (std::vector<Window*>{&low}));
  EXPECT_EQ(screen.Model.Cells, withLow.Cells);
  EXPECT_FALSE(tall.Shown);
  EXPECT_TRUE(tall.Open) << "a window taken off keeps its shape for the next frame";

  // The size changes while low is still on the stack. The last row held dots until now and must
  // read as default cells afterwards.
  TakeTerminalSize(screen, kShortScreenRows, kScreenColumns);
  EXPECT_EQ(screen.Model.Rows, kShortScreenRows);
  for (int column = 1; column <= kScreenColumns; ++column)
    ASSERT_EQ(screen.Model.At(kScreenRows, column), Cell{});
  // Without a depth the stack is emptied, here including a window that was shown at the old
  // height.
  UnwindWindows(screen);
  EXPECT_TRUE(screen.Stack.empty());
}

}  // namespace
}  // namespace bw
