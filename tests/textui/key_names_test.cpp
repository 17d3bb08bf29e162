/*
 * Checks how key presses become names and how the reading calls built on those names behave.
 * KeyNameOf is tested directly from scan code, character and shift bits, and again through the
 * KeyFor helper that the scripts rely on. The reading tests feed a ScriptedTerminal a list of
 * keys, wrap it in a Screen, and look at what was read, what was presented and what is left. WAIT
 * in a script separates keys typed ahead from keys that arrive later. Reading past the end of a
 * script throws ScriptExhausted, so a call that would wait forever ends its test instead of
 * hanging it.
 */
#include "textui/key_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/scripted_terminal.h"

namespace bw {
namespace {

constexpr std::uint8_t kCtrl = kShiftCtrl;
constexpr std::uint8_t kShift = kShiftLeftShift;

TEST(KeyNameOf, ScanCodeTableFirstThenTheTypedCharacter) {
  struct Case {
    std::uint8_t Scan, Char, Shift;
    // nullopt means the press has no name, which ReadKeyName treats as a key to skip.
    std::optional<std::string> Name;
  };
  // A named scan code wins over the character: scan 75 with '4' is LEFT, while scan 76 has no name
  // and falls through to its '5'. Without a named scan code, the character must be at least 32, so
  // 31 gives nothing and 32 gives a space. Shift bits matter only for some keys: Ctrl turns ESC
  // into CTRL-ESC but leaves BS as it is.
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
    EXPECT_EQ(KeyNameOf(KeyPress{c.Scan, c.Char, c.Shift}), c.Name)
        << "scan " << int(c.Scan) << " char " << int(c.Char) << " shift " << int(c.Shift);
  }
}

// A round trip through KeyFor. If a script name produced a press that KeyNameOf calls something
// else, the tests scripted by name would be feeding the wrong key.
TEST(KeyNameOf, ScriptKeysGiveTheirOwnNames) {
  for (const char* name :
       {"ESC",   "CTRL-ESC", "BS", "SHIFT-TAB", "ENTER",     "CTRL-ENTER", "F1",        "F2",
        "F3",    "F5",       "F8", "F10",       "HOME",      "UP",         "PGUP",      "LEFT",
        "RIGHT", "END",      "DN", "PGDN",      "CTRL-LEFT", "CTRL-RIGHT", "CTRL-PGDN", "CTRL-PGUP",
        "a",     "Z",        "5",  " ",         "+"})
    EXPECT_EQ(KeyNameOf(KeyFor(name)), std::optional<std::string>(name)) << name;
}

TEST(ReadKeyName, DropsKeysWithoutANameAndReadsTypedAheadKeys) {
  ScriptedTerminal term(Keys({"CTRL-A", "F4", "INS", "DEL", "KP5", "F12", "CTRL-ENTER", "a"}));
  Screen screen{term};
  // Six presses are skipped inside this one call before CTRL-ENTER is returned.
  EXPECT_EQ(ReadKeyName(screen), "CTRL-ENTER");
  // The shift state follows the key last read: Ctrl is on after CTRL-ENTER and the state is 0
  // after the plain "a".
  EXPECT_EQ(ShiftState(screen) & kShiftCtrl, kShiftCtrl);
  EXPECT_EQ(ReadKeyName(screen), "a");
  EXPECT_EQ(ShiftState(screen), 0);
  EXPECT_THROW(ReadKeyName(screen), ScriptExhausted);
}

// Reading a key is what brings the model to the terminal, and the Dirty flag decides whether it
// happens. The first read presents and clears the flag, the second finds it clear, and the write
// of "J" sets it again, giving two presents for three reads.
TEST(ReadKeyCode, PresentsTheModelOnlyWhenItChanged) {
  ScriptedTerminal term(Keys({"a", "b", "c"}));
  Screen screen{term};
  WriteOnScreen(screen, "hello", 1, 1, 7);
  ReadKeyCode(screen);
  EXPECT_EQ(term.Presents, 1);
  EXPECT_EQ(term.LastPresented.At(1, 1).Char, 'h');
  EXPECT_FALSE(screen.Dirty);
  ReadKeyCode(screen);
  EXPECT_EQ(term.Presents, 1) << "nothing changed, nothing presented";
  WriteOnScreen(screen, "J", 1, 1, 7);
  EXPECT_EQ(ReadKeyCode(screen), KeyFor("c"));
  EXPECT_EQ(term.Presents, 2);
  EXPECT_EQ(term.LastPresented.At(1, 1).Char, 'J');
}

TEST(FlushKeys, DiscardsOnlyTheKeysAlreadyTyped) {
  ScriptedTerminal term(Keys({"a", "ENTER", "WAIT", "b"}));
  Screen screen{term};
  EXPECT_TRUE(KeyWaiting(screen));
  FlushKeys(screen);
  // "b" is still in the script but lies behind WAIT, so it does not count as waiting and the flush
  // must not take it.
  EXPECT_FALSE(KeyWaiting(screen));
  EXPECT_EQ(ReadKeyName(screen), "b");
}

TEST(WaitYesNo, AnswersYesNoOrEscAndIgnoresTheRest) {
  struct Case {
    std::vector<KeyPress> Script;
    bool Answer;
    // Shows where reading stopped: in "y", "n" after the ignored keys, the y answers and the n
    // must stay unread.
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
    EXPECT_EQ(WaitYesNo(screen), cases[i].Answer) << "case " << i;
    EXPECT_EQ(term.KeysLeft(), cases[i].KeysLeft) << "case " << i;
  }
}

// None of these keys is an answer, so the call must run the script dry rather than settle for a
// default.
TEST(WaitYesNo, KeepsWaitingWithoutAnAnswer) {
  ScriptedTerminal term(Keys({"WAIT", "ENTER", "a", "F1"}));
  Screen screen{term};
  EXPECT_THROW(WaitYesNo(screen), ScriptExhausted);
}

// The range is one unbroken run of codes, 65 to 122, so the six signs between 'Z' and 'a' count as
// letters. '@' (64) and '{' (123) are its nearest neighbours outside. The name must also be
// exactly one character long, which rules out "", "ab" and "ENTER".
TEST(IsLetterKey, OneCharacterFromCapitalAToSmallZ) {
  for (const char* yes : {"A", "Z", "a", "z", "[", "\\", "]", "^", "_", "`", "m"})
    EXPECT_TRUE(IsLetterKey(yes)) << yes;
  for (const char* no : {"?", "@", "{", "1", " ", "ENTER", "", "ab", "\xC8"})
    EXPECT_FALSE(IsLetterKey(no)) << no;
}

// A misspelt name throws, so a typing error in a script cannot pass for a key that gets ignored.
TEST(ScriptKeys, UnknownNamesAreRefused) {
  EXPECT_THROW(KeyFor("LEFTT"), std::invalid_argument);
  EXPECT_THROW(KeyFor(""), std::invalid_argument);
  EXPECT_EQ(TypeKeys("Ab"), Keys({"A", "b"}));
}

}  // namespace
}  // namespace bw
