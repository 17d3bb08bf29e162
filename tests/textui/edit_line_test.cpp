/*
 * Drives the one-line text editor with scripted keys and checks the text it returns, how it ended
 * and what it drew. EditLine opens a window that holds only the editor, runs it until a key closes
 * it, and copies the outcome from an Edited record to the caller. A table of key scripts covers
 * the editing rules, and separate tests look at the last screen presented before the closing key.
 * Scripts must end with a key that closes the editor, or the terminal throws once they run out.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/run_window.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"
#include "textui/edit_line.h"

namespace bw {
namespace {

// What an editor was told and how it ended.
struct Edited {
  // Stays at Editing until a key closes the editor.
  EditEnd End = EditEnd::Editing;
  std::string Accepted;           // the text Enter took
  int Full = 0;                   // characters a full field did not take
  std::vector<std::string> Told;  // the text at the start and after each change
};

// The editor alone in a window, as the program's windows hold it.
class EditorWindow : public Handler {
public:
  // Records the starting text before any key, so Told has one entry more than there were changes.
  EditorWindow(const EditLineOptions& options, std::string_view text, Edited& out)
      : Editor(options, text), Out(out) {
    Out.Told.push_back(Editor.Text());
  }
  // A key may be refused, change the text or end the editing, and each outcome is noted by itself.
  // Handled keeps the window open for the next key, Close ends the run. The text is taken over
  // only on Accepted, so after Esc or a quitting key Accepted stays empty.
  Reply OnKey(EventLoop&, const Key& key) override {
    const EditResult result = Editor.OnKey(key);
    if (result.Full) ++Out.Full;
    if (result.Changed) Out.Told.push_back(Editor.Text());
    if (result.End == EditEnd::Editing) return Reply::Handled;
    Out.End = result.End;
    if (result.End == EditEnd::Accepted) Out.Accepted = Editor.Text();
    return Reply::Close;
  }
  void Draw(Screen& screen) override { Editor.Draw(screen); }

private:
  LineEditor Editor;
  // Refers to the caller's record, which must outlive the window: the results are read after the
  // window has closed.
  Edited& Out;
};

// Edits `text` as the program's windows do: it takes the accepted text;
// `escaped` says whether it was left with the text as it was.
EditEnd EditLine(Screen& screen, const EditLineOptions& options, bool& escaped, std::string& text,
                 Edited* told = nullptr) {
  // Results go to a local record first, so told may be null. If the run throws, nothing below is
  // reached and the caller's text, escaped and told keep their values.
  Edited edited;
  test::RunWindow<EditorWindow>(screen, options, text, edited);
  if (told != nullptr) *told = edited;
  // A quitting key counts as escaped too; only the returned end tells the two apart.
  escaped = edited.End != EditEnd::Accepted;
  if (!escaped) text = edited.Accepted;
  return edited.End;
}

// One run of the editor: the field's settings, the keys, and the text and ending expected. A case
// with Quit set needs Escaped set as well, because EditLine reports both for a quitting key.
struct EditCase {
  const char* Name;
  std::string Initial;
  int MaxLength;
  bool FirstReplaces;
  bool CtrlUClears;
  std::vector<KeyPress> Script;
  std::string Result;
  bool Escaped;
  bool Quit = false;  // left by a key that asks to quit
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of a dump of its bytes.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.Name; }

class EditLineCases : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditLineCases, KeysGiveTheText) {
  const EditCase& c = GetParam();
  ScriptedTerminal term(c.Script);
  Screen screen{term};
  std::string text = c.Initial;
  // Starts as the opposite of what is expected, so the check fails if EditLine does not set it.
  bool escaped = !c.Escaped;
  const EditEnd end = EditLine(screen,
           {.Prompt = "Name: ",
            .Row = 3,
            .Column = 5,
            .MaxLength = c.MaxLength,
            .FirstReplaces = c.FirstReplaces,
            .CtrlUClears = c.CtrlUClears},
           escaped, text);
  // Quit is tested first, since the quitting cases have Escaped set too.
  EXPECT_EQ(end, c.Quit ? EditEnd::Quit : c.Escaped ? EditEnd::Escaped : EditEnd::Accepted);
  EXPECT_EQ(text, c.Result);
  EXPECT_EQ(escaped, c.Escaped);
  // Keys left over would mean that an earlier key closed the editor, which the text alone might
  // not show.
  EXPECT_EQ(term.KeysLeft(), 0u) << "the editor ended before the last key";
}

// Values stand in the order of the EditCase fields: text, longest length, FirstReplaces,
// CtrlUClears, keys, result, escaped. In CursorStopsAtBothEnds three LEFTs on "ab" stop at the
// start, x gives "xab" with the cursor after the x, two of the four RIGHTs reach the end and the
// others do nothing, so y gives "xaby".
const EditCase kEditCases[] = {
    {"TypedAfterTheText", "a", 3, false, false, Keys({"b", "c", "ENTER"}), "abc", false},
    {"FirstTypedReplaces", "abc", 3, true, false, Keys({"x", "y", "ENTER"}), "xy", false},
    {"MoveBeforeTypingKeepsTheText", "ab", 3, true, false, Keys({"LEFT", "x", "ENTER"}), "axb",
     false},
    {"IgnoredKeysDoNotSpoilTheReplace", "ab", 3, true, false,
     Keys({"F3", "CTRL-A", "TAB", "UP", "PGDN", "x", "ENTER"}), "x", false},
    {"FullFieldRefusesMore", "abc", 3, false, false, Keys({"d", "HOME", "e", "ENTER"}), "abc",
     false},
    {"InsertAtTheCursor", "ac", 5, false, false,
     Keys({"LEFT", "b", "HOME", "_", "END", "d", "ENTER"}), "_abcd", false},
    {"BackspaceBeforeTheCursor", "abc", 3, false, false, Keys({"LEFT", "BS", "ENTER"}), "ac",
     false},
    {"BackspaceAtTheStartDoesNothing", "abc", 3, false, false, Keys({"HOME", "BS", "ENTER"}), "abc",
     false},
    {"DeleteAtTheCursor", "abc", 3, false, false, Keys({"HOME", "DEL", "RIGHT", "DEL", "ENTER"}),
     "b", false},
    {"DeleteAtTheEndDoesNothing", "abc", 3, false, false, Keys({"DEL", "ENTER"}), "abc", false},
    {"CursorStopsAtBothEnds", "ab", 4, false, false,
     Keys({"LEFT", "LEFT", "LEFT", "x", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "y", "ENTER"}), "xaby",
     false},
    {"DeleteTheLetterAndTypeAnother", "a", 3, false, false, Keys({"BS", "M", "o", "n", "ENTER"}),
     "Mon", false},
    {"EnterTrimsBlanks", " a", 5, false, false, Keys({" ", " ", "ENTER"}), "a", false},
    {"EnterOnBlanksGivesEmpty", "", 3, false, false, Keys({" ", "ENTER"}), "", false},
    {"EscRestoresTheText", "abc", 5, false, false, Keys({"BS", "BS", "x", "ESC"}), "abc", true},
    {"EscKeepsAnOverlongText", "abcdef", 3, false, false, Keys({"ESC"}), "abcdef", true},
    {"OverlongTextIsCutForEditing", "abcdef", 3, false, false, Keys({"ENTER"}), "abc", false},
    {"KeypadArrowsMoveWithNumLock", "ab", 3, false, false, Keys({"KP4", "x", "ENTER"}), "axb",
     false},
    {"KeypadFiveTypesItsDigit", "", 3, false, false, Keys({"KP5-NUM", "KP5", "ENTER"}), "5", false},
    {"ZeroLengthFieldTakesNothing", "", 0, false, false, Keys({"a", "ENTER"}), "", false},
    // Each key that edits or moves first keeps a replaced text for editing.
    {"HomeBeforeTypingKeepsTheText", "ab", 3, true, false, Keys({"HOME", "x", "ENTER"}), "xab",
     false},
    {"EndBeforeTypingKeepsTheText", "ab", 3, true, false, Keys({"END", "x", "ENTER"}), "abx",
     false},
    {"BackspaceBeforeTypingKeepsTheRest", "abc", 4, true, false, Keys({"BS", "x", "ENTER"}), "abx",
     false},
    {"DeleteBeforeTypingKeepsTheRest", "abc", 4, true, false, Keys({"HOME", "DEL", "x", "ENTER"}),
     "xbc", false},
    {"CtrlUEmptiesTheField", "abc", 5, false, true, Keys({"CTRL-U", "x", "ENTER"}), "x", false},
    {"CtrlUAnywhereEmptiesAll", "abc", 5, true, true, Keys({"LEFT", "CTRL-U", "ENTER"}), "", false},
    {"CtrlUThenEscGivesTheTextBack", "abc", 5, false, true, Keys({"CTRL-U", "ESC"}), "abc", true},
    {"CtrlUTypesNothingWhereItDoesNotClear", "abc", 5, false, false, Keys({"CTRL-U", "d", "ENTER"}),
     "abcd", false},
    // Typed as the DOS code page's character, the text holds it as UTF-8.
    {"HighCharactersAreTyped", "", 3, false, false, Keys({"\xE9", "ENTER"}), "\u0398", false},
    // A key that asks to quit closes the field as Esc does, and says so.
    {"F10LeavesAsEscDoes", "abc", 5, false, false, Keys({"BS", "x", "F10"}), "abc", true, true},
    {"CtrlCLeavesAsEscDoes", "ab", 5, true, false, Keys({"x", "CTRL-C"}), "ab", true, true},
    {"CtrlQLeavesAsEscDoes", "", 5, false, true, Keys({"CTRL-Q"}), "", true, true},
};

INSTANTIATE_TEST_SUITE_P(Keys, EditLineCases, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& param) {
                           // The name becomes part of the test's name, so each must be unique and
                           // made of letters, digits or underscores.
                           return std::string(param.param.Name);
                         });

// The position is relative to the window: row 10 + 2 = 12, column 33 + 2 = 35. The 13 characters
// of the prompt fill columns 35 to 47, and the field takes 48 to 51, three for text and one for
// the cursor behind it. The frame follows at once in column 52, so a field one cell too wide would
// overwrite it.
TEST(EditLine, DrawsPromptFieldAndCursorInsideTheWindow) {
  ScriptedTerminal term(Keys({"b", "ENTER"}));
  Screen screen{term};
  // Fills the screen with a known character and colour, so that stray cells do not pass for drawn
  // ones.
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
  EditLine(screen,
           {.Prompt = "New advance: ", .Row = 2, .Column = 2, .Relative = true, .MaxLength = 3},
           escaped, text);

  // What the player saw while the editor waited for the second key.
  const ScreenModel& seen = term.LastPresented;
  EXPECT_EQ(TextAt(seen, 12, 35, 13), "New advance: ");
  // The options name no colours, so 7 for the prompt and 15 for the field are the editor's
  // defaults.
  EXPECT_EQ(AttrAt(seen, 12, 35), 7);
  EXPECT_EQ(AttrAt(seen, 12, 47), 7);
  // The literal is split because a hex escape takes every hex digit that follows: \x01b in one
  // piece would be the single character 0x1b.
  EXPECT_EQ(TextAt(seen, 12, 48, 4), std::string("a\x01"
                                                 "b ",
                                                 4));
  EXPECT_EQ(AttrAt(seen, 12, 48), 15);
  EXPECT_EQ(AttrAt(seen, 12, 49), 112) << "a control character shows in its own colour";
  EXPECT_EQ(AttrAt(seen, 12, 50), 15);
  EXPECT_EQ(AttrAt(seen, 12, 51), 15) << "the field is one column longer than the text may be";
  // 186 is the double vertical line of code page 437, here the window's right frame.
  EXPECT_EQ(TextAt(seen, 12, 52, 1), std::string(1, static_cast<char>(186)))
      << "the frame is left alone";
  EXPECT_TRUE(seen.CursorVisible);
  EXPECT_EQ(seen.CursorRow, 12);
  // Three characters from column 48 on put the cursor in column 51, the extra cell.
  EXPECT_EQ(seen.CursorColumn, 51);

  EXPECT_EQ(text, std::string("a\x01"
                              "b"));
  EXPECT_FALSE(escaped);
  EXPECT_FALSE(screen.Model.CursorVisible) << "the cursor is hidden again afterwards";
}

// Without Relative, row and column count from the screen's corner although a window is open at
// column 40. The only key is ESC, so the screen examined is the one shown before anything was
// typed.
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
  EditLine(screen, {.Prompt = "> ", .Row = 2, .Column = 3, .MaxLength = 3, .FirstReplaces = true},
           escaped, text);
  EXPECT_EQ(TextAt(term.LastPresented, 2, 3, 6), "> xy  ");
  EXPECT_EQ(term.LastPresented.CursorRow, 2);
  // Column 3, two for the prompt and two for the text give 7; FirstReplaces does not move the
  // cursor from the end.
  EXPECT_EQ(term.LastPresented.CursorColumn, 7);
  EXPECT_TRUE(escaped);
  EXPECT_EQ(text, "xy");
}

// A field narrower than its text shows the part around the cursor, the
// cursor's cell after the last character shown. With scroll marks, "«" on
// the prompt's last column and "»" after the field say that text is out of
// view there; the cells are as they were where none is.
TEST(EditLine, ALongTextScrollsToKeepTheCursorInView) {
  constexpr char kLeft = '\xAE', kRight = '\xAF';
  struct Case {
    const char* Name;
    std::vector<KeyPress> Script;  // the keys before the last, which the screen shows waiting for
    std::string Shown;             // the field's five cells
    int CursorColumn;
    char LeftMark, RightMark;  // with scroll marks: column 10, column 16
  };
  // The field covers columns 11 to 15, four for the width and one for the cursor's cell. At the
  // start the view begins at g, so the cursor stands at 11 + 4 = 15. After HOME and five RIGHTs
  // the cursor is on f, the sixth character, and the view has moved by just one, to "bcdef". Seven
  // LEFTs from the end reach d, which becomes the first cell shown.
  const Case cases[] = {
      {"TheEndInViewAtTheStart", {}, "ghij ", 15, kLeft, '.'},
      {"HomeShowsTheStart", Keys({"HOME"}), "abcde", 11, ' ', kRight},
      {"TheViewStaysWhileTheCursorIsInIt", Keys({"HOME", "RIGHT", "RIGHT"}), "abcde", 13, ' ',
       kRight},
      {"RightPastTheEdgeMovesTheView", Keys({"HOME", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "RIGHT"}),
       "bcdef", 15, kLeft, kRight},
      {"LeftPastTheEdgeMovesTheView",
       Keys({"LEFT", "LEFT", "LEFT", "LEFT", "LEFT", "LEFT", "LEFT"}), "defgh", 11, kLeft, kRight},
      {"DeletingPullsTheTextBackIntoView", Keys({"BS", "BS", "BS", "BS", "BS", "BS", "BS"}),
       "abc  ", 14, ' ', '.'},
  };
  // Each case runs with and without marks, to show that the marks change neither the view nor the
  // cursor.
  for (const bool marks : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (marks ? " with marks" : ""));
      std::vector<KeyPress> script = c.Script;
      // The closing key is added here, so the last screen presented shows the effect of all the
      // case's own keys.
      script.push_back(KeyFor("ESC"));
      ScriptedTerminal term(script);
      Screen screen{term};
      for (Cell& cell : screen.Model.Cells) cell = Cell{'.', 1};
      std::string text = "abcdefghij";
      bool escaped = false;
      EditLine(screen,
               {.Prompt = "> ",
                .Row = 4,
                .Column = 9,
                .MaxLength = 20,
                .Width = 4,
                .ScrollMarks = marks,
                .PromptAttr = 3},
               escaped, text);
      const ScreenModel& seen = term.LastPresented;
      EXPECT_EQ(TextAt(seen, 4, 11, 5), c.Shown);
      EXPECT_EQ(seen.CursorColumn, c.CursorColumn);
      // Column 10 is the blank that ends the prompt; without a mark it stays blank.
      EXPECT_EQ(TextAt(seen, 4, 10, 1), std::string(1, marks ? c.LeftMark : ' '));
      EXPECT_EQ(TextAt(seen, 4, 16, 1), std::string(1, marks ? c.RightMark : '.'))
          << "the field ends after the cursor's cell";
      // A mark takes the colours of the cell it stands on.
      EXPECT_EQ(AttrAt(seen, 4, 10), 3);
      // Column 16 lies outside the field and keeps the fill's colour 1, marked or not.
      EXPECT_EQ(AttrAt(seen, 4, 16), 1);
    }
  }
}

// The field is full at "abc", so d and x are refused and counted. BS makes room, and the second d
// is then taken, giving "abd".
TEST(EditLine, ACharacterAFullFieldCannotTakeIsSaidOnceForEachKey) {
  ScriptedTerminal term(Keys({"d", "x", "BS", "d", "ENTER"}));
  Screen screen{term};
  std::string text = "abc";
  bool escaped = false;
  Edited told;
  EditLine(screen, {.MaxLength = 3}, escaped, text, &told);
  EXPECT_EQ(told.Full, 2);
  EXPECT_EQ(text, "abd");
  EXPECT_EQ(told.Told, (std::vector<std::string>{"abc", "ab", "abd"}))
      << "a refused key changes nothing";
}

TEST(EditLine, AStopWhileWaitingLeavesTheTextAndHidesTheCursor) {
  // No key here closes the editor, so the terminal throws when asked for a third one.
  ScriptedTerminal term(Keys({"a", "b"}));
  Screen screen{term};
  std::string text = "q";
  bool escaped = false;
  EXPECT_THROW(EditLine(screen, {.MaxLength = 5}, escaped, text), ScriptExhausted);
  // The typed letters lived only in the editor; the exception passes EditLine before it assigns
  // the text.
  EXPECT_EQ(text, "q");
  // The cursor has to be hidden while the exception unwinds, since no closing key was handled.
  EXPECT_FALSE(screen.Model.CursorVisible);
}

}  // namespace
}  // namespace bw
