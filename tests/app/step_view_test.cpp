// What a research step shows beyond the grid: the name line on the rule, the
// current block standing apart, looking back over the strip, and the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "terminal/cell.h"
#include "widgets/name_line.h"
#include "widgets/step_strip.h"

namespace bw::test {
namespace {

constexpr char32_t kRule = U'─';

// The rule's right part, which the name line leaves alone.
bool RuleRestIsWhole(const ScreenModel& model) {
  for (const int column : {1, 2, kScreenColumns - 1, kScreenColumns})
    if (!(model.At(17, column) == Cell{kRule, kAttrLabel})) return false;
  return true;
}

TEST(NameLine, NamesTheAdvanceUnderTheCursorAndWhatItOpens) {
  HeadlessResult run = Play({});
  EXPECT_EQ(NameLine(run.Screen), "Alphabet \xFA opens: Wri, CoL");
  EXPECT_EQ(AttrAt(run.Screen, 17, 4), kAttrLabel);
  EXPECT_TRUE(RuleRestIsWhole(run.Screen));

  // It follows the cursor; an advance that opens nothing has its name alone.
  run = Play(Script({"DN"}));
  EXPECT_EQ(NameLine(run.Screen), "Ceremonial Burial");
  EXPECT_TRUE(RuleRestIsWhole(run.Screen));

  // Space still opens the name window beside the cursor; the line stays.
  run = Play(Script({"DN", "SPACE"}));
  EXPECT_EQ(TextAt(run.Screen, 6, 1, 19), "\"Ceremonial Burial\"");
  EXPECT_EQ(NameLine(run.Screen), "Ceremonial Burial");

  // Nothing offered and nothing preselected: the plain rule.
  const std::string lone = RulesText({{"Lone", "no", "nil", "Lon"}});
  run = Play({}, lone);
  EXPECT_EQ(NameLine(run.Screen), "");
}

TEST(NameWindow, ListsWhatTheAdvanceNeedsAndBringsUnderItsName) {
  // Alphabet: it opens two advances and allows nothing.
  HeadlessResult run = Play(Script({"SPACE"}), SmallRulesWithThings());
  EXPECT_EQ(TextAt(run.Screen, 5, 1, 10), "\"Alphabet\"") << DumpScreen(run.Screen);
  EXPECT_EQ(TextAt(run.Screen, 6, 1, 42), " Needs: nothing" + std::string(27, ' '));
  EXPECT_EQ(TextAt(run.Screen, 7, 1, 42), " Opens: Writing (Wri), Code of Laws (CoL) ");
  EXPECT_EQ(TextAt(run.Screen, 8, 1, 10), std::string(10, ' ')) << "nothing more";
  EXPECT_EQ(AttrAt(run.Screen, 6, 1), AttrAt(run.Screen, 5, 1)) << "in the name's colours";
  // Masonry allows a wonder; the next key closes both windows.
  run = Play(Script({"DN", "DN", "SPACE"}), SmallRulesWithThings());
  EXPECT_EQ(TextAt(run.Screen, 7, 1, 9), "\"Masonry\"") << DumpScreen(run.Screen);
  EXPECT_EQ(TextAt(run.Screen, 8, 1, 15), " Needs: nothing");
  EXPECT_NE(RowText(run.Screen, 9).find(" Wonders: Great Wall "), std::string::npos);
  const HeadlessResult closed = Play(Script({"DN", "DN", "SPACE", "SPACE"}), SmallRulesWithThings());
  const HeadlessResult never = Play(Script({"DN", "DN"}), SmallRulesWithThings());
  EXPECT_EQ(Differences(never.Screen, closed.Screen), "");
}

TEST(NameLine, ALongListNamesWholeAdvancesAndHowManyMore) {
  std::vector<RulesAdvance> lines = {{"Alphabet", "nil", "nil", "Alp"}};
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) names.push_back("B" + std::to_string(10 + i));
  for (const std::string& name : names) lines.push_back({name, "Alp", "nil", name});
  const HeadlessResult run = Play({}, RulesText(lines));
  const std::string shown = NameLine(run.Screen);
  // As many whole names as the rule's width takes, and how many more.
  EXPECT_EQ(shown, "Alphabet \xFA opens: B10, B11, B12, B13, B14, B15, B16, B17, B18 and 11 more");
  EXPECT_TRUE(RuleRestIsWhole(run.Screen));
}

TEST(CurrentBlock, ItsLabelAndRuleStandApartFromTheStoredBlocks) {
  const HeadlessResult run = Play(Script({"ENTER"}));
  EXPECT_EQ(Labels(run.Screen), "=1  =2");
  EXPECT_EQ(AttrAt(run.Screen, 2, 1), kAttrLabel) << "stored";
  EXPECT_EQ(AttrAt(run.Screen, 4, 1), kAttrLabel);
  EXPECT_EQ(AttrAt(run.Screen, 2, 5), kAttrCurrentLabel) << "current";
  EXPECT_EQ(AttrAt(run.Screen, 4, 5), kAttrCurrentLabel);
  // Full mode: the vertical rule too.
  const HeadlessResult full = Play(Script({"ENTER", "F5"}));
  EXPECT_EQ(AttrAt(full.Screen, 3, 1), kAttrLabel);
  const int current = static_cast<int>(Labels(full.Screen).rfind('=')) + 1;
  EXPECT_EQ(AttrAt(full.Screen, 2, current), kAttrCurrentLabel);
  EXPECT_EQ(AttrAt(full.Screen, 3, current - 1), kAttrCurrentLabel);
}

// A chain of 60: one advance a step, every block one column wide.
std::vector<KeyPress> Steps(int n) {
  std::vector<KeyPress> keys;
  for (int i = 0; i < n; ++i) Append(keys, {"ENTER"});
  return keys;
}

std::string FirstLabels(const ScreenModel& model) { return TextAt(model, 2, 1, 12); }
// The strip's rule row at both ends: the marks for older and newer blocks.
std::string RuleEnds(const ScreenModel& model) {
  return TextAt(model, 4, 1, 1) + TextAt(model, 4, kScreenColumns, 1);
}
constexpr const char* kOlderAndNewer = "\xAE\xAF";
constexpr const char* kNewerOnly = "\xC4\xAF";

TEST(LookBack, PagesOverTheStoredBlocksAndReturnsAtAnotherKey) {
  const std::string rules = ChainRules(60);
  const HeadlessResult live = Play(Steps(59), rules);
  EXPECT_EQ(FirstLabels(live.Screen), "=41 =42 =43 ");
  EXPECT_EQ(TextAt(live.Screen, 2, 77, 4), "=60 ");
  EXPECT_EQ(RuleEnds(live.Screen), "\xAE\xC4") << "older blocks only";

  struct Case {
    std::vector<KeyPress> Keys;
    const char* First;  // the view's first labels; nullptr: the live strip
    const char* Marks = kOlderAndNewer;
  };
  const Case cases[] = {
      {Script({"PGUP"}), "=21 =22 =23 "},
      {Script({"PGUP", "PGUP"}), "=1  =2  =3  ", kNewerOnly},
      {Script({"PGUP", "PGUP", "PGUP"}), "=1  =2  =3  ", kNewerOnly},
      {Script({"PGUP", "PGUP", "PGDN"}), "=21 =22 =23 "},
      {Script({"PGUP", "PGDN"}), nullptr},
      {Script({"HOME"}), "=1  =2  =3  ", kNewerOnly},
      {Script({"HOME", "END"}), nullptr},
      {Script({"END"}), nullptr},
      {Script({"PGDN"}), nullptr},
  };
  for (const Case& c : cases) {
    const HeadlessResult run = Play(Steps(59) + c.Keys, rules);
    if (c.First == nullptr) {
      EXPECT_EQ(Differences(live.Screen, run.Screen), "");
      continue;
    }
    EXPECT_EQ(FirstLabels(run.Screen), c.First);
    EXPECT_EQ(RuleEnds(run.Screen), c.Marks);
    EXPECT_EQ(AttrAt(run.Screen, 4, kScreenColumns), kAttrLabel);
    EXPECT_EQ(NameLine(run.Screen), "Looking back; any other key returns");
    EXPECT_TRUE(RuleRestIsWhole(run.Screen));
    // The list and the status line stay as they were.
    for (const int row : {1, 18, 25})
      EXPECT_EQ(RowText(run.Screen, row), RowText(live.Screen, row));
  }
  // A key that opens a window brings the step back first: behind the exit
  // question the rule names the advance again, not the look back.
  const HeadlessResult asked = Play(Steps(59) + Script({"PGUP", "F10"}), rules);
  EXPECT_EQ(NameLine(asked.Screen), NameLine(live.Screen));
  EXPECT_NE(RowText(asked.Screen, 12).find("Exit?  Y/N"), std::string::npos);
  // Another key brings the step back and is handled: Left has nothing to
  // move to, so the screen is the live one.
  EXPECT_EQ(Differences(live.Screen, Play(Steps(59) + Script({"PGUP", "LEFT"}), rules).Screen), "");
  // A strip that fits the view has nothing to look back on.
  EXPECT_EQ(Differences(Play(Steps(3), rules).Screen,
                        Play(Steps(3) + Script({"PGUP", "HOME"}), rules).Screen),
            "");
}

TEST(LookBack, ChangesNeitherTheHistoryNorTheSaveFile) {
  const std::string rules = ChainRules(60);
  const auto quit = Script({"F10", "WAIT", "y"});
  HeadlessSetup plain = Game(rules, {"g.sav"}, Steps(40) + quit);
  plain.SaveText = "0\r\n";
  const HeadlessResult without = RunHeadless(plain);
  ASSERT_EQ(without.ExitCode, 0);

  HeadlessSetup scrolled = plain;
  scrolled.Keys = Steps(40) + Script({"PGUP", "HOME", "PGDN", "PGUP"}) + quit;
  const HeadlessResult with = RunHeadless(scrolled);
  ASSERT_EQ(with.ExitCode, 0);
  EXPECT_EQ(with.SaveFile, without.SaveFile);
  // F10 ended the look back; Enter after it records the next step as usual.
  scrolled.Keys = Steps(40) + Script({"PGUP", "ENTER"}) + quit;
  plain.Keys = Steps(41) + quit;
  EXPECT_EQ(RunHeadless(scrolled).SaveFile, RunHeadless(plain).SaveFile);
}

KeyPress Mouse(std::uint8_t scanCode, int row, int column) {
  KeyPress key;
  key.Scan = scanCode;
  key.Row = row;
  key.Column = column;
  return key;
}
KeyPress Click(int row, int column) { return Mouse(scan::MouseClick, row, column); }

TEST(Mouse, AClickMovesTheCursorAndASecondOneRecords) {
  // Step 1 offers Alp (row 5), Cer (row 6) and Mas (row 7) in columns 1..3.
  const HeadlessResult start = Play({});
  HeadlessResult run = Play({Click(6, 3)});
  EXPECT_EQ(CursorText(run.Screen), "Cer");
  EXPECT_EQ(Labels(run.Screen), "=1") << "nothing recorded yet";
  EXPECT_EQ(NameLine(run.Screen), "Ceremonial Burial");

  run = Play({Click(6, 3), Click(6, 1)});
  EXPECT_EQ(Labels(run.Screen), "=1  =2");
  EXPECT_EQ(Listed(run.Screen), "Cer");

  // The cursor starts on Alp: a click there (to bring the window forward)
  // records nothing; a second one on it does, as Enter does.
  run = Play({Click(5, 2)});
  EXPECT_EQ(Labels(run.Screen), "=1") << "one click on the cursor's cell recorded a step";
  run = Play({Click(5, 2), Click(5, 1)});
  EXPECT_EQ(Listed(run.Screen), "Alp");
  // Another key between the clicks makes the second a first again; a key
  // that has no name does nothing in a step, and counts for nothing here.
  run = Play({Click(6, 3), KeyFor("F4"), Click(6, 2)});
  EXPECT_EQ(Labels(run.Screen), "=1  =2");
  run = Play({Click(6, 3), KeyFor("LEFT"), KeyFor("RIGHT"), Click(6, 2)});
  EXPECT_EQ(Labels(run.Screen), "=1");
  EXPECT_EQ(CursorText(run.Screen), "Cer");
  // And the click on the next step's first offer, right after recording,
  // is a first click there.
  run = Play({Click(6, 3), Click(6, 1), Click(5, 2)});
  EXPECT_EQ(Labels(run.Screen), "=1  =2");

  // A cell is its whole column width, the blank after the text included.
  EXPECT_EQ(CursorText(Play({Click(6, 4)}).Screen), "Cer");

  // Anywhere else nothing happens: blank cells, the next column, the list,
  // the status line, the rule, the label.
  for (const KeyPress& click : {Click(8, 1), Click(5, 5), Click(20, 16), Click(1, 30), Click(17, 5),
                                Click(2, 1), Click(25, 80)}) {
    SCOPED_TRACE(std::to_string(click.Row) + "," + std::to_string(click.Column));
    EXPECT_EQ(Differences(start.Screen, Play({click}).Screen), "");
  }
}

TEST(Mouse, HiddenCellsAndStoredBlocksTakeNoClick) {
  // Full mode at step 2 after Alp: Bro is hidden (red) in group 1's column.
  const HeadlessResult full = Play(Script({"ENTER", "F5"}));
  for (int row = 5; row <= 16; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (AttrAt(full.Screen, row, column) != kAttrHidden) continue;
      EXPECT_EQ(Differences(full.Screen,
                            Play(Script({"ENTER", "F5"}) + std::vector{Click(row, column)}).Screen),
                "")
          << row << "," << column;
    }
  }
  // The stored block of step 1 (columns 1..13) shows Alp in the cursor colour.
  EXPECT_EQ(
      Differences(full.Screen, Play(Script({"ENTER", "F5"}) + std::vector{Click(5, 2)}).Screen),
      "");
}

TEST(Mouse, TheWheelLooksBackAndAClickReturns) {
  const std::string rules = ChainRules(60);
  const HeadlessResult live = Play(Steps(59), rules);
  HeadlessResult run = Play(Steps(59) + std::vector{Mouse(scan::WheelUp, 5, 5)}, rules);
  EXPECT_EQ(FirstLabels(run.Screen), "=21 =22 =23 ");
  run = Play(Steps(59) + std::vector{Mouse(scan::WheelUp, 5, 5), Mouse(scan::WheelDown, 5, 5)},
             rules);
  EXPECT_EQ(Differences(live.Screen, run.Screen), "");
  // While looking back a click only brings the step back, even on the cell
  // where the current block's cursor is.
  run = Play(Steps(59) + std::vector{Mouse(scan::WheelUp, 5, 5), Click(5, 78)}, rules);
  EXPECT_EQ(Differences(live.Screen, run.Screen), "");
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// The prompt's line under its field (row 13 from column 35).
std::string PromptAnswer(const ScreenModel& model) { return TrimBlanks(TextAt(model, 13, 35, 17)); }

TEST(PromptAnswers, TheStepsPromptNamesAndRefusesAndKeepsTheText) {
  // Typing: the name of what Enter would record.
  HeadlessResult run = Play(Script({"b", "r", "o"}));
  EXPECT_EQ(PromptAnswer(run.Screen), "Bronze Working");
  // Refused: the reason, the text kept, nothing recorded.
  struct Case {
    std::vector<KeyPress> Keys;
    const char* Answer;
    const char* Field;
  };
  const Case cases[] = {
      {Script({"x", "y", "z", "ENTER"}), "No advance xyz", "xyz"},
      {Script({"n", "i", "l", "ENTER"}), "nil is no advance", "nil"},
      {Script({"N", "o", "ENTER"}), "No is no advance", "No"},
      {Script({"ENTER", "a", "l", "p", "ENTER"}), "Already known", "alp"},
  };
  for (const Case& c : cases) {
    run = Play(c.Keys);
    EXPECT_EQ(PromptAnswer(run.Screen), c.Answer);
    EXPECT_EQ(TrimBlanks(TextAt(run.Screen, 12, 48, 4)), c.Field);
    EXPECT_EQ(AttrAt(run.Screen, 13, 35), kAttrAlert);
  }
  EXPECT_EQ(Listed(Play(Script({"x", "y", "z", "ENTER"})).Screen), "");
  // Mended, it records as usual.
  run = Play(Script({"x", "y", "z", "ENTER", "BS", "BS", "BS", "b", "r", "o", "ENTER"}));
  EXPECT_EQ(Listed(run.Screen), "Bro");
  EXPECT_EQ(Labels(run.Screen), "=1  =2");
}

}  // namespace
}  // namespace bw::test
