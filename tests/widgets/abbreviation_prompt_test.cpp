/*
 * Runs the prompt that turns a typed abbreviation into an advance, with scripted keys, over a
 * screen that already holds a window. Prompt feeds the keys, opens the prompt on the fixture's
 * shared state and reports how it ended, leaving the chosen index in advance. A script that closes
 * the prompt is judged by that result. A script that runs dry throws ScriptExhausted instead, and
 * terminal.LastPresented then holds the screen as it stood while the prompt waited. ScreenAsBefore
 * compares against the copy the constructor took.
 */
#include "widgets/abbreviation_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hand_catalogue.h"
#include "support/screen_text.h"
#include "support/run_window.h"
#include "support/scripted_terminal.h"

namespace bw {
namespace {

// The position in the list becomes the advance's index, so expected indices in the tests are
// counted from 0. The pseudo entries are placed with the list's length: six abbreviations take 0
// to 5, and PlaceNilAndNo is given 6.
Catalogue CatalogueOf(const std::vector<std::string>& abbrevs) {
  Catalogue catalogue;
  for (std::size_t i = 0; i < abbrevs.size(); ++i) catalogue.Records[i].Abbrev = abbrevs[i];
  test::PlaceNilAndNo(catalogue, static_cast<int>(abbrevs.size()));
  return catalogue;
}

// Takes the first list by value, so the caller's keys stay as they were. Calls nest from the
// right: Then(a, Then(b, c)) gives a, b, c.
std::vector<KeyPress> Then(std::vector<KeyPress> first, const std::vector<KeyPress>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// Lies outside the indices these catalogues use, so a prompt that records nothing can be told from
// one that records advance 0.
constexpr AdvanceIndex kUntouched = 200;

class AbbreviationPromptTest : public ::testing::Test {
protected:
  // Letter and attribute both differ from row to row (row 1 is 'b' in 1, row 12 is 'm' in 12), so
  // a row put back in the wrong place or colour shows up in the comparison.
  AbbreviationPromptTest() : screen(terminal) {
    // A step block stands where the prompt opens and is the current window.
    for (int row = 1; row <= kScreenRows; ++row)
      WriteOnScreen(screen, std::string(kScreenColumns, static_cast<char>('a' + row)), row, 1,
                    static_cast<std::uint8_t>(row));
    EXPECT_TRUE(OpenWindow(screen, block,
                           {.Left = 30,
                            .Top = 2,
                            .Right = 50,
                            .Bottom = 16,
                            .Clear = false,
                            .WindowAttr = 127,
                            .FrameAttr = 127,
                            .HeaderAttr = 127}));
    EXPECT_TRUE(ShowWindow(screen, block));
    WriteInWindow(screen, "Alp BrB CoL", 10, 2, 116);
    // Copied last, once the block and its text are on the screen, so restoring has to bring back
    // the block as well as the rows behind it.
    before = screen.Model;
  }

  // The callback is what tells acceptance from the other endings; without it, QuitAsked separates
  // a quit from a plain cancel. When the script runs dry the exception passes through and nothing
  // is returned, but advance has already been reset, so a value from an earlier call cannot
  // linger.
  EditEnd Prompt(std::string_view keyName, const std::vector<KeyPress>& keys) {
    terminal.Feed(keys);
    advance = kUntouched;
    bool chosen = false;
    const test::WindowRun run = test::RunWindow<AbbreviationPrompt>(
        screen, catalogue, known, keyName, [&](EventLoop&, AdvanceIndex typed) {
          chosen = true;
          advance = typed;
        });
    if (chosen) return EditEnd::Accepted;
    return run.QuitAsked ? EditEnd::Quit : EditEnd::Escaped;
  }

  ::testing::AssertionResult ScreenAsBefore() { return ScreenRestored(screen, before, block); }

  ScriptedTerminal terminal;
  Screen screen;
  Window block;
  ScreenModel before;
  Catalogue catalogue = CatalogueOf({"Alp", "BrB", "CoL", "Bro", "Cer", "Feu"});
  AdvanceIndex advance = kUntouched;
  AdvanceSet known;
};

TEST_F(AbbreviationPromptTest, OpensWithTheKeysLetterInTheFieldAndTheCursorAfterIt) {
  EXPECT_THROW(Prompt("B", {}), ScriptExhausted);
  const ScreenModel& shown = terminal.LastPresented;

  // Frame columns 33..52, rows 10..14; the prompt on row 12 from column 35.
  EXPECT_EQ(AttrAt(shown, 10, 33), 127);
  // The frame spans 20 columns, 33 to 52, which leaves the 18 inner columns 34 to 51 that the
  // blank rows are compared with.
  EXPECT_EQ(AttrAt(shown, 14, 52), 127);
  EXPECT_NE(TextAt(shown, 10, 33, 1), TextAt(before, 10, 33, 1));
  EXPECT_EQ(TextAt(shown, 11, 34, 18), std::string(18, ' '));
  EXPECT_EQ(AttrAt(shown, 11, 34), 127);
  EXPECT_EQ(TextAt(shown, 12, 34, 1), " ");
  EXPECT_EQ(TextAt(shown, 12, 35, 13), "New advance: ");
  for (int column = 35; column <= 47; ++column) EXPECT_EQ(AttrAt(shown, 12, column), 7);
  // The field has four cells, 48 to 51: three for the abbreviation and one where the cursor can
  // stand after the third letter.
  EXPECT_EQ(TextAt(shown, 12, 48, 4), "B   ");
  for (int column = 48; column <= 51; ++column) EXPECT_EQ(AttrAt(shown, 12, column), 15);
  EXPECT_EQ(TextAt(shown, 13, 34, 18), std::string(18, ' '));
  EXPECT_TRUE(shown.CursorVisible);
  EXPECT_EQ(shown.CursorRow, 12);
  EXPECT_EQ(shown.CursorColumn, 49);
  EXPECT_TRUE(TextAt(before, 15, 33, 20) == TextAt(shown, 15, 33, 20)) << "nothing below the frame";

  // Even a run stopped while the prompt waits leaves no window behind.
  EXPECT_EQ(advance, kUntouched);
  EXPECT_TRUE(ScreenAsBefore());
}

TEST_F(AbbreviationPromptTest, FieldTakesThreeCharactersAtMost) {
  // With the opening "c", the letters o and L fill the field; x and y are dropped. The cursor ends
  // at 48 + 3 = 51, and the letters keep the case they were typed in.
  EXPECT_THROW(Prompt("c", TypeKeys("oLxy")), ScriptExhausted);
  EXPECT_EQ(TextAt(terminal.LastPresented, 12, 48, 4), "coL ");
  EXPECT_EQ(terminal.LastPresented.CursorColumn, 51);
}

// KeyName is the text the prompt opens with and Keys are pressed after it, so "B" with r, B, Enter
// enters "BrB". Advance is kUntouched where nothing may be recorded.
struct Typing {
  const char* Name;
  const char* KeyName;
  std::vector<KeyPress> Keys;
  EditEnd End;
  AdvanceIndex Advance;
};

TEST_F(AbbreviationPromptTest, FindsTheTypedAbbreviationOrGivesNothing) {
  // Indices refer to the fixture's catalogue: Alp 0, BrB 1, CoL 2, Bro 3, Cer 4, Feu 5. Matching
  // ignores case, and Enter on an empty field counts as a cancel, not as a refused text.
  const Typing cases[] = {
      {"two more letters", "B", Then(TypeKeys("rB"), Keys({"ENTER"})), EditEnd::Accepted, 1},
      {"small letters", "c", Then(TypeKeys("ol"), Keys({"ENTER"})), EditEnd::Accepted, 2},
      {"capitals", "F", Then(TypeKeys("EU"), Keys({"ENTER"})), EditEnd::Accepted, 5},
      {"first letter not replaced", "B", Then(TypeKeys("ro"), Keys({"ENTER"})), EditEnd::Accepted,
       3},
      {"initial letter deleted", "x", Then(Keys({"BS"}), Then(TypeKeys("Cer"), Keys({"ENTER"}))),
       EditEnd::Accepted, 4},
      {"Esc after a full abbreviation", "A", Then(TypeKeys("lp"), Keys({"ESC"})), EditEnd::Escaped,
       kUntouched},
      {"empty text", "A", Keys({"BS", "ENTER"}), EditEnd::Escaped, kUntouched},
      // The keys that ask to quit close the prompt as Esc does, and say so.
      {"F10 after a full abbreviation", "A", Then(TypeKeys("lp"), Keys({"F10"})), EditEnd::Quit,
       kUntouched},
      {"Ctrl+C", "B", Then(TypeKeys("r"), Keys({"CTRL-C"})), EditEnd::Quit, kUntouched},
      {"Ctrl+Q on a refused text", "X", Then(TypeKeys("yz"), Keys({"ENTER", "CTRL-Q"})),
       EditEnd::Quit, kUntouched},
  };
  for (const Typing& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Prompt(c.KeyName, c.Keys), c.End);
    EXPECT_EQ(advance, c.Advance);
    EXPECT_EQ(terminal.KeysLeft(), 0u) << "the prompt read every key and no more";
    EXPECT_TRUE(ScreenAsBefore());
    terminal.Script.clear();
  }
}

// The line under the field: from column 35 of row 13, 17 columns.
std::string AnswerLine(const ScreenModel& shown) { return TextAt(shown, 13, 35, 17); }

TEST_F(AbbreviationPromptTest, TheNameToBeRecordedShowsWhileTyping) {
  // Both names belong to abbreviations starting with Br (BrB and Bro), so two letters alone must
  // not bring up either of them.
  catalogue.Records[1].Name = "Bronze Working";
  catalogue.Records[3].Name = "Bridge Building";
  EXPECT_THROW(Prompt("B", TypeKeys("r")), ScriptExhausted);
  EXPECT_EQ(AnswerLine(terminal.LastPresented), std::string(17, ' ')) << "Br: nothing yet";
  terminal.Script.clear();
  EXPECT_THROW(Prompt("B", TypeKeys("rB")), ScriptExhausted);
  EXPECT_EQ(AnswerLine(terminal.LastPresented), "Bronze Working   ");
  EXPECT_EQ(AttrAt(terminal.LastPresented, 13, 35), kAttrLabel);
  terminal.Script.clear();
  // A deleted letter takes the name away again.
  EXPECT_THROW(Prompt("B", Then(TypeKeys("ro"), Keys({"BS"}))), ScriptExhausted);
  EXPECT_EQ(AnswerLine(terminal.LastPresented), std::string(17, ' '));
  EXPECT_TRUE(ScreenAsBefore());
}

TEST_F(AbbreviationPromptTest, ATextThatRecordsNothingIsAnsweredAndKeptForCorrection) {
  // The set handed to the prompt is otherwise empty; only index 4 is refused as known here.
  known.Insert(4);  // Cer
  struct Refusal {
    const char* Name;
    const char* KeyName;
    std::vector<KeyPress> Keys;
    const char* Answer;
    const char* Field;
  };
  const Refusal cases[] = {
      {"no such abbreviation", "Q", Then(TypeKeys("rs"), Keys({"ENTER"})), "No advance Qrs", "Qrs"},
      {"letter alone", "A", Keys({"ENTER"}), "No advance A", "A"},
      {"nil", "n", Then(TypeKeys("il"), Keys({"ENTER"})), "nil is no advance", "nil"},
      {"NIL", "N", Then(TypeKeys("IL"), Keys({"ENTER"})), "NIL is no advance", "NIL"},
      {"no", "n", Then(TypeKeys("o"), Keys({"ENTER"})), "no is no advance", "no"},
      {"known", "c", Then(TypeKeys("er"), Keys({"ENTER"})), "Already known", "cer"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.Name);
    // A refusal keeps the prompt open, so the run ends by using up its keys and not by returning
    // an EditEnd. The answer repeats the text as typed, which is why nil and NIL are separate
    // cases.
    EXPECT_THROW(Prompt(c.KeyName, c.Keys), ScriptExhausted);
    const ScreenModel& shown = terminal.LastPresented;
    EXPECT_EQ(TrimBlanks(AnswerLine(shown)), c.Answer);
    EXPECT_EQ(AttrAt(shown, 13, 35), kAttrAlert);
    EXPECT_EQ(TrimBlanks(TextAt(shown, 12, 48, 4)), c.Field) << "the text is kept";
    EXPECT_EQ(advance, kUntouched);
    EXPECT_TRUE(ScreenAsBefore());
    terminal.Script.clear();
  }
  // Corrected, the text records; Esc after a refusal still cancels.
  EXPECT_EQ(EditEnd::Accepted,
            Prompt("Q", Then(TypeKeys("rs"), Then(Keys({"ENTER", "BS", "BS", "BS"}),
                                                  Then(TypeKeys("Feu"), Keys({"ENTER"}))))));
  // Three backspaces clear "Qrs" before "Feu" is typed, which is index 5.
  EXPECT_EQ(advance, 5);
  EXPECT_EQ(Prompt("n", Then(TypeKeys("o"), Keys({"ENTER", "ESC"}))), EditEnd::Escaped);
  EXPECT_EQ(advance, kUntouched);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  EXPECT_TRUE(ScreenAsBefore());
}

TEST_F(AbbreviationPromptTest, AnAdvanceAbbreviatedLikeAPseudoEntryCanBeTyped) {
  // The lookup finds the real advance first, and that one can be recorded.
  catalogue = CatalogueOf({"Alp", "No"});
  // "nO" matches "No" at index 1 whatever its case, although the pseudo entry no is in the
  // catalogue too.
  EXPECT_EQ(Prompt("n", Then(TypeKeys("O"), Keys({"ENTER"}))), EditEnd::Accepted);
  EXPECT_EQ(advance, 1);
}

}  // namespace
}  // namespace bw
