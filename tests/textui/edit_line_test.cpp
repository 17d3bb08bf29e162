#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/screen_text.h"
#include "support/scripted_terminal.h"
#include "textui/screen.h"

namespace bw {
namespace {

struct EditCase {
  const char* Name;
  std::string Initial;
  int MaxLength;
  bool FirstReplaces;
  std::vector<KeyPress> Script;
  std::string Result;
  bool Escaped;
  EditEnd End;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.Name; }

class EditLineCases : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditLineCases, KeysGiveTheText) {
  const EditCase& c = GetParam();
  ScriptedTerminal term(c.Script);
  Screen screen{term};
  std::string text = c.Initial;
  bool escaped = !c.Escaped;
  EXPECT_EQ(EditLine(screen, "Name: ", 3, 5, false, c.MaxLength, 7, 15, 112, c.FirstReplaces,
                     escaped, text),
            c.End);
  EXPECT_EQ(text, c.Result);
  EXPECT_EQ(escaped, c.Escaped);
  EXPECT_EQ(term.KeysLeft(), 0u) << "the editor ended before the last key";
}

const EditCase kEditCases[] = {
    {"TypedAfterTheText", "a", 3, false, Keys({"b", "c", "ENTER"}), "abc", false,
     EditEnd::Accepted},
    {"FirstTypedReplaces", "abc", 3, true, Keys({"x", "y", "ENTER"}), "xy", false,
     EditEnd::Accepted},
    {"MoveBeforeTypingKeepsTheText", "ab", 3, true, Keys({"LEFT", "x", "ENTER"}), "axb", false,
     EditEnd::Accepted},
    {"IgnoredKeysDoNotSpoilTheReplace", "ab", 3, true,
     Keys({"F3", "CTRL-A", "TAB", "UP", "PGDN", "x", "ENTER"}), "x", false, EditEnd::Accepted},
    {"FullFieldRefusesMore", "abc", 3, false, Keys({"d", "HOME", "e", "ENTER"}), "abc", false,
     EditEnd::Accepted},
    {"InsertAtTheCursor", "ac", 5, false, Keys({"LEFT", "b", "HOME", "_", "END", "d", "ENTER"}),
     "_abcd", false, EditEnd::Accepted},
    {"BackspaceBeforeTheCursor", "abc", 3, false, Keys({"LEFT", "BS", "ENTER"}), "ac", false,
     EditEnd::Accepted},
    {"BackspaceAtTheStartDoesNothing", "abc", 3, false, Keys({"HOME", "BS", "ENTER"}), "abc", false,
     EditEnd::Accepted},
    {"DeleteAtTheCursor", "abc", 3, false, Keys({"HOME", "DEL", "RIGHT", "DEL", "ENTER"}), "b",
     false, EditEnd::Accepted},
    {"DeleteAtTheEndDoesNothing", "abc", 3, false, Keys({"DEL", "ENTER"}), "abc", false,
     EditEnd::Accepted},
    {"CursorStopsAtBothEnds", "ab", 4, false,
     Keys({"LEFT", "LEFT", "LEFT", "x", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "y", "ENTER"}), "xaby",
     false, EditEnd::Accepted},
    {"DeleteTheLetterAndTypeAnother", "a", 3, false, Keys({"BS", "M", "o", "n", "ENTER"}), "Mon",
     false, EditEnd::Accepted},
    {"EnterTrimsBlanks", " a", 5, false, Keys({" ", " ", "ENTER"}), "a", false, EditEnd::Accepted},
    {"EnterOnBlanksGivesEmpty", "", 3, false, Keys({" ", "ENTER"}), "", false, EditEnd::Accepted},
    {"EscRestoresTheText", "abc", 5, false, Keys({"BS", "BS", "x", "ESC"}), "abc", true,
     EditEnd::Escaped},
    {"EscKeepsAnOverlongText", "abcdef", 3, false, Keys({"ESC"}), "abcdef", true, EditEnd::Escaped},
    {"OverlongTextIsCutForEditing", "abcdef", 3, false, Keys({"ENTER"}), "abc", false,
     EditEnd::Accepted},
    {"KeypadArrowsMoveWithNumLock", "ab", 3, false, Keys({"KP4", "x", "ENTER"}), "axb", false,
     EditEnd::Accepted},
    {"KeypadFiveTypesItsDigit", "", 3, false, Keys({"KP5-NUM", "KP5", "ENTER"}), "5", false,
     EditEnd::Accepted},
    {"ZeroLengthFieldTakesNothing", "", 0, false, Keys({"a", "ENTER"}), "", false,
     EditEnd::Accepted},
    {"HighCharactersAreTyped", "", 3, false, Keys({"\xE9", "ENTER"}), "\xE9", false,
     EditEnd::Accepted},
    // The keys that ask to quit leave as Esc does, told apart by the result.
    {"F10LeavesAsEscDoes", "abc", 5, false, Keys({"BS", "x", "F10"}), "abc", true, EditEnd::Quit},
    {"CtrlCLeavesAsEscDoes", "ab", 5, true, Keys({"x", "CTRL-C"}), "ab", true, EditEnd::Quit},
    {"CtrlQLeavesAsEscDoes", "", 5, false, Keys({"CTRL-Q"}), "", true, EditEnd::Quit},
    {"OtherCtrlLettersStillTypeNothing", "a", 5, false, Keys({"CTRL-A", "CTRL-X", "ENTER"}), "a",
     false, EditEnd::Accepted},
};

INSTANTIATE_TEST_SUITE_P(Keys, EditLineCases, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& param) {
                           return std::string(param.param.Name);
                         });

TEST(EditLine, DrawsPromptFieldAndCursorInsideTheWindow) {
  ScriptedTerminal term(Keys({"b", "ENTER"}));
  Screen screen{term};
  for (Cell& cell : screen.Model.Cells) cell = Cell{'.', 1};
  Window window;
  ASSERT_TRUE(OpenWindow(screen, window,
                         {.Left = 33,
                          .Top = 10,
                          .Right = 52,
                          .Bottom = 14,
                          .Frame = FrameStyle::Double,
                          .WindowAttr = 127,
                          .FrameAttr = 127,
                          .HeaderAttr = 127}));
  ASSERT_TRUE(ShowWindow(screen, window));
  std::string text = "a";
  text.push_back('\x01');
  bool escaped = true;
  EditLine(screen, "New advance: ", 2, 2, true, 3, 7, 15, 112, false, escaped, text);

  // What the player saw while the editor waited for the second key.
  const ScreenModel& seen = term.LastPresented;
  EXPECT_EQ(TextAt(seen, 12, 35, 13), "New advance: ");
  EXPECT_EQ(AttrAt(seen, 12, 35), 7);
  EXPECT_EQ(AttrAt(seen, 12, 47), 7);
  EXPECT_EQ(TextAt(seen, 12, 48, 4), std::string("a\x01"
                                                 "b ",
                                                 4));
  EXPECT_EQ(AttrAt(seen, 12, 48), 15);
  EXPECT_EQ(AttrAt(seen, 12, 49), 112) << "a control character shows in its own colour";
  EXPECT_EQ(AttrAt(seen, 12, 50), 15);
  EXPECT_EQ(AttrAt(seen, 12, 51), 15) << "the field is one column longer than the text may be";
  EXPECT_EQ(TextAt(seen, 12, 52, 1), std::string(1, static_cast<char>(186)))
      << "the frame is left alone";
  EXPECT_TRUE(seen.CursorVisible);
  EXPECT_EQ(seen.CursorRow, 12);
  EXPECT_EQ(seen.CursorColumn, 51);

  EXPECT_EQ(text, std::string("a\x01"
                              "b"));
  EXPECT_FALSE(escaped);
  EXPECT_FALSE(screen.Model.CursorVisible) << "the cursor is hidden again afterwards";
}

TEST(EditLine, AbsolutePositionIgnoresTheWindowAndFirstPresentShowsTheCursorAtTheEnd) {
  ScriptedTerminal term(Keys({"ESC"}));
  Screen screen{term};
  Window window;
  ASSERT_TRUE(OpenWindow(screen, window,
                         {.Left = 40,
                          .Top = 10,
                          .Right = 60,
                          .Bottom = 14,
                          .Frame = FrameStyle::Double,
                          .WindowAttr = 127,
                          .FrameAttr = 127,
                          .HeaderAttr = 127}));
  ASSERT_TRUE(ShowWindow(screen, window));
  std::string text = "xy";
  bool escaped = false;
  EditLine(screen, "> ", 2, 3, false, 3, 7, 15, 112, true, escaped, text);
  EXPECT_EQ(TextAt(term.LastPresented, 2, 3, 6), "> xy  ");
  EXPECT_EQ(term.LastPresented.CursorRow, 2);
  EXPECT_EQ(term.LastPresented.CursorColumn, 7);
  EXPECT_TRUE(escaped);
  EXPECT_EQ(text, "xy");
}

TEST(EditLine, AStopWhileWaitingLeavesTheTextAndHidesTheCursor) {
  ScriptedTerminal term(Keys({"a", "b"}));
  Screen screen{term};
  std::string text = "q";
  bool escaped = false;
  EXPECT_THROW(EditLine(screen, "", 1, 1, false, 5, 7, 15, 112, false, escaped, text),
               ScriptExhausted);
  EXPECT_EQ(text, "q");
  EXPECT_FALSE(screen.Model.CursorVisible);
}

}  // namespace
}  // namespace bw
