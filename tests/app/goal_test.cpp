// The research goal on the screen: set with F2 or --goal, kept beside the
// save file, shown on row 1, its first steps marked in the current block and
// the whole plan in the F3 window, checked against the breadth-first
// reference of the planner tests.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/plan_command.h"
#include "app_fixture.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "game/research_history.h"
#include "support/breadth_first_plans.h"
#include "support/file_bytes.h"
#include "support/hand_catalogue.h"
#include "support/temp_directory.h"
#include "terminal/cell.h"
#include "text/cp437.h"
#include "widgets/pick_grid.h"
#include "widgets/plan_window.h"

namespace bw::test {
namespace {

// Step 1 hides the indices with remainder 1, step 2 those with remainder 2,
// step 3 those with remainder 0; the lowest researchable advance never is.

// Tow needs Axe, which step 1 hides: the only way starts with the detour Dig.
std::string DetourRules() {
  return RulesText({{"Digging", "nil", "nil", "Dig"},
                    {"Axe", "nil", "nil", "Axe"},
                    {"Tower", "Axe", "nil", "Tow"}});
}

// Tem needs Brk and Arc, both offered at step 1. Arc first leaves Brk hidden
// at step 2 (a detour, one step more); Brk first lets Arc through.
std::string TrapRules() {
  return RulesText({{"Zither", "nil", "nil", "Zit"},
                    {"Temple", "Arc", "Brk", "Tem"},
                    {"Brick", "nil", "nil", "Brk"},
                    {"Arch", "nil", "nil", "Arc"}});
}

Catalogue CatalogueOf(const std::string& rules) {
  Catalogue catalogue;
  std::string error;
  EXPECT_TRUE(ReadCatalogueText(rules, catalogue, error)) << error;
  return catalogue;
}

// The abbreviations the current block marks: a mark in the goal's colour
// after the abbreviation (or its "*" in that colour), nowhere else.
std::set<std::string> Marked(const ScreenModel& screen) {
  std::set<std::string> marked;
  for (int row = 5; row <= 16; ++row) {
    for (int column = 2; column <= 80; ++column) {
      if (AttrAt(screen, row, column) != kAttrGoalMark) continue;
      const int start = std::max(1, column - 3);
      std::string text = TextAt(screen, row, start, column - start);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      while (!text.empty() && text.front() == ' ') text.erase(0, 1);
      // A "*" in the gap stands after an abbreviation of up to 3 characters.
      if (!text.empty() && text.find('*') != std::string::npos) text.erase(text.find('*'));
      marked.insert(text);
    }
  }
  return marked;
}

std::set<std::string> Abbreviations(const Catalogue& catalogue, const AdvanceSet& set) {
  std::set<std::string> names;
  for (AdvanceIndex a : set) names.insert(AbbreviationOf(catalogue, a));
  return names;
}

// Row 1 after the free-advance status, where the goal stands.
std::string GoalLine(const ScreenModel& screen) {
  std::string text = TextAt(screen, 1, 1, kScreenColumns);
  const std::size_t status = text.find("Number of free advances:");
  if (status == std::string::npos) return "(no status on row 1)";
  // After the count and the blanks that follow it.
  const std::size_t goal =
      text.find_first_not_of(' ', text.find(' ', text.find_first_of("0123456789", status)));
  if (goal == std::string::npos) return "";
  text.erase(0, goal);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

HeadlessResult PlayWithGoal(const std::string& rules, const std::string& goal,
                            const std::vector<KeyPress>& keys,
                            std::vector<std::string> params = {}) {
  HeadlessSetup setup = Game(rules, std::move(params), keys);
  setup.Goal = goal;
  HeadlessResult run = RunHeadless(setup);
  EXPECT_TRUE(run.KeysRanOut) << "the program ended: " << run.ExitCode << " " << run.Output;
  return run;
}

// A turn of the mouse wheel over the screen.
KeyPress Wheel(std::uint8_t scanCode) {
  KeyPress key;
  key.Scan = scanCode;
  key.Row = 10;
  key.Column = 10;
  return key;
}

// The keys that record `abbreviation` through the prompt, wherever it is.
std::vector<KeyPress> Typed(const std::string& abbreviation) {
  std::vector<KeyPress> keys;
  for (char c : abbreviation) keys.push_back(KeyFor(std::string(1, c)));
  keys.push_back(KeyFor("ENTER"));
  return keys;
}

// From the start, the marked advance (the first in catalogue order) is
// recorded step after step. At every step the marks are the reference's
// first steps and row 1 counts down from the first announcement to "Goal
// reached" in exactly that many steps; full mode marks the same.
void FollowTheMarks(const std::string& rules, const std::string& goal, const AdvanceSet& targets) {
  SCOPED_TRACE(goal);
  const Catalogue catalogue = CatalogueOf(rules);
  std::vector<KeyPress> keys;
  AdvanceSet known;
  int announced = -1;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const HeadlessResult run = PlayWithGoal(rules, goal, keys);
    const std::optional<int> left = ReferenceShortest(catalogue, known, step, targets);
    ASSERT_TRUE(left.has_value());
    if (announced < 0) announced = *left;
    ASSERT_EQ(*left, announced - (step - 1)) << "a marked advance took no step off the plan";
    if (*left == 0) {
      EXPECT_EQ(GoalLine(run.Screen).substr(0, 14), "Goal reached: ");
      EXPECT_TRUE(Marked(run.Screen).empty());
      EXPECT_EQ(step - 1, announced);
      return;
    }
    const AdvanceSet expected = ReferenceFirstSteps(catalogue, known, step, targets);
    EXPECT_EQ(Marked(run.Screen), Abbreviations(catalogue, expected)) << DumpScreen(run.Screen);
    EXPECT_NE(GoalLine(run.Screen).find(": " + std::to_string(*left) + " step"), std::string::npos)
        << GoalLine(run.Screen);
    const HeadlessResult full = PlayWithGoal(rules, goal, keys + Script({"F5"}));
    EXPECT_EQ(Marked(full.Screen), Abbreviations(catalogue, expected)) << DumpScreen(full.Screen);

    ASSERT_FALSE(expected.Empty());
    const auto next = static_cast<AdvanceIndex>(expected.Lowest());
    keys = keys + Typed(AbbreviationOf(catalogue, next));
    known.Insert(next);
  }
}

TEST(GoalMarks, AreTheFirstStepsOfEveryShortestPlanAllTheWayToTheGoal) {
  FollowTheMarks(DetourRules(), "Tow", SetOf({2}));
  FollowTheMarks(TrapRules(), "Tem", SetOf({1}));
  FollowTheMarks(SmallRules(), "CoL", SetOf({6}));
  FollowTheMarks(SmallRules(), "Code of Laws", SetOf({6}));
  // Several advances at once: Wri and Mas, and CoL with Hor.
  FollowTheMarks(SmallRules(), "Wri Mas", SetOf({3, 5}));
  FollowTheMarks(SmallRules(), "Code of Laws, hor", SetOf({6, 4}));
}

TEST(GoalMarks, ADetourAloneIsMarkedAndRowOneSaysSo) {
  const HeadlessResult run = PlayWithGoal(DetourRules(), "Tow", {});
  EXPECT_EQ(Marked(run.Screen), (std::set<std::string>{"Dig"}));
  EXPECT_EQ(GoalLine(run.Screen), "Goal Tow: 3 steps, detour");
  // The trap: only Brk keeps the plan at three steps, and it is on the way.
  const HeadlessResult trap = PlayWithGoal(TrapRules(), "Tem", {});
  EXPECT_EQ(Marked(trap.Screen), (std::set<std::string>{"Brk"}));
  EXPECT_EQ(GoalLine(trap.Screen), "Goal Tem: 3 steps");
}

TEST(GoalMarks, TheMarkLeavesTheCursorTheRedCellsAndTheHeaderAlone) {
  // Brief mode: the cursor on the marked Brk keeps the cursor colour, the
  // mark stands in the column after it.
  const HeadlessResult brief = PlayWithGoal(TrapRules(), "Tem", Script({"DN"}));
  EXPECT_EQ(CursorText(brief.Screen), "Brk");
  const int row = 6;  // Zit, Brk, Arc: Brk on the second row of cells
  EXPECT_EQ(TextAt(brief.Screen, row, 1, 3), "Brk");
  EXPECT_EQ(AttrAt(brief.Screen, row, 1), kAttrAlert);
  EXPECT_EQ(brief.Screen.At(row, 4).Char, Cp437ToUnicode(kGoalMarkGlyph));
  EXPECT_EQ(AttrAt(brief.Screen, row, 4), kAttrGoalMark);

  // Full mode at step 2 after Arc: Zit is the first advance ("*"), Brk is
  // hidden in red and unmarked; the typed-in advance above the rule keeps
  // its cursor colour.
  const HeadlessResult full = PlayWithGoal(TrapRules(), "Tem", Typed("Arc") + Script({"F5"}));
  bool sawHidden = false;
  for (int r = 5; r <= 16; ++r) {
    for (int column = 2; column <= 80; ++column) {
      sawHidden = sawHidden || AttrAt(full.Screen, r, column) == kAttrHidden;
      if (AttrAt(full.Screen, r, column) == kAttrGoalMark) {
        EXPECT_NE(AttrAt(full.Screen, r, column - 1), kAttrHidden) << "a hidden cell is marked";
      }
    }
  }
  EXPECT_TRUE(sawHidden) << "Brk is hidden at step 2";
  EXPECT_EQ(Marked(full.Screen), (std::set<std::string>{"Zit"}));

  // A typed-in advance taken back waits above the rule, unmarked.
  const HeadlessResult header = PlayWithGoal(TrapRules(), "Tem", Typed("Tem") + Script({"BS"}));
  EXPECT_EQ(CursorText(header.Screen), "Tem");
  EXPECT_EQ(Marked(header.Screen), (std::set<std::string>{"Brk"}));
}

TEST(GoalMarks, UndoAndRedoBringTheMarksOfTheirStep) {
  const Catalogue catalogue = CatalogueOf(TrapRules());
  const HeadlessResult start = PlayWithGoal(TrapRules(), "Tem", {});
  const HeadlessResult after = PlayWithGoal(TrapRules(), "Tem", Typed("Arc"));
  // After the trap, the only shortest way needs the detour Zit.
  EXPECT_EQ(Marked(after.Screen),
            Abbreviations(catalogue, ReferenceFirstSteps(catalogue, SetOf({3}), 2, SetOf({1}))));
  EXPECT_EQ(GoalLine(after.Screen), "Goal Tem: 3 steps, detour");

  const HeadlessResult undone = PlayWithGoal(TrapRules(), "Tem", Typed("Arc") + Script({"BS"}));
  EXPECT_EQ(Marked(undone.Screen), Marked(start.Screen));
  EXPECT_EQ(GoalLine(undone.Screen), "Goal Tem: 3 steps");
  const HeadlessResult redone =
      PlayWithGoal(TrapRules(), "Tem", Typed("Arc") + Script({"BS", "CTRL-RIGHT"}));
  EXPECT_EQ(Marked(redone.Screen), Marked(after.Screen));
  EXPECT_EQ(GoalLine(redone.Screen), "Goal Tem: 3 steps, detour");
}

// Moving the cursor over the offers: the name line gives each one's plan
// length and how much longer than the shortest it is, as the reference
// counts them; "+0" exactly where the mark is.
void CostsFollowTheCursor(const std::string& rules, const std::string& goal,
                          const AdvanceSet& targets, const std::vector<KeyPress>& before,
                          const AdvanceSet& known, int step) {
  SCOPED_TRACE(goal);
  const Catalogue catalogue = CatalogueOf(rules);
  const std::optional<int> whole = ReferenceShortest(catalogue, known, step, targets);
  ASSERT_TRUE(whole.has_value());
  const AdvanceSet offered = ReferenceOffered(catalogue, known, step).Without(known);
  std::set<std::string> seen;
  std::vector<KeyPress> keys = before;
  for (int moves = 0; moves < offered.Count(); ++moves) {
    const HeadlessResult run = PlayWithGoal(rules, goal, keys);
    const std::string under = CursorText(run.Screen);
    AdvanceIndex advance = 0;
    ASSERT_TRUE(FindAbbreviation(catalogue, under, advance)) << under;
    ASSERT_TRUE(offered.Contains(advance)) << under;
    AdvanceSet after = known;
    after.Insert(advance);
    const std::optional<int> rest = ReferenceShortest(catalogue, after, step + 1, targets);
    std::string expected = "goal: no plan found";
    if (rest) {
      const int steps = *rest + 1;
      expected = "goal " + std::to_string(steps) + (steps == 1 ? " step" : " steps") + ", +" +
                 std::to_string(steps - *whole);
    }
    const std::string line = NameLine(run.Screen);
    EXPECT_NE(line.find("\xFA " + expected), std::string::npos) << under << ": " << line;
    EXPECT_EQ(line.find(", +0") != std::string::npos, Marked(run.Screen).count(under) == 1)
        << under;
    seen.insert(under);
    keys = keys + Script({"DN"});
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(offered.Count())) << "every offer was visited";
}

TEST(GoalCost, TheNameLineGivesEachOffersPlanAgainstTheShortest) {
  CostsFollowTheCursor(TrapRules(), "Tem", SetOf({1}), {}, {}, 1);
  CostsFollowTheCursor(SmallRules(), "CoL", SetOf({6}), {}, {}, 1);
  CostsFollowTheCursor(SmallRules(), "CoL, Mas", SetOf({5, 6}), Typed("Cer"), SetOf({2}), 2);
  // Without a goal the name line is as it always was.
  EXPECT_EQ(NameLine(Play({}).Screen), "Alphabet \xFA opens: Wri, CoL");
}

// While the free advances are recorded (steps 0 and below) the game, not the
// player, chooses: no marks, no costs, row 1 and F3 say the goal is planned
// once they are in; from step 1 the plan is the player's again.
TEST(GoalAtTheFreeAdvances, IsPlannedOnlyOnceTheyAreRecorded) {
  const std::vector<KeyPress> two = Script({"+", "+"});  // step -1
  const HeadlessResult start = PlayWithGoal(TrapRules(), "Tem", two);
  EXPECT_EQ(GoalLine(start.Screen), "Goal Tem: after free advances") << DumpScreen(start.Screen);
  EXPECT_TRUE(Marked(start.Screen).empty()) << DumpScreen(start.Screen);
  EXPECT_EQ(NameLine(start.Screen), "Zither") << "no cost";
  const HeadlessResult page = PlayWithGoal(TrapRules(), "Tem", two + Script({"F3"}));
  EXPECT_EQ(Trimmed(page.Screen, 3),
            "Temple (Tem): planned from step 1, once the free advances are recorded");
  EXPECT_EQ(Trimmed(page.Screen, 4),
            "The game hands out the free advances itself at steps 0 and below: they are no");
  const struct {
    const char* What;
    std::vector<KeyPress> Keys;
    const char* Goal;
    const char* Line;
    std::set<std::string> Marks;
  } cases[] = {
      {"one free advance still to come", two + Typed("Zit"), "Tem", "Goal Tem: after free advances",
       {}},
      {"a target given free is reached", two + Typed("Brk"), "Brk", "Goal reached: Brk", {}},
      {"one the rules bar is said at once", Script({"+"}), "Sec", "Goal Sec cannot be reached",
       {}},
      {"step 1: the player's plan", two + Typed("Zit") + Typed("Arc"), "Tem",
       "Goal Tem: 2 steps", {"Brk"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string rules =
        std::string(c.Goal) == "Sec" ? SmallRules() : TrapRules();
    const HeadlessResult run = PlayWithGoal(rules, c.Goal, c.Keys);
    EXPECT_EQ(GoalLine(run.Screen), c.Line) << DumpScreen(run.Screen);
    EXPECT_EQ(Marked(run.Screen), c.Marks);
  }
}

// How often the goal's view was worked out in a run with these keys.
int SearchesWith(const std::string& rules, const std::vector<KeyPress>& keys) {
  HeadlessSetup setup = Game(rules, {}, keys);
  setup.Goal = "Tem";
  int searches = -1;
  RunHeadlessWith(setup, [&](const std::vector<std::string>& params, ProgramEnvironment& env) {
    auto program = std::make_unique<Program>(env.terminal);
    try {
      return RunProgramOn(*program, params, env);
    } catch (...) {
      searches = program->Game.GoalSearches();
      throw;
    }
  });
  return searches;
}

TEST(GoalMarks, AreWorkedOutOnlyWhenTheHistoryOrTheGoalChanges) {
  EXPECT_EQ(SearchesWith(TrapRules(), {}), 1);
  // Cursor moves, the name window, help, the plan window, a cancelled
  // prompt and editor, the mode switch (same history) and the exit question:
  // no new search.
  EXPECT_EQ(SearchesWith(TrapRules(), Script({"DN", "UP",  "LEFT", "SPACE", "x",    "F1", "x",
                                              "x",  "F3",  "x",    "a",     "ESC",  "F2", "ESC",
                                              "F5", "F10", "n",    "F5",    "PGUP", "x"})),
            1);
  // A step, its undo and its redo: one each; setting the goal again: one.
  EXPECT_EQ(SearchesWith(TrapRules(), Typed("Brk") + Script({"BS", "CTRL-RIGHT"})), 4);
  EXPECT_EQ(SearchesWith(TrapRules(), Script({"F2", "BS", "BS", "BS", "a", "r", "c", "ENTER"})), 2);
}

TEST(GoalEditor, SetsTheGoalByAbbreviationNameOrPrefixAndClearsIt) {
  struct Case {
    std::string Typed;
    std::string Line;
  };
  const Case cases[] = {
      {"tem", "Goal Tem: 3 steps"},     // an abbreviation in any case
      {"TEMPLE", "Goal Tem: 3 steps"},  // a full name in any case
      {"Te", "Goal Tem: 3 steps"},      // the start of one name
      {"Arch", "Goal Arc: 1 step"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    const HeadlessResult run = Play(Script({"F2"}) + Typed(c.Typed), TrapRules());
    EXPECT_EQ(GoalLine(run.Screen), c.Line);
    EXPECT_EQ(Trimmed(run.Screen, 12), "") << "the editor is closed";
  }
  // An empty field clears the goal: row 1 and the block as without one.
  const HeadlessResult none = Play({}, TrapRules());
  std::vector<KeyPress> clear = Script({"F2"});
  for (int i = 0; i < 3; ++i) Append(clear, {"BS"});
  Append(clear, {"ENTER"});
  const HeadlessResult cleared = PlayWithGoal(TrapRules(), "Tem", clear);
  EXPECT_EQ(Differences(none.Screen, cleared.Screen), "");
  // Esc keeps the goal as it was.
  const HeadlessResult kept = PlayWithGoal(TrapRules(), "Tem", Script({"F2", "x", "ESC"}));
  EXPECT_EQ(GoalLine(kept.Screen), "Goal Tem: 3 steps");
}

// With a goal set, F2 shows its text: typing replaces it, the keys that move
// or delete keep it for editing, Ctrl+U empties the field.
TEST(GoalEditor, TypingReplacesTheGoalShownAndEditingKeysKeepIt) {
  struct Case {
    const char* What;
    std::vector<KeyPress> Keys;
    std::string Line;
  };
  const Case cases[] = {
      {"typed anew", Script({"F2"}) + Typed("Arc"), "Goal Arc: 1 step"},
      {"End, then more", Script({"F2", "END"}) + Typed(" Arc"), "Goal Tem+Arc: 3 steps"},
      {"Home, then more", Script({"F2", "HOME"}) + Typed("Arc "), "Goal Tem+Arc: 3 steps"},
      {"Left, then more", Script({"F2", "LEFT", "LEFT", "LEFT"}) + Typed("Arc,"),
       "Goal Tem+Arc: 3 steps"},
      {"Backspace, then more", Script({"F2", "BS", "BS"}) + Typed("emple, zit"),
       "Goal Zit+Tem: 4 steps"},
      {"Ctrl+U, then a new one", Script({"F2", "LEFT", "CTRL-U"}) + Typed("Brk"),
       "Goal Brk: 1 step"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const HeadlessResult run = PlayWithGoal(TrapRules(), "Tem", c.Keys);
    EXPECT_EQ(GoalLine(run.Screen), c.Line);
  }
  // Ctrl+U and Enter: no goal, as with an empty field.
  const HeadlessResult cleared =
      PlayWithGoal(TrapRules(), "Tem", Script({"F2", "CTRL-U", "ENTER"}));
  EXPECT_EQ(GoalLine(cleared.Screen), "");
  // A refused text stays to be corrected: typing then goes in at the cursor.
  const HeadlessResult corrected =
      PlayWithGoal(TrapRules(), "Tem", Script({"F2"}) + Typed("Xy") + Script({"z"}));
  EXPECT_EQ(TextAt(corrected.Screen, 10, 9, 10), "Goal: Xyz ");
}

// Twenty advances by their names, the longest of the game's rules among
// them, go into the field whole; a text at the field's end is refused with
// a word, never cut.
TEST(GoalEditor, TheFieldHoldsTwentyNamesAndSaysWhenItIsFull) {
  const std::string rules = ReadBytes(std::filesystem::path(BW_SOURCE_DIR) / "examples/rules.txt");
  const Catalogue catalogue = CatalogueOf(rules);
  std::vector<std::string> names;
  for (int i = catalogue.FirstIndex; i <= catalogue.LastIndex && names.size() < 20; ++i) {
    const AdvanceRecord& record = catalogue.Records[static_cast<std::size_t>(i)];
    if (record.Name.size() >= 14) names.push_back(record.Name);
  }
  ASSERT_EQ(names.size(), 20u);
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  HeadlessSetup setup = Game(rules, {"g.sav"}, Script({"F2"}) + Typed(text) + Script({"F10", "y"}));
  const HeadlessResult run = RunHeadless(setup);
  ASSERT_EQ(run.Files.count("g.sav.goal"), 1u) << DumpScreen(run.Screen);
  std::string line = run.Files.at("g.sav.goal");
  ASSERT_GT(line.size(), 2u);
  ASSERT_EQ(line.substr(line.size() - 2), "\r\n");
  line.resize(line.size() - 2);
  const TargetList stored = ParseGoal(catalogue, line);
  ASSERT_TRUE(stored.Ok) << stored.Problem << "\n" << line;
  EXPECT_EQ(stored.Targets, ParseGoal(catalogue, text).Targets);
  EXPECT_EQ(stored.Targets.size(), 20u);

  // Full: the character is refused and said so; the text stays as it was.
  const std::string long640(640, 'x');
  const HeadlessResult full = Play(Script({"F2"}) + TypeKeys(long640 + "y"), TrapRules());
  EXPECT_NE(RowText(full.Screen, 11).find("The field is full: a goal takes up to 640 characters"),
            std::string::npos)
      << DumpScreen(full.Screen);
  EXPECT_EQ(AttrAt(full.Screen, 11, 9), kAttrAlert);
  // The field shows the text's end, the cursor after it.
  EXPECT_EQ(TextAt(full.Screen, 10, 15, 57), std::string(57, 'x'));
  EXPECT_EQ(full.Screen.CursorColumn, 72);
  EXPECT_EQ(TextAt(full.Screen, 10, 14, 1), "\xAE") << "the text's start is out of view";
  EXPECT_EQ(TextAt(full.Screen, 10, 73, 1), " ") << "its end is not";
  // The next change of the text puts the answer back.
  const HeadlessResult changed =
      Play(Script({"F2"}) + TypeKeys(long640 + "y") + Script({"BS"}), TrapRules());
  EXPECT_EQ(RowText(changed.Screen, 11).find("The field is full"), std::string::npos);
}

TEST(GoalEditor, TheNamesAsPlayersSayThem) {
  const std::string rules = RulesText({{"The Republic", "nil", "nil", "Rep"},
                                       {"Bridge Building", "nil", "nil", "BB"},
                                       {"The Wheel", "nil", "nil", "Whe"}});
  struct Case {
    std::string Typed;
    std::string Goal;  // row 1 up to the count
  };
  const Case cases[] = {
      {"Republic", "Goal Rep"}, {"wheel, republic", "Goal Rep+Whe"}, {"The Wheel", "Goal Whe"},
      {"WHEEL", "Goal Whe"},    {"repub whe", "Goal Rep+Whe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    const HeadlessResult run = Play(Script({"F2"}) + Typed(c.Typed), rules);
    const std::string line = GoalLine(run.Screen);
    EXPECT_EQ(line.substr(0, line.find(':')), c.Goal) << line;
  }
  // "nil" and "no" are answered in the prompt's words.
  for (const std::string word : {"nil", "no"}) {
    const HeadlessResult run = Play(Script({"F2"}) + Typed(word), rules);
    EXPECT_NE(RowText(run.Screen, 11).find(word + " is no advance"), std::string::npos)
        << DumpScreen(run.Screen);
  }
}

TEST(GoalEditor, NamesWhatTheTextWouldSetAndRefusesWhatNamesNothingOrMany) {
  // While typing: the name the field would set, under it.
  HeadlessResult run = Play(Script({"F2", "t", "e"}), TrapRules());
  EXPECT_NE(RowText(run.Screen, 11).find("goal: Temple"), std::string::npos)
      << DumpScreen(run.Screen);

  struct Case {
    std::string Typed;
    std::string Said;
  };
  const Case cases[] = {
      {"Xyz", "no advance has the abbreviation or name Xyz"},
      {"A", "A: did you mean Arc Arch, Axe Axe?"},
  };
  const std::string rules = RulesText({{"Arch", "nil", "nil", "Arc"},
                                       {"Axe", "nil", "nil", "Axe"},
                                       {"Brick", "nil", "nil", "Brk"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    run = Play(Script({"F2"}) + Typed(c.Typed), rules);
    EXPECT_NE(RowText(run.Screen, 11).find(c.Said), std::string::npos) << DumpScreen(run.Screen);
    EXPECT_EQ(AttrAt(run.Screen, 11, 9), kAttrAlert);
    // Still open, the text kept: one more letter makes it right.
    const HeadlessResult fixed =
        Play(Script({"F2"}) + Typed(c.Typed) + Script({"BS", "BS", "BS", "b", "r", "k", "ENTER"}),
             rules);
    EXPECT_EQ(GoalLine(fixed.Screen), "Goal Brk: 1 step");
  }
}

// A run that sets the goal `typed` with F2 and quits; what the goal file
// then holds, and a second run set to start beside it with F3 open.
struct GoalKept {
  std::string File;
  HeadlessSetup Again;
};
GoalKept SetAndRestart(const std::string& typed) {
  HeadlessSetup first = Game(SmallRulesWithThings(), {"g.sav"},
                             Script({"F2"}) + Typed(typed) + Script({"F10", "WAIT", "y"}));
  const HeadlessResult quit = RunHeadless(first);
  EXPECT_EQ(quit.ExitCode, 0) << quit.Output << DumpScreen(quit.Screen);
  GoalKept kept{quit.Files.count("g.sav.goal") ? quit.Files.at("g.sav.goal") : "",
                Game(SmallRulesWithThings(), {"g.sav"}, Script({"F3"}))};
  kept.Again.SaveText = quit.SaveFile.value_or("");
  kept.Again.Prepare = [file = kept.File](const std::filesystem::path& dir) {
    std::ofstream(dir / "g.sav.goal", std::ios::binary) << file;
  };
  return kept;
}

TEST(GoalFile, AGoalByAWonderIsNamedAsAskedAndKeptSo) {
  GoalKept kept = SetAndRestart("great lib");
  EXPECT_EQ(kept.File, "Great Library\r\n");
  HeadlessSetup& again = kept.Again;
  const HeadlessResult plan = RunHeadless(again);
  EXPECT_EQ(Trimmed(plan.Screen, 3), "2 steps to the Great Library (Writing)") << DumpScreen(plan.Screen);
  again.Keys = {};
  EXPECT_EQ(GoalLine(RunHeadless(again).Screen), "Goal Great Library: 2 steps");
  // The editor says what the name stands for before Enter sets it.
  const HeadlessResult typing = Play(Script({"F2"}) + TypeKeys("Pike"), SmallRulesWithThings());
  std::string page;
  for (int row = 1; row <= 25; ++row) page += RowText(typing.Screen, row) + "\n";
  EXPECT_NE(page.find("goal: Pikemen (Horseback Riding)"), std::string::npos) << page;
}

TEST(GoalFile, TheAvoidedAdvancesAreKeptAndF3ListsThem) {
  GoalKept kept = SetAndRestart("Wri -masonry, -Great Library");
  EXPECT_EQ(kept.File, "Wri, -Mas, -Great Library\r\n");
  HeadlessSetup& again = kept.Again;
  const HeadlessResult plan = RunHeadless(again);
  EXPECT_EQ(Trimmed(plan.Screen, 3), "2 steps to Writing (Wri)") << DumpScreen(plan.Screen);
  EXPECT_EQ(Trimmed(plan.Screen, 4), "avoiding Masonry (Mas) and Code of Laws (CoL)");
  // Row 1 keeps its form; the marks are those of plans that avoid them.
  again.Keys = {};
  const HeadlessResult step = RunHeadless(again);
  EXPECT_EQ(GoalLine(step.Screen), "Goal Wri: 2 steps");
  EXPECT_EQ(Marked(step.Screen), (std::set<std::string>{"Alp"}));
}

TEST(GoalFile, TheGoalOutlivesTheRunBesideTheSaveFileWhoseFormatStays) {
  HeadlessSetup first =
      Game(TrapRules(), {"g.sav"},
           Script({"F2"}) + Typed("Tem") + Typed("Brk") + Script({"F10", "WAIT", "y"}));
  const HeadlessResult quit = RunHeadless(first);
  ASSERT_EQ(quit.ExitCode, 0) << quit.Output << DumpScreen(quit.Screen);
  ASSERT_EQ(quit.Files.count("g.sav.goal"), 1u);
  // Its line ends as the save file's, on every system.
  EXPECT_EQ(quit.Files.at("g.sav.goal"), "Tem\r\n");
  EXPECT_EQ(quit.SaveFile, "0\r\nBrk\r\n") << "the save file as without a goal";

  HeadlessSetup again = Game(TrapRules(), {"g.sav"});
  again.SaveText = *quit.SaveFile;
  again.Prepare = [&](const std::filesystem::path& dir) {
    std::ofstream(dir / "g.sav.goal", std::ios::binary) << quit.Files.at("g.sav.goal");
  };
  const HeadlessResult restarted = RunHeadless(again);
  EXPECT_EQ(GoalLine(restarted.Screen), "Goal Tem: 2 steps");
  EXPECT_EQ(Marked(restarted.Screen), (std::set<std::string>{"Arc"}));
  // One with a line feed alone (an older run's, or one written by hand)
  // reads the same.
  for (const char* text : {"Tem\n", "Tem"}) {
    HeadlessSetup older = again;
    older.Prepare = [text](const std::filesystem::path& dir) {
      std::ofstream(dir / "g.sav.goal", std::ios::binary) << text;
    };
    EXPECT_EQ(GoalLine(RunHeadless(older).Screen), "Goal Tem: 2 steps") << text;
  }

  // Cleared, the file goes; a goal file that names nothing is said and kept.
  again.Keys = Script({"F2", "BS", "BS", "BS", "ENTER"});
  const HeadlessResult cleared = RunHeadless(again);
  EXPECT_EQ(cleared.Files.count("g.sav.goal"), 0u);
  again.Keys = {};

  // A goal longer than a line of text elsewhere is read whole, not cut into
  // other names.
  HeadlessSetup chain = Game(ChainRules(70), {"g.sav"});
  std::string all;
  for (int i = 0; i < 70; ++i)
    all += (i > 0 ? ", C" : "C") + std::string(i < 10 ? "0" : "") + std::to_string(i);
  ASSERT_GT(all.size(), 255u);
  chain.Prepare = [&](const std::filesystem::path& dir) {
    std::ofstream(dir / "g.sav.goal", std::ios::binary) << all << "\n";
  };
  const HeadlessResult whole = RunHeadless(chain);
  EXPECT_EQ(GoalLine(whole.Screen), "Goal C00+69 more: 70 steps") << DumpScreen(whole.Screen);
  again.Prepare = [](const std::filesystem::path& dir) {
    std::ofstream(dir / "g.sav.goal", std::ios::binary) << "Xyz\n";
  };
  const HeadlessResult faulty = RunHeadless(again);
  EXPECT_NE(DumpScreen(faulty.Screen).find("The goal in g.sav.goal is not used"), std::string::npos)
      << DumpScreen(faulty.Screen);
  // The reason is the line the player needs: whole, with the word at fault.
  EXPECT_NE(DumpScreen(faulty.Screen).find("no advance has the abbreviation or name Xyz "),
            std::string::npos)
      << DumpScreen(faulty.Screen);
  EXPECT_EQ(faulty.Files.at("g.sav.goal"), "Xyz\n");

  // F2 then shows that text for correction: mended, it is the goal.
  again.Prepare = [](const std::filesystem::path& dir) {
    std::ofstream(dir / "g.sav.goal", std::ios::binary) << "Xyz, Tem\n";
  };
  again.Keys = Script({"ENTER", "F2"});
  const HeadlessResult shownAgain = RunHeadless(again);
  EXPECT_EQ(TextAt(shownAgain.Screen, 10, 9, 16), "Goal: Xyz, Tem  ")
      << DumpScreen(shownAgain.Screen);
  again.Keys = Script({"ENTER", "F2", "HOME", "DEL", "DEL", "DEL", "DEL", "DEL", "ENTER"});
  const HeadlessResult mended = RunHeadless(again);
  EXPECT_EQ(GoalLine(mended.Screen), "Goal Tem: 2 steps");
  EXPECT_EQ(mended.Files.at("g.sav.goal"), "Tem\r\n");
  // Esc leaves it as it was, for the next F2 too.
  again.Keys = Script({"ENTER", "F2", "ESC", "F2"});
  const HeadlessResult kept = RunHeadless(again);
  EXPECT_EQ(TextAt(kept.Screen, 10, 9, 16), "Goal: Xyz, Tem  ");
  EXPECT_EQ(kept.Files.at("g.sav.goal"), "Xyz, Tem\n");
  again.Keys = {};

  // A goal file that is there but cannot be read is said, not passed over.
  again.Prepare = [](const std::filesystem::path& dir) {
    std::filesystem::create_directory(dir / "g.sav.goal");
  };
  const HeadlessResult unreadable = RunHeadless(again);
  const std::string shown = DumpScreen(unreadable.Screen);
#ifdef _WIN32
  // Windows gives its own error number and words for a directory.
  EXPECT_NE(shown.find("Cannot read the goal file g.sav.goal: "), std::string::npos) << shown;
  EXPECT_NE(shown.find("(error "), std::string::npos) << shown;
#else
  EXPECT_NE(shown.find("Cannot read the goal file g.sav.goal: Is a directory (error 21)"),
            std::string::npos)
      << shown;
#endif
  EXPECT_NE(shown.find("F2 sets a new goal."), std::string::npos) << shown;
}

TEST(GoalOnTheCommandLine, ATextThatNamesNothingStopsTheStart) {
  HeadlessSetup setup = Game(TrapRules(), {"g.sav"});
  setup.Goal = "Tem, Q";
  const HeadlessResult run = RunHeadless(setup);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Errors.find("Error: --goal: no advance has the abbreviation or name Q"),
            std::string::npos)
      << run.Output;
}

TEST(PlanWindow, F3ShowsThePlanAsPlanPrintsItAndAnyOtherKeyCloses) {
  const HeadlessResult start = PlayWithGoal(TrapRules(), "Tem", {});
  const HeadlessResult shown = PlayWithGoal(TrapRules(), "Tem", Script({"F3"}));
  EXPECT_EQ(Trimmed(shown.Screen, 1), "The plan toward the goal");
  EXPECT_EQ(Trimmed(shown.Screen, 3), "3 steps to Temple (Tem)");
  EXPECT_EQ(Trimmed(shown.Screen, 4), "   1  Brk  Brick");
  EXPECT_EQ(Trimmed(shown.Screen, 5), "   2  Arc  Arch");
  EXPECT_EQ(Trimmed(shown.Screen, 6), "   3  Tem  Temple");
  EXPECT_EQ(Trimmed(shown.Screen, 25), "Press any key...");
  const HeadlessResult closed = PlayWithGoal(TrapRules(), "Tem", Script({"F3", "LEFT"}));
  EXPECT_EQ(Differences(start.Screen, closed.Screen), "") << "the key only closes the window";
  const HeadlessResult wheel =
      PlayWithGoal(TrapRules(), "Tem", Script({"F3"}) + std::vector{Wheel(scan::WheelDown)});
  EXPECT_EQ(Trimmed(wheel.Screen, 1), "The plan toward the goal")
      << "a turn of the wheel closes nothing";

  // A detour's reason goes on under the name.
  const HeadlessResult detour = PlayWithGoal(DetourRules(), "Tow", Script({"F3"}));
  EXPECT_EQ(Trimmed(detour.Screen, 4), "   1  Dig  Digging");
  EXPECT_EQ(Trimmed(detour.Screen, 5),
            "           detour: every advance needed is hidden at this step");
  // Under the plan, what the marks mean; the marked Dig is named a detour.
  EXPECT_EQ(Trimmed(detour.Screen, 9), "Each marked advance begins a shortest plan: Dig.");
  EXPECT_EQ(Trimmed(detour.Screen, 10), "Marked, not needed by the goal (detours): Dig.");
  EXPECT_EQ(Trimmed(detour.Screen, 11),
            "A plan may need a detour: the game hides one group of advances at each choice.");
  // Without a goal it says how to set one.
  const HeadlessResult none = Play(Script({"F3"}), TrapRules());
  EXPECT_EQ(Trimmed(none.Screen, 3), "No goal is set: F2 sets one.");
}

TEST(PlanWindow, ALongPlanScrollsAndTellsWhichLinesShow) {
  // A chain of 40: a plan of 40 steps, longer than the window, then a blank
  // line and two on the marks, and four on the advance under the cursor.
  const std::string rules = ChainRules(40);
  HeadlessResult run = PlayWithGoal(rules, "C39", Script({"F3"}));
  EXPECT_NE(RowText(run.Screen, 1).find("lines 1-21 of 48"), std::string::npos);
  EXPECT_EQ(Trimmed(run.Screen, 3), "40 steps to C39 (C39)");
  run = PlayWithGoal(rules, "C39", Script({"F3", "PGDN", "DN"}));
  EXPECT_NE(RowText(run.Screen, 1).find("lines 23-43 of 48"), std::string::npos);
  EXPECT_EQ(Trimmed(run.Screen, 21), "  40  C39  C39");
  EXPECT_EQ(Trimmed(run.Screen, 23), "Each marked advance begins a shortest plan: C00.");
  run = PlayWithGoal(rules, "C39", Script({"F3", "END", "HOME", "UP"}));
  EXPECT_EQ(Trimmed(run.Screen, 3), "40 steps to C39 (C39)");
  run = PlayWithGoal(rules, "C39",
                     Script({"F3"}) + std::vector{Wheel(scan::WheelDown), Wheel(scan::WheelDown),
                                                  Wheel(scan::WheelUp)});
  EXPECT_NE(RowText(run.Screen, 1).find("lines 4-24 of 48"), std::string::npos)
      << "the wheel scrolls three lines a turn";
  run = PlayWithGoal(rules, "C39", Script({"F3", "x"}));
  EXPECT_EQ(GoalLine(run.Screen), "Goal C39: 40 steps");

  // On a screen of 24 rows the window ends on row 24, a line shorter.
  HeadlessSetup short24 = Game(rules, {}, Script({"F3", "END"}));
  short24.Goal = "C39";
  short24.TerminalLines = 24;
  run = RunHeadless(short24);
  EXPECT_NE(RowText(run.Screen, 1).find("lines 29-48 of 48"), std::string::npos)
      << DumpScreen(run.Screen);
  EXPECT_EQ(Trimmed(run.Screen, 15), "  40  C39  C39");
  EXPECT_EQ(Trimmed(run.Screen, 18),
            "A plan may need a detour: the game hides one group of advances at each choice.");
  // Last, what the advance under the cursor needs and opens.
  EXPECT_EQ(Trimmed(run.Screen, 20), "Under the cursor: C00 (C00)");
  EXPECT_EQ(Trimmed(run.Screen, 21), "  Needs: nothing");
  EXPECT_EQ(Trimmed(run.Screen, 22), "  Opens: C01 (C01)");
  EXPECT_EQ(TextAt(run.Screen, 24, 1, 6), "<Up>, ");
}

// A state the frame's first pass leaves unproven: row 1 says a proof is under
// way and the offers that begin the best plan found are marked; when the
// proof ends the screen changes without a key: row 1, every mark, and F3 when
// it is open. Once the proof is in, F3 prints what --plan prints.
// The whole screen as text, row after row.
std::string ScreenText(const ScreenModel& screen) {
  std::string text;
  for (int row = 1; row <= screen.Rows; ++row) text += RowText(screen, row) + "\n";
  return text;
}

TEST(BackgroundProof, TheScreenChangesInPlaceWhenTheProofEnds) {
  const BoundDefeatingFiles files = BoundDefeatingGameFiles();
  // A budget in states, so that a machine however busy gives the same answer.
  auto play = [&](const std::vector<KeyPress>& keys, std::int64_t budget = kProofNodeBudget) {
    HeadlessSetup setup = Game(files.Rules, {"game.sav"}, keys);
    setup.SaveText = files.Save;
    setup.Goal = files.Targets;
    setup.ProofBudget = budget;
    HeadlessResult run = RunHeadless(setup);
    EXPECT_TRUE(run.KeysRanOut) << "the program ended: " << run.ExitCode << " " << run.Output;
    return run;
  };
  // The first pass finds a plan of 30 steps without proving it shortest;
  // the offers that begin it carry "?", in the mark's colour.
  const std::set<std::string> starts{"A17", "A19", "A2", "A20", "A23", "A25", "A29", "A4", "A5"};
  const HeadlessResult first = play({});
  EXPECT_EQ(GoalLine(first.Screen), "Goal A5+2 more: 30 steps, proving");
  EXPECT_EQ(Marked(first.Screen), starts);
  EXPECT_NE(ScreenText(first.Screen).find("A5 ?"), std::string::npos) << DumpScreen(first.Screen);

  const HeadlessResult proven = play(Script({"WAKE"}));
  EXPECT_EQ(GoalLine(proven.Screen), "Goal A5+A25+A31: 30 steps");
  EXPECT_EQ(Marked(proven.Screen), starts);
  EXPECT_EQ(ScreenText(proven.Screen).find("A5 ?"), std::string::npos) << DumpScreen(proven.Screen);

  // --budget too small for the proof: it ends unproven, and says so.
  const HeadlessResult cut = play(Script({"WAKE"}), 20500);
  EXPECT_EQ(GoalLine(cut.Screen), "Goal A5+2 more: 30, not proven");
  EXPECT_EQ(Marked(cut.Screen), starts);

  const HeadlessResult during = play(Script({"F3"}));
  EXPECT_EQ(Trimmed(during.Screen, 3), "no plan proven within the search budget");
  EXPECT_EQ(Trimmed(during.Screen, 4), "a proof is under way; this page changes when it ends")
      << DumpScreen(during.Screen);

  const HeadlessResult after = play(Script({"F3", "WAKE"}));
  const std::string page = ScreenText(after.Screen);
  EXPECT_EQ(page.find("not proven"), std::string::npos) << DumpScreen(after.Screen);
  EXPECT_EQ(page.find("a proof is under way"), std::string::npos);
  EXPECT_EQ(Trimmed(after.Screen, 1).substr(0, 24), "The plan toward the goal") << "still open";
  // What --plan prints, line for line (wrapped as the window wraps it).
  TempDirectory directory("proof");
  directory.Write("rules.txt", files.Rules);
  directory.Write("game.sav", files.Save);
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunPlanCommand({files.Targets, "game.sav"}, out, err, directory.Path()), 0) << err.str();
  std::istringstream printed(out.str());
  std::vector<std::string> lines;
  for (std::string line; std::getline(printed, line);) lines.push_back(line);
  // As far as the page shows it.
  int row = 3;
  for (const std::string& line : WrapPlanLines(lines, kScreenColumns)) {
    if (row > after.Screen.Rows - 2) break;
    EXPECT_EQ(Trimmed(after.Screen, row), line) << "row " << row;
    ++row;
  }
  EXPECT_GT(row, 20);
  // The window closes on the next key, and the step shows the proof too.
  const HeadlessResult closed = play(Script({"F3", "WAKE", "ESC"}));
  EXPECT_EQ(Differences(proven.Screen, closed.Screen), "");
}

}  // namespace
}  // namespace bw::test
