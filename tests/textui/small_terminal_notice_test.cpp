// The notice of a terminal too small for the screen, with its way out.
#include "textui/small_terminal_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_terminal.h"
#include "textui/event_loop.h"
#include "textui/message_box.h"
#include "textui/screen.h"

namespace bw {
namespace {

// The function takes lines before columns, but the text gives columns first: 20, 60 reads "60x20".
TEST(SmallTerminalNotice, TheNoticeNamesTheSizeNeededAndTheWayOut) {
  EXPECT_EQ(
      SmallTerminalNoticeLines(20, 60, 24, false),
      (std::vector<std::string>{"Please enlarge the terminal to 80x24 (now 60x20)", "F10: quit"}));
  // The layout in use has 25 rows, yet 24 are enough: the size needed.
  EXPECT_EQ(SmallTerminalNoticeLines(23, 80, 25, true),
            (std::vector<std::string>{"Please enlarge the terminal to 80x24 (now 80x23)",
                                      "F10: quit", "Exit?  Y/N"}));
  // The note follows the question only while it is asked.
  EXPECT_EQ(
      SmallTerminalNoticeLines(20, 60, 24, false, "No save file"),
      (std::vector<std::string>{"Please enlarge the terminal to 80x24 (now 60x20)", "F10: quit"}));
  // The order of the lines is fixed: size, way out, question, note. The note is passed in the case
  // before too, but without the question it is left out.
  EXPECT_EQ(SmallTerminalNoticeLines(20, 60, 24, true, "No save file"),
            (std::vector<std::string>{"Please enlarge the terminal to 80x24 (now 60x20)",
                                      "F10: quit", "Exit?  Y/N", "No save file"}));
}

// A narrow or short terminal: the notice wrapped to its width, in fewer words
// when its lines are too few, never cut; the size always whole.
TEST(SmallTerminalNotice, ANarrowTerminalGetsItInAsManyLinesAsItHas) {
  using Lines = std::vector<std::string>;
  // At 48 columns the size line fits exactly; at 47 it breaks before its last word. With 20
  // columns the full wording takes four lines, so a terminal of three gets "Enlarge to 80x24"
  // instead, and one of two "80x24 needed". Where two lines have to hold the question, it replaces
  // the F10 hint. The last case returns three lines for a terminal of one: the width is the firm
  // limit, not the number of lines.
  const struct {
    int TerminalLines;
    int TerminalColumns;
    bool Asking;
    Lines Shown;
  } cases[] = {
      {20, 48, false, {"Please enlarge the terminal to 80x24 (now 48x20)", "F10: quit"}},
      {20, 47, false, {"Please enlarge the terminal to 80x24 (now", "47x20)", "F10: quit"}},
      {10, 40, false, {"Please enlarge the terminal to 80x24", "(now 40x10)", "F10: quit"}},
      {10, 40, true,
       {"Please enlarge the terminal to 80x24", "(now 40x10)", "F10: quit", "Exit?  Y/N",
        "No save file: the history is not kept"}},
      {10, 30, true,
       {"Please enlarge the terminal to", "80x24 (now 30x10)", "F10: quit", "Exit?  Y/N",
        "No save file: the history is", "not kept"}},
      {10, 20, false, {"Please enlarge the", "terminal to 80x24", "(now 20x10)", "F10: quit"}},
      {3, 20, false, {"Enlarge to 80x24", "(now 20x3)", "F10: quit"}},
      {2, 20, false, {"80x24 needed", "F10: quit"}},
      {2, 8, false, {"80x24", "F10"}},
      {2, 10, true, {"80x24", "Exit?  Y/N"}},
      {1, 3, false, {"80x", "24", "F10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.TerminalColumns) + "x" + std::to_string(c.TerminalLines));
    // The note is given to the ten-line cases that ask, and the others get an empty one, which
    // adds no line.
    const Lines shown = SmallTerminalNoticeLines(c.TerminalLines, c.TerminalColumns, 25, c.Asking,
                                                 c.Asking && c.TerminalLines == 10
                                                     ? "No save file: the history is not kept"
                                                     : "");
    EXPECT_EQ(shown, c.Shown);
    for (const std::string& line : shown)
      EXPECT_LE(line.size(), static_cast<std::size_t>(c.TerminalColumns)) << line;
  }
}

KeyPress Press(std::uint8_t scanCode, std::uint8_t ch = 0, std::uint8_t shift = 0) {
  return KeyPress{scanCode, ch, shift};
}

TEST(SmallTerminalNotice, UnderTheNoticeOnlyTheQuitKeysAskAndOnlyYQuits) {
  // Ctrl+Q comes with scan code 0, so it has to be known by its character, 17. F10 goes by its
  // scan code, with or without shift, but not when the press also carries a character, as f10Typed
  // does.
  const KeyPress f10 = Press(scan::F10), enter = Press(scan::Enter, 13), y = Press(21, 'y'),
                 bigY = Press(21, 'Y', kShiftLeftShift), n = Press(49, 'n'),
                 esc = Press(scan::Esc, 27), ctrlC = Press(46, 3, kShiftCtrl),
                 ctrlQ = Press(0, 17, kShiftCtrl), ctrlA = Press(30, 1, kShiftCtrl),
                 shiftF10 = Press(scan::F10, 0, kShiftLeftShift), f10Typed = Press(scan::F10, 'x');
  EXPECT_TRUE(IsQuitKey(f10));
  EXPECT_TRUE(IsQuitKey(shiftF10));
  EXPECT_TRUE(IsQuitKey(ctrlC));
  EXPECT_TRUE(IsQuitKey(ctrlQ));
  EXPECT_FALSE(IsQuitKey(ctrlA));
  EXPECT_FALSE(IsQuitKey(enter));
  EXPECT_FALSE(IsQuitKey(y));
  EXPECT_FALSE(IsQuitKey(f10Typed));

  // Effects holds one entry for each key, in the same order.
  struct Case {
    const char* What;
    std::vector<KeyPress> Keys;
    std::vector<NoticeKey> Effects;
  };
  using enum NoticeKey;
  // A key's effect depends on whether the question is open. F10 opens it, but a second F10
  // meanwhile is dropped; y quits while it is open and does nothing once n or Esc has closed it.
  const Case cases[] = {
      {"a y alone does nothing", {y, enter}, {Drop, Drop}},
      {"F10 then Y", {f10, bigY}, {Ask, Quit}},
      {"Ctrl+C then y", {ctrlC, y}, {Ask, Quit}},
      {"Ctrl+Q, other keys, then y", {ctrlQ, enter, f10, y}, {Ask, Drop, Drop, Quit}},
      {"n takes it back", {f10, n, y}, {Ask, TakeBack, Drop}},
      {"Esc takes it back, F10 asks again", {f10, esc, f10, y}, {Ask, TakeBack, Ask, Quit}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The caller keeps this state and NoticeKeyPressed updates it, so it starts afresh for each
    // case and lives on from key to key.
    bool asking = false;
    std::vector<NoticeKey> effects;
    for (const KeyPress& key : c.Keys) effects.push_back(NoticeKeyPressed(asking, key));
    EXPECT_EQ(effects, c.Effects);
  }
}

// A scripted terminal of `lines` by `columns`, made before the screen on it
// reads its size.
struct SizedTerminal : ScriptedTerminal {
  // Height and Width belong to the base class, so they are assigned in the body and not in an
  // initialiser list.
  SizedTerminal(int lines, int columns) {
    Height = lines;
    Width = columns;
  }
};

// A window that only records the keys it is given.
class KeyLog : public Handler {
public:
  // Holds a reference to the caller's vector, so a test can read the keys while the loop keeps the
  // window. The vector must be there for as long as keys are delivered.
  explicit KeyLog(std::vector<Key>& keys) : Keys(keys) {}
  Reply OnKey(EventLoop&, const Key& key) override {
    Keys.push_back(key);
    return Reply::Handled;
  }
  void Draw(Screen&) override {}

private:
  std::vector<Key>& Keys;
};

// A screen on a terminal of 60x20 lines with a loop that logs its keys.
struct SmallScreen {
  // The body runs after all members are constructed, so keys can be handed to the window although
  // it is declared last.
  SmallScreen() {
    screen.Notice.QuitNote = "No save file";
    loop.Open<KeyLog>(keys);
  }
  // Screen is built on the terminal and the loop on the screen, so these three must keep this
  // order.
  SizedTerminal terminal{20, 60};
  Screen screen{terminal};
  EventLoop loop{screen};
  std::vector<Key> keys;
};

TEST(SmallTerminalNotice, OnlyTheWayOutReachesTheScreenAndYEndsTheLoop) {
  SmallScreen small;
  // Enter and a are dropped, F10 asks, x is dropped, n takes the question back and Ctrl+Q asks
  // again. The script ends there with the question open, which is why the last notice has four
  // lines.
  small.terminal.Feed(Keys({"ENTER", "a", "F10", "x", "n", "CTRL-Q"}));
  EXPECT_THROW(small.loop.Run(), ScriptExhausted);
  EXPECT_TRUE(small.keys.empty()) << "a key under the notice reached the window";
  EXPECT_EQ(small.terminal.Presents, 0) << "the model was presented to a terminal too small for it";
  EXPECT_TRUE(small.terminal.NoticeShows);
  EXPECT_EQ(small.terminal.LastNotice,
            (std::vector<std::string>{"Please enlarge the terminal to 80x24 (now 60x20)",
                                      "F10: quit", "Exit?  Y/N", "No save file"}));
  // The open question outlives the first Run, so a single y is enough to end the second.
  small.terminal.Feed(Keys({"y"}));
  EXPECT_EQ(small.loop.Run(), LoopEnd::Quit);
}

TEST(SmallTerminalNotice, KeysTypedAheadOfAQuestionAnswerTheNoticeToo) {
  // Dropping the keys typed before a question: under the notice, they are
  // the notice's.
  SmallScreen small;
  // Without a WAIT these all count as typed ahead. The question window would drop them, but the
  // notice takes them first, so F10 asks and Y quits.
  small.terminal.Feed(Keys({"ENTER", "F10", "Y"}));
  small.loop.Open<YesNoQuestion>("Exit?  Y/N", QuestionOptions{}, [](EventLoop&, bool) {});
  EXPECT_EQ(small.loop.Run(), LoopEnd::Quit);
  SmallScreen waiting;
  // The same with a wait in between: F10 is typed ahead and still opens the notice's question, and
  // the later Enter does not close it.
  waiting.terminal.Feed(Keys({"ENTER", "F10", "WAIT", "ENTER"}));
  waiting.loop.Open<YesNoQuestion>("Exit?  Y/N", QuestionOptions{}, [](EventLoop&, bool) {});
  EXPECT_THROW(waiting.loop.Run(), ScriptExhausted);
  EXPECT_TRUE(waiting.screen.Notice.Asking);
  // The logging window lies under the question and must not get these keys either.
  EXPECT_TRUE(waiting.keys.empty());
}

TEST(SmallTerminalNotice, ARoomyTerminalAgainShowsTheScreenAndTakesKeys) {
  SmallScreen small;
  // Writes go to the model even while it cannot be shown, and nothing is lost: the 'd' is checked
  // in the first picture after the terminal has grown.
  WriteOnScreen(small.screen, "drawn while too small", 3, 1, 7);
  small.terminal.Feed(Keys({"F10"}));
  // F10 has opened the question by now. The new size removes the notice together with it, so the
  // Enter that follows goes to the window as an ordinary key.
  small.terminal.Feed({Resized(25, 80)});
  small.terminal.Feed(Keys({"ENTER"}));
  EXPECT_THROW(small.loop.Run(), ScriptExhausted);
  ASSERT_EQ(small.keys.size(), 1u);
  EXPECT_EQ(small.keys.front().Code, KeyCode::Enter);
  EXPECT_EQ(small.terminal.Presents, 1);
  EXPECT_FALSE(small.terminal.NoticeShows);
  EXPECT_EQ(small.terminal.LastPresented.At(3, 1).Char, 'd');
  // The question went with the notice: shrunk again, it is not asked.
  small.terminal.Feed({Resized(20, 60)});
  EXPECT_THROW(small.loop.Run(), ScriptExhausted);
  // Two lines are the size and the F10 hint; an open question would add its own line and the note.
  EXPECT_EQ(small.terminal.LastNotice.size(), 2u);
}

TEST(EventLoop, AWakeUpIsToldAndNoKey) {
  ScriptedTerminal terminal;
  Screen screen(terminal);
  EventLoop loop(screen);
  std::vector<Key> keys;
  loop.Open<KeyLog>(keys);
  int woken = 0;
  loop.OnWake = [&woken] { ++woken; };
  // A wake-up arrives through the same queue as the keys. The loop has to sort it out and call
  // OnWake, so that the window's log holds just the a.
  terminal.Feed({KeyPress{.Scan = scan::Wake}});
  terminal.Feed(Keys({"a"}));
  EXPECT_THROW(loop.Run(), ScriptExhausted);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys.front().Char, 'a');
  EXPECT_EQ(woken, 1);
}

}  // namespace
}  // namespace bw
