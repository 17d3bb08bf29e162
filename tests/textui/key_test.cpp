/*
 * Checks the way from a raw press (scan code, character, shift bits) to a printable name through
 * KeyNameOf and to a decoded Key through KeyOf, and that the two agree. The later tests go one
 * level up: a Screen on a ScriptedTerminal counts the pictures presented, and YesNoQuestion
 * windows are run on scripted keys. In a script, WAIT parts the keys typed ahead from those typed
 * once the window waits. A script that ends while a window still wants a key throws
 * ScriptExhausted, which is how a test sees a window that stays open.
 */
#include "textui/key.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/run_window.h"
#include "support/scripted_terminal.h"
#include "terminal/key_name.h"
#include "textui/message_box.h"

namespace bw {
namespace {

// These have to be constants: kCtrl | kShift in the table below is an int, and a braced
// initialiser takes it for a std::uint8_t only because its value is known at compile time and
// fits.
constexpr std::uint8_t kCtrl = kShiftCtrl;
constexpr std::uint8_t kShift = kShiftLeftShift;

TEST(KeyNameOf, ScanCodeTableFirstThenTheTypedCharacter) {
  struct Case {
    std::uint8_t Scan, Char, Shift;
    std::optional<std::string> Name;
  };
  // The scan code is looked up before the character, so {75, '4'} is LEFT and not "4". Where the
  // scan code has no name the character decides, from 32 upwards: {0, 31} gives nothing, {0, 32}
  // gives a space. Scan 15 is SHIFT-TAB with or without the shift bit.
  const Case cases[] = {
      {1, 27, 0, "ESC"},
      {1, 27, kCtrl, "CTRL-ESC"},
      {1, 0, kCtrl | kShift, "CTRL-ESC"},
      {28, 13, 0, "ENTER"},
      {28, 10, kCtrl, "CTRL-ENTER"},
      {28, 13, kShift, "ENTER"},
      {14, 8, 0, "BS"},
      {14, 127, kCtrl, "BS"},
      {15, 9, 0, "SHIFT-TAB"},
      {15, 0, kShift, "SHIFT-TAB"},
      {59, 0, 0, "F1"},
      {60, 0, 0, "F2"},
      {63, 0, 0, "F5"},
      {66, 0, 0, "F8"},
      {68, 0, 0, "F10"},
      {71, 0, 0, "HOME"},
      {72, 0, 0, "UP"},
      {73, 0, 0, "PGUP"},
      {75, 0, 0, "LEFT"},
      {77, 0, 0, "RIGHT"},
      {79, 0, 0, "END"},
      {80, 0, 0, "DN"},
      {81, 0, 0, "PGDN"},
      {115, 0, kCtrl, "CTRL-LEFT"},
      {116, 0, kCtrl, "CTRL-RIGHT"},
      {118, 0, kCtrl, "CTRL-PGDN"},
      {132, 0, kCtrl, "CTRL-PGUP"},
      // The keypad with Num Lock on still navigates; keypad 5 types its digit.
      {75, '4', 0, "LEFT"},
      {72, '8', 0, "UP"},
      {76, '5', 0, "5"},
      // Keys that type nothing and have no name are dropped.
      {76, 0, 0, std::nullopt},
      {61, 0, 0, "F3"},
      {62, 0, 0, std::nullopt},
      {64, 0, 0, std::nullopt},
      {65, 0, 0, std::nullopt},
      {67, 0, 0, std::nullopt},
      {133, 0, 0, std::nullopt},
      {134, 0, 0, std::nullopt},
      {82, 0, 0, std::nullopt},
      {83, 0, 0, std::nullopt},
      {30, 1, kCtrl, std::nullopt},
      {119, 0, kCtrl, std::nullopt},
      {117, 0, kCtrl, std::nullopt},
      {141, 0, kCtrl, std::nullopt},
      {0, 31, 0, std::nullopt},
      // Typed characters keep their case; space, plus and minus are names too.
      {30, 'a', 0, "a"},
      {30, 'A', kShift, "A"},
      {57, ' ', 0, " "},
      {78, '+', 0, "+"},
      {74, '-', 0, "-"},
      {0, 200, 0, "\xC8"},
      {53, '/', 0, "/"},
      {0, 32, 0, " "},
  };
  for (const Case& c : cases) {
    // The int casts make a failure print numbers; a std::uint8_t would be streamed as a character.
    EXPECT_EQ(KeyNameOf(KeyPress{c.Scan, c.Char, c.Shift}), c.Name)
        << "scan " << int(c.Scan) << " char " << int(c.Char) << " shift " << int(c.Shift);
  }
}

// A round trip: KeyFor turns the name into a press and KeyNameOf must turn it back. Scripts in the
// tests rely on this to mean the key they spell.
TEST(KeyNameOf, ScriptKeysGiveTheirOwnNames) {
  for (const char* name :
       {"ESC",   "CTRL-ESC", "BS", "SHIFT-TAB", "ENTER",     "CTRL-ENTER", "F1",        "F2",
        "F3",    "F5",       "F8", "F10",       "HOME",      "UP",         "PGUP",      "LEFT",
        "RIGHT", "END",      "DN", "PGDN",      "CTRL-LEFT", "CTRL-RIGHT", "CTRL-PGDN", "CTRL-PGUP",
        "a",     "Z",        "5",  " ",         "+"})
    EXPECT_EQ(KeyNameOf(KeyFor(name)), std::optional<std::string>(name)) << name;
}

TEST(KeyOf, NavigationByScanCodeCtrlFromTheScanOrForEscAndEnterCharactersOtherwise) {
  struct Case {
    KeyPress Press;
    Key Expected;
  };
  // The last two values are the row and column of the click, which KeyOf has to carry over into
  // the Key.
  KeyPress click{scan::MouseClick, 0, 0, 7, 12};
  Key clicked = Plain(KeyCode::Click);
  clicked.Row = 7;
  clicked.Column = 12;
  // Unlike KeyNameOf, KeyOf keeps control characters: {46, 3, kCtrl} becomes Typed(3). A press
  // that means nothing, and a size report, both give the empty Key{}.
  const Case cases[] = {
      {{75, 0, 0}, Plain(KeyCode::Left)},
      {{75, '4', 0}, Plain(KeyCode::Left)},  // the keypad with Num Lock on
      {{75, 0, kShift}, Plain(KeyCode::Left)},
      {{115, 0, kCtrl}, WithCtrl(KeyCode::Left)},
      {{116, 0, kCtrl}, WithCtrl(KeyCode::Right)},
      {{28, 13, 0}, Plain(KeyCode::Enter)},
      {{28, 10, kCtrl}, WithCtrl(KeyCode::Enter)},
      {{1, 27, kCtrl}, WithCtrl(KeyCode::Esc)},
      {{68, 0, 0}, Plain(KeyCode::F10)},
      {{30, 'a', 0}, Typed('a')},
      {{57, ' ', 0}, Typed(' ')},
      {{76, '5', 0}, Typed('5')},
      {{46, 3, kCtrl}, Typed(3)},
      {{0, 200, 0}, Typed(200)},
      {{76, 0, 0}, Key{}},
      {click, clicked},
      {SizeReport(24, 80), Key{}},
  };
  for (const Case& c : cases) {
    const Key key = KeyOf(c.Press);
    EXPECT_TRUE(SameKey(key, c.Expected))
        << "scan " << int(c.Press.Scan) << " char " << int(c.Press.Char);
    // Row and Column are compared on their own, so the check of the click's position does not hang
    // on what SameKey looks at.
    EXPECT_EQ(key.Row, c.Expected.Row);
    EXPECT_EQ(key.Column, c.Expected.Column);
  }
}

// HasKeyName sees the decoded Key while KeyNameOf sees the raw press, so a change to one table
// without the other shows up here.
TEST(HasKeyName, ExactlyTheKeysThatHaveANameForEveryPress) {
  // The counter is an int so that the inclusive bound cannot wrap it round. The characters include
  // 31 and 32, the two sides of the limit between dropped and typed.
  for (int scanCode = 0; scanCode <= scan::WheelDown; ++scanCode)
    for (const int ch : {0, 1, 3, 9, 13, 17, 27, 31, 32, int{'a'}, int{'5'}, 127, 200})
      for (const std::uint8_t shift : {std::uint8_t{0}, kCtrl, kShift}) {
        const KeyPress press{static_cast<std::uint8_t>(scanCode), static_cast<std::uint8_t>(ch),
                             shift};
        if (IsSizeReport(press)) continue;  // a report, no key
        EXPECT_EQ(HasKeyName(KeyOf(press)), KeyNameOf(press).has_value())
            << "scan " << scanCode << " char " << ch << " shift " << int(shift);
      }
}

TEST(PresentScreen, PresentsTheModelOnlyWhenItDiffersFromWhatIsShown) {
  ScriptedTerminal term;
  Screen screen{term};
  WriteOnScreen(screen, "hello", 1, 1, 7);
  PresentScreen(screen);
  EXPECT_EQ(term.Presents, 1);
  EXPECT_EQ(term.LastPresented.At(1, 1).Char, 'h');
  // Writing the same text again leaves the model equal to what is shown. The comparison is by
  // content, so the mere fact of a write does not cause a second present.
  WriteOnScreen(screen, "hello", 1, 1, 7);
  PresentScreen(screen);
  EXPECT_EQ(term.Presents, 1) << "the same picture drawn again is not presented again";
  WriteOnScreen(screen, "J", 1, 1, 7);
  PresentScreen(screen);
  EXPECT_EQ(term.Presents, 2);
  EXPECT_EQ(term.LastPresented.At(1, 1).Char, 'J');
  // No cell changes here, so the third present can come from the cursor flag alone.
  screen.Model.CursorVisible = !screen.Model.CursorVisible;
  PresentScreen(screen);
  EXPECT_EQ(term.Presents, 3) << "the cursor is part of the picture";
}

TEST(YesNoQuestion, AnswersYesNoOrEscIgnoresTheRestAndDropsKeysTypedAhead) {
  struct Case {
    std::vector<KeyPress> Script;
    bool Answer;
    // Keys still unread when the window closes. In the case ending in "y", "n" the y answers and
    // the n stays, which gives 1.
    std::size_t KeysLeft;
  };
  const Case cases[] = {
      {Keys({"WAIT", "y"}), true, 0},
      {Keys({"WAIT", "Y"}), true, 0},
      {Keys({"WAIT", "n"}), false, 0},
      {Keys({"WAIT", "N"}), false, 0},
      {Keys({"WAIT", "ESC"}), false, 0},
      {Keys({"WAIT", "CTRL-ESC"}), false, 0},
      {Keys({"WAIT", "ENTER", "x", "F10", " ", "1", "CTRL-ENTER", "y", "n"}), true, 1},
      {Keys({"WAIT", "ENTER", "N", "y"}), false, 1},
      // Keys typed before the question never answer it.
      {Keys({"y", "y", "WAIT", "n"}), false, 0},
      {Keys({"n", "ESC", "WAIT", "Y"}), true, 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ScriptedTerminal term(cases[i].Script);
    Screen screen{term};
    // Starts as the opposite of what is expected, so a callback that never runs fails the case.
    bool answer = !cases[i].Answer;
    test::RunWindow<YesNoQuestion>(screen, "Exit?  Y/N", QuestionOptions{},
                                   [&answer](EventLoop&, bool yes) { answer = yes; });
    EXPECT_EQ(answer, cases[i].Answer) << "case " << i;
    EXPECT_EQ(term.KeysLeft(), cases[i].KeysLeft) << "case " << i;
  }
}

TEST(YesNoQuestion, KeepsWaitingWithoutAnAnswer) {
  // None of these keys is an answer, so the question reads past the end of the script and the
  // exception proves it was still open.
  ScriptedTerminal term(Keys({"WAIT", "ENTER", "a", "F1"}));
  Screen screen{term};
  EXPECT_THROW(test::RunWindow<YesNoQuestion>(screen, "Exit?  Y/N", QuestionOptions{},
                                              [](EventLoop&, bool) {}),
               ScriptExhausted);
}

// With default options F10 is passed over, as the table above shows. With QuitKeysAnswerNo it
// closes the question with a no and the wish to quit is reported as well, in QuitAsked.
TEST(YesNoQuestion, QuitKeysAnswerNoAndAskWhereTheQuestionSaysSo) {
  for (const char* quit : {"F10", "CTRL-C", "CTRL-Q"}) {
    ScriptedTerminal term(Keys({"WAIT", quit}));
    Screen screen{term};
    bool answered = false;
    // Starts as true, so the no has to come from the callback.
    bool answer = true;
    const test::WindowRun run = test::RunWindow<YesNoQuestion>(
        screen, "Discard?  Y/N", QuestionOptions{.QuitKeysAnswerNo = true},
        [&](EventLoop&, bool yes) {
          answered = true;
          answer = yes;
        });
    EXPECT_TRUE(answered && !answer) << quit;
    EXPECT_TRUE(run.QuitAsked) << quit;
  }
}

// The test is one range from 'A' to 'z', so the six ASCII characters between 'Z' and 'a' count
// too. '@' and '{' are the neighbours just outside it.
TEST(IsLetter, OneCharacterFromCapitalAToSmallZ) {
  for (const char yes : {'A', 'Z', 'a', 'z', '[', '\\', ']', '^', '_', '`', 'm'})
    EXPECT_TRUE(IsLetter(Typed(static_cast<std::uint8_t>(yes)))) << yes;
  for (const int no : {int{'?'}, int{'@'}, int{'{'}, int{'1'}, int{' '}, 200})
    EXPECT_FALSE(IsLetter(Typed(static_cast<std::uint8_t>(no)))) << no;
  EXPECT_FALSE(IsLetter(Plain(KeyCode::Enter)));
}

// A misspelt name throws at once instead of feeding some other key to a test. TypeKeys makes one
// press per character and keeps its case.
TEST(ScriptKeys, UnknownNamesAreRefused) {
  EXPECT_THROW(KeyFor("LEFTT"), std::invalid_argument);
  EXPECT_THROW(KeyFor(""), std::invalid_argument);
  EXPECT_EQ(TypeKeys("Ab"), Keys({"A", "b"}));
}

}  // namespace
}  // namespace bw
