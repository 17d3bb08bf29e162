// Start-up as a player meets it: the banner, the stops before the screen is
// taken over and their exit codes, and the frame the program then draws.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/start_up.h"
#include "app_fixture.h"
#include "files/system_error.h"
#include "support/missing_rules.h"
#include "support/platform.h"
#include "widgets/name_line.h"

namespace bw::test {
namespace {

// Carries its own newline, so an expected output is this text with the message appended directly.
// A run that gets as far as reading keys outputs nothing else.
const std::string kBanner =
    "This program helps to plan the research of advances for the game Civilization II\n";

struct StopCase {
  const char* Title;
  HeadlessSetup Setup;
  std::string Message;  // the line after the banner; empty: the missing-rules lines
};

// Builds 120 advances, A100 to A219. Starting at 100 keeps the names distinct and equally long, so
// each can serve as its own abbreviation, and "nil" prerequisites leave the count as the thing
// under test.
std::string TooManyAdvances() {
  std::vector<std::string> names;
  for (int i = 0; i < 120; ++i) names.push_back("A" + std::to_string(100 + i));
  std::vector<RulesAdvance> lines;
  for (const std::string& name : names) lines.push_back({name, "nil", "nil", name});
  return RulesText(lines);
}

TEST(StartUpStops, EachStopFollowsTheBannerAndExitsWithOne) {
  std::vector<RulesAdvance> badPrereq = SmallGame();
  badPrereq[3] = {"Writing", "Alx", "nil", "Wri"};
  HeadlessSetup directoryNamedRules = Game(std::nullopt);
  directoryNamedRules.Prepare = [](const std::filesystem::path& dir) {
    std::filesystem::create_directory(dir / "rules.txt");
  };
  const StopCase cases[] = {
      {"no rules file", Game(std::nullopt), ""},
      {"a directory named rules.txt", directoryNamedRules, ""},
      {"two parameters", Game(SmallRules(), {"a.sav", "b.sav"}), "Error: too many parameters"},
      {"two parameters and no rules file", Game(std::nullopt, {"a.sav", "b.sav"}), ""},
      {"no tag", Game("@COSMIC\r\n1, 2\r\n"), "text \"@CIVILIZE\" in rules.txt not found"},
      {"a 120th advance", Game(TooManyAdvances()), "Too many of advances in rules.txt"},
      {"an unknown prerequisite", Game(RulesText(badPrereq)),
       "Error in rules.txt: prerequisite Alx does not exist"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.Title);
    const HeadlessResult run = RunHeadless(c.Setup);
    EXPECT_FALSE(run.KeysRanOut) << "the program went on to read keys";
    EXPECT_EQ(run.ExitCode, 1);
    // The banner on standard output, the message on standard error.
    EXPECT_EQ(run.Output, kBanner);
    EXPECT_EQ(run.Errors, c.Message.empty() ? MissingRulesText(run.Directory) : c.Message + "\n");
    EXPECT_GE(run.Restores, 1) << "the terminal must be given back before the message";
    // Only exactly one parameter names a save file.
    if (c.Setup.Params.size() == 2) {
      EXPECT_EQ(run.Files.count("a.sav") + run.Files.count("b.sav"), 0u);
    }
  }
}

// The save file is made before the rules are read (the start's check that
// it can be written: see the errno stops below); a start that then fails
// removes the empty file it made, and nothing else.
TEST(StartUpStops, TheEmptySaveFileAFailedStartMadeIsRemovedAgain) {
  HeadlessSetup faulty = Game("@COSMIC\r\n1, 2\r\n", {"new.sav"});
  HeadlessSetup badGoal = Game(SmallRules(), {"new.sav"});
  badGoal.Goal = "Zz";
  HeadlessSetup emptyBefore = Game(std::nullopt, {"old.sav"});
  emptyBefore.SaveText = "";
  HeadlessSetup textBefore = Game(std::nullopt, {"old.sav"});
  textBefore.SaveText = "0\r\nAlp\r\n";
  const struct {
    const char* What;
    HeadlessSetup Setup;
    std::optional<std::string> Left;  // the save file after the run; none: no file
  } cases[] = {
      {"no rules file", Game(std::nullopt, {"new.sav"}), std::nullopt},
      {"a faulty rules file", faulty, std::nullopt},
      {"a goal that names nothing", badGoal, std::nullopt},
      {"an empty file that was there", emptyBefore, ""},
      {"a file with a history", textBefore, "0\r\nAlp\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const HeadlessResult run = RunHeadless(c.Setup);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Output, kBanner);
    EXPECT_EQ(run.SaveFile, c.Left);
  }
  const HeadlessResult missing = RunHeadless(Game(std::nullopt, {"new.sav"}));
  EXPECT_EQ(missing.Errors, MissingRulesText(missing.Directory));
}

TEST(StartUpStops, ASaveFileThatCannotBeCreatedStopsBeforeTheBannerWithItsErrno) {
  struct Case {
    const char* Name;
    int Errno;
  };
  const Case cases[] = {{"missing/dir/game.sav", test::kErrorNoSuchDirectory},
                        {"adir", test::kErrorIsADirectory}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    HeadlessSetup setup = Game(SmallRules(), {c.Name});
    setup.Prepare = [](const std::filesystem::path& d) {
      std::filesystem::create_directory(d / "adir");
    };
    const HeadlessResult run = RunHeadless(setup);
    EXPECT_FALSE(run.KeysRanOut);
    EXPECT_EQ(run.ExitCode, c.Errno);
    EXPECT_EQ(run.Output, "");
    EXPECT_EQ(run.Errors, std::string("Error: cannot create save file ") + c.Name + ": " +
                              SystemErrorText(c.Errno) + " (error " + std::to_string(c.Errno) +
                              ")\n" + ExitCodeLine(c.Errno) + "\n");
  }
}

TEST(StartUpRulesFile, FoundWhateverTheCaseOfItsName) {
  for (const char* name : {"RULES.TXT", "Rules.Txt"}) {
    SCOPED_TRACE(name);
    HeadlessSetup setup = Game(SmallRules());
    setup.RulesName = name;
    const HeadlessResult run = RunHeadless(setup);
    // Here running out of keys is the success: the script is empty, so the program got through
    // start-up and asked for a key.
    EXPECT_TRUE(run.KeysRanOut) << run.Output;
    EXPECT_EQ(run.Output, kBanner);
    EXPECT_EQ(Trimmed(run.Screen, 1), std::string(24, ' ') + " Number of free advances:  0");
  }
}

TEST(StartUpFrame, EveryCellOfTheFrame) {
  ScriptedTerminal terminal;
  Screen screen(terminal);
  DrawBackground(screen);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
      Cell expected{' ', 127};
      if (row == 17) expected = {U'─', 112};
      if (row == 25 && column >= 71 && column <= 79) {
        expected = {static_cast<char32_t>("F1 = help"[column - 71]), 112};
      }
      ASSERT_EQ(screen.Model.At(row, column), expected);
    }
  }
  EXPECT_FALSE(screen.Model.CursorVisible);
}

// The frame as the first step leaves it: the step's block and the list take
// their places, the rule and the hint stay; the name line takes the rule's
// left part only.
TEST(StartUpFrame, TheFirstStepKeepsTheRuleAndTheHint) {
  const HeadlessResult run = RunHeadless(Game(SmallRules()));
  ASSERT_TRUE(run.KeysRanOut) << run.Output;
  for (int column = 1; column <= 80; ++column) {
    if (column > 2 && column <= kNameLineColumns) continue;
    EXPECT_EQ(run.Screen.At(17, column), (Cell{U'─', 112})) << column;
  }
  EXPECT_EQ(TextAt(run.Screen, 25, 71, 9), "F1 = help");
  EXPECT_EQ(AttrAt(run.Screen, 25, 71), 112);
  EXPECT_EQ(AttrAt(run.Screen, 25, 79), 112);
  EXPECT_EQ(run.Screen.At(25, 80), (Cell{' ', 127}));
  EXPECT_FALSE(run.Screen.CursorVisible);
}

}  // namespace
}  // namespace bw::test
