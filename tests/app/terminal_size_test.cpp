// The program in terminals of 80x24, 80x25 and larger, and too small ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app_fixture.h"

namespace bw::test {
namespace {

HeadlessResult PlayIn(int lines, int columns, const std::vector<KeyPress>& keys,
                      std::vector<std::string> params = {}, std::optional<std::string> save = {}) {
  HeadlessSetup setup = Game(SmallRules(), std::move(params), keys);
  setup.TerminalLines = lines;
  setup.TerminalColumns = columns;
  setup.SaveText = std::move(save);
  return RunHeadless(setup);
}

// Every screen of a short game: the grid, the name window, the boxes, the
// help pages, the prompt, full mode.
struct Moment {
  const char* What;
  std::vector<KeyPress> Keys;
};
std::vector<Moment> ShortGame() {
  return {
      {"start", {}},
      {"three steps", Script({"ENTER", "DN", "ENTER", "ENTER"})},
      {"full name", Script({"ENTER", "SPACE"})},
      {"exit question", Script({"ENTER", "F10"})},
      {"refusal box", Script({"ENTER", "+"})},
      {"discard question", Script({"ENTER", "BS", "-"})},
      {"help page 1", Script({"ENTER", "F1"})},
      {"help page 2", Script({"ENTER", "F1", "x"})},
      {"prompt", Script({"ENTER", "b", "r"})},
      {"full mode", Script({"ENTER", "ENTER", "F5"})},
  };
}

bool IsHelpPage(const Moment& moment) { return std::string(moment.What).starts_with("help"); }

TEST(TerminalSize, At80x24EveryRowAboveTheListIsAsAt80x25) {
  for (const Moment& moment : ShortGame()) {
    SCOPED_TRACE(moment.What);
    const HeadlessResult tall = PlayIn(25, 80, moment.Keys);
    const HeadlessResult short24 = PlayIn(24, 80, moment.Keys);
    ASSERT_TRUE(tall.KeysRanOut && short24.KeysRanOut);
    EXPECT_EQ(tall.Screen.Rows, 25);
    EXPECT_EQ(short24.Screen.Rows, 24);
    if (IsHelpPage(moment)) {
      // The page leaves out its blank line 24: the footer stays on the bottom row.
      for (int row = 1; row <= 23; ++row)
        EXPECT_EQ(RowText(short24.Screen, row), RowText(tall.Screen, row)) << "row " << row;
      EXPECT_EQ(RowText(tall.Screen, 24), std::string(80, ' '));
      EXPECT_EQ(RowText(short24.Screen, 24), RowText(tall.Screen, 25));
      EXPECT_EQ(AttrAt(short24.Screen, 24, 1), AttrAt(tall.Screen, 25, 1));
      continue;
    }
    for (int row = 1; row <= 17; ++row) {
      for (int column = 1; column <= 80; ++column) {
        ASSERT_EQ(short24.Screen.At(row, column), tall.Screen.At(row, column))
            << row << "," << column << "\n"
            << DumpScreen(short24.Screen);
      }
    }
    EXPECT_EQ(short24.Screen.CursorVisible, tall.Screen.CursorVisible);
    EXPECT_EQ(short24.Screen.CursorRow, tall.Screen.CursorRow);
    EXPECT_EQ(short24.Screen.CursorColumn, tall.Screen.CursorColumn);
    // The hint on the bottom row, nothing drawn below it.
    EXPECT_EQ(TextAt(short24.Screen, 24, 71, 9), "F1 = help");
    EXPECT_EQ(AttrAt(short24.Screen, 24, 71), 112);
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(short24.Screen.At(25, column), Cell{}) << "row 25 is not on a 24-row screen";
  }
}

TEST(TerminalSize, At80x24TheListHasSevenToAColumnStillCentred) {
  // Seven steps: the eight obtainable advances need two columns of seven.
  const std::vector<KeyPress> keys =
      Script({"ENTER", "ENTER", "ENTER", "ENTER", "ENTER", "ENTER", "ENTER"});
  const HeadlessResult tall = PlayIn(25, 80, keys);
  const HeadlessResult short24 = PlayIn(24, 80, keys);
  EXPECT_EQ(Listed(tall.Screen), Listed(short24.Screen));
  const std::string listed = Listed(short24.Screen);
  ASSERT_EQ(std::count(listed.begin(), listed.end(), ' '), 6) << listed;  // seven known

  // 80x25: one column of eight from column (80 - 4) / 2 = 38.
  for (int row = 18; row <= 24; ++row) EXPECT_NE(TextAt(tall.Screen, row, 38, 3), "   ") << row;
  // 80x24: two columns of seven from column (80 - 8) / 2 = 36; the seventh
  // known advance is the last of the first column, the list ends on row 24.
  for (int row = 18; row <= 24; ++row) {
    EXPECT_NE(TextAt(short24.Screen, row, 36, 3), "   ") << row;
    EXPECT_EQ(AttrAt(short24.Screen, row, 36), 112);
    EXPECT_EQ(AttrAt(short24.Screen, row, 43), 112) << "the second column is part of the list";
    EXPECT_EQ(AttrAt(short24.Screen, row, 44), 127) << "and the list ends after it";
    EXPECT_EQ(AttrAt(short24.Screen, row, 35), 127);
  }
  // An eighth step fills the second column's first row.
  const HeadlessResult eight = PlayIn(24, 80, keys + Script({"ENTER"}));
  const std::string eightListed = Listed(eight.Screen);
  EXPECT_EQ(TextAt(eight.Screen, 18, 40, 3),
            eightListed.substr(eightListed.rfind(' ') + 1).substr(0, 3));
}

TEST(TerminalSize, LargerTerminalsGetTheFullScreenUnchanged) {
  for (const Moment& moment : ShortGame()) {
    SCOPED_TRACE(moment.What);
    const HeadlessResult tall = PlayIn(25, 80, moment.Keys);
    for (const auto& [lines, columns] :
         {std::pair{43, 132}, std::pair{26, 80}, std::pair{25, 81}}) {
      const HeadlessResult large = PlayIn(lines, columns, moment.Keys);
      EXPECT_EQ(large.Screen.Rows, 25);
      EXPECT_EQ(Differences(tall.Screen, large.Screen), "") << columns << "x" << lines;
    }
  }
}

TEST(TerminalSize, AResizeBetween24And25RowsLaysEveryScreenOutAfresh) {
  // Wherever the run waits, the screen after a resize is the one a run
  // started at the new size shows: the history, the step's cursor and the
  // open box or page are kept, the list and the pages take the new height.
  for (const Moment& moment : ShortGame()) {
    SCOPED_TRACE(moment.What);
    const HeadlessResult tall = PlayIn(25, 80, moment.Keys);
    const HeadlessResult short24 = PlayIn(24, 80, moment.Keys);
    struct Case {
      const char* What;
      int StartLines;
      std::vector<KeyPress> Resizes;
      const HeadlessResult& Expected;
    };
    const Case cases[] = {
        {"25 to 24", 25, {Resized(24, 80)}, short24},
        {"24 to 25", 24, {Resized(25, 80)}, tall},
        {"25 to 24 to 25", 25, {Resized(24, 80), Resized(25, 80)}, tall},
        {"24 to a larger terminal", 24, {Resized(43, 132)}, tall},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.What);
      const HeadlessResult resized = PlayIn(c.StartLines, 80, moment.Keys + c.Resizes);
      ASSERT_TRUE(resized.KeysRanOut);
      EXPECT_EQ(resized.Screen.Rows, c.Expected.Screen.Rows);
      EXPECT_EQ(Differences(c.Expected.Screen, resized.Screen), "");
      EXPECT_EQ(resized.Screen.CursorVisible, c.Expected.Screen.CursorVisible);
      EXPECT_EQ(resized.Screen.CursorRow, c.Expected.Screen.CursorRow);
      EXPECT_EQ(resized.Screen.CursorColumn, c.Expected.Screen.CursorColumn);
    }
  }
}

TEST(TerminalSize, AfterAResizeTheStepGoesOnWithItsHistoryAndCursor) {
  // Down moves the cursor, the resize comes, Enter records what the cursor
  // was on: the same save file as without the resize.
  const std::vector<KeyPress> before = Script({"ENTER", "DN"});
  const std::vector<KeyPress> after = Script({"ENTER", "F10", "WAIT", "y"});
  const HeadlessResult plain = PlayIn(25, 80, before + after, {"g.sav"});
  for (const auto& resizes : {std::vector<KeyPress>{Resized(24, 80)},
                              std::vector<KeyPress>{Resized(24, 80), Resized(25, 80)}}) {
    const HeadlessResult resized = PlayIn(25, 80, before + resizes + after, {"g.sav"});
    ASSERT_FALSE(resized.KeysRanOut);
    EXPECT_EQ(resized.ExitCode, 0);
    EXPECT_EQ(resized.SaveFile, plain.SaveFile);
  }
}

TEST(TerminalSize, ShrunkBelow24RowsTheNoticeAsksForTheHeightInUse) {
  // Neither height fits: the layout stays, and the notice names its size.
  const HeadlessResult shrunk = PlayIn(25, 80, Script({"ENTER"}) + std::vector{Resized(20, 70)});
  ASSERT_TRUE(shrunk.KeysRanOut);
  EXPECT_EQ(shrunk.Screen.Rows, 25);
  const HeadlessResult grown =
      PlayIn(25, 80, Script({"ENTER"}) + std::vector{Resized(20, 70), Resized(24, 80)});
  EXPECT_EQ(Differences(PlayIn(24, 80, Script({"ENTER"})).Screen, grown.Screen), "");
}

TEST(TerminalSize, TooSmallOnlyTheNoticesWayOutWorksAndItSavesAsF10YDoes) {
  // A save file in another form than the program writes it: the quit from
  // the notice rewrites it exactly as F10 Y at full size does.
  const std::string saved = "1\nalp\n";
  const HeadlessResult f10 = PlayIn(25, 80, Script({"F10", "WAIT", "y"}), {"g.sav"}, saved);
  ASSERT_FALSE(f10.KeysRanOut);
  ASSERT_EQ(f10.ExitCode, 0);
  ASSERT_EQ(f10.SaveFile, "1\r\nAlp\r\n");

  for (const char* quit : {"F10", "CTRL-C", "CTRL-Q"}) {
    SCOPED_TRACE(quit);
    // Enter, Down and + would change the history; n takes the question back.
    const HeadlessResult run = PlayIn(
        20, 60,
        Script({"ENTER", "DN", "ENTER", "+", quit, "n", "ENTER", "y", quit, "x", "WAIT", "Y"}),
        {"g.sav"}, saved);
    EXPECT_FALSE(run.KeysRanOut);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.SaveFile, f10.SaveFile);
    EXPECT_GE(run.Restores, 1);
  }
  // Without the way out the run goes on and the file is left alone.
  const HeadlessResult waiting =
      PlayIn(23, 80, Script({"ENTER", "ENTER", "y", "F10", "n"}), {"g.sav"}, saved);
  EXPECT_TRUE(waiting.KeysRanOut);
  EXPECT_EQ(waiting.SaveFile, saved);
}

}  // namespace
}  // namespace bw::test
