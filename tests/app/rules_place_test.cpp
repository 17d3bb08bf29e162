// Where rules.txt comes from (--rules: the file or the directory it is in)
// and where the save file stays (where the player started), through the whole
// program and the plan commands.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/plan_command.h"
#include "app_fixture.h"
#include "files/file_names.h"
#include "files/system_error.h"
#include "support/missing_rules.h"
#include "support/platform.h"
#include "support/temp_directory.h"
#include "support/unprivileged_child.h"

namespace bw::test {
namespace {

const std::string kBanner =
    "This program helps to plan the research of advances for the game Civilization II\n";

TEST(RulesPlace, FoundAsTheOptionSays) {
  const struct {
    const char* Title;
    const char* Written;  // where the rules file is written
    const char* Place;    // --rules, empty for none
    bool Found;
    Searched There = Searched::There;  // not found: is the place there at all
  } cases[] = {
      {"a directory holding RULES.TXT", "civ2/RULES.TXT", "civ2", true},
      {"a directory named with a slash and ..", "civ2/Rules.txt", "civ2/../civ2/", true},
      {"a directory two levels down", "games/civ2/rules.txt", "games/civ2", true},
      {"the file itself, named rules.txt", "civ2/rules.txt", "civ2/rules.txt", true},
      {"the file itself, under another name", "scenario/rome.txt", "scenario/rome.txt", true},
      {"a place that does not exist", "civ2/rules.txt", "nowhere", false, Searched::NotThere},
      {"a file named in the wrong case (found only where names ignore case)", "civ2/rules.txt",
       "civ2/RULES.TXT", kNamesIgnoreCase, Searched::NotThere},
      {"a directory without rules.txt", "civ2/rome.txt", "civ2", false},
      {"a directory without rules.txt, named with .. and a slash", "civ2/rome.txt", "civ2/../civ2/",
       false},
      {"without the option, not a subdirectory", "civ2/rules.txt", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Title);
    HeadlessSetup setup = Game(SmallRules(), {}, Script({"F10", "WAIT", "y"}));
    setup.RulesName = c.Written;
    setup.RulesPlace = c.Place;
    const HeadlessResult run = RunHeadless(setup);
    if (c.Found) {
      EXPECT_EQ(run.ExitCode, 0);
      EXPECT_EQ(run.Output, kBanner);
      EXPECT_EQ(Listed(run.Screen), "");
    } else {
      EXPECT_EQ(run.ExitCode, 1);
      // The message names where it looked: the current directory or the place.
      const std::filesystem::path searched =
          *c.Place == '\0' ? run.Directory : run.Directory / PathOf(c.Place);
      EXPECT_EQ(run.Output, kBanner);
      EXPECT_EQ(run.Errors, MissingRulesText(searched, c.There));
    }
  }
}

// The place comes from the player and may hold any byte: the message keeps
// its lines, with the name made one line.
TEST(RulesPlace, TheMissingMessageKeepsItsLinesWhateverTheName) {
  HeadlessSetup setup = Game(std::nullopt);
  setup.RulesPlace = "civ2\nRULES.TXT is found";
  const HeadlessResult run = RunHeadless(setup);
  EXPECT_EQ(run.ExitCode, 1);
  // The banner on standard output, the message's own lines on standard error.
  EXPECT_EQ(run.Output, kBanner);
  // The other place has a line of its own only where the line would pass 80 columns.
  const bool wrapped = run.Errors.find(" does not exist\n(another place: ") != std::string::npos;
  EXPECT_EQ(std::count(run.Errors.begin(), run.Errors.end(), '\n'),
            (kWindows ? 3 : 2) + (wrapped ? 1 : 0))
      << run.Errors;
  EXPECT_NE(run.Errors.find("civ2\\x0aRULES.TXT is found does not exist"), std::string::npos)
      << run.Errors;
}

// A faulty rules.txt in the current directory is not read when the option
// points elsewhere; its messages keep their words when it is the one read.
TEST(RulesPlace, TheOptionWinsOverTheCurrentDirectory) {
  HeadlessSetup setup = Game(SmallRules(), {}, Script({"F10", "WAIT", "y"}));
  setup.RulesName = "civ2/rules.txt";
  setup.RulesPlace = "civ2";
  setup.Prepare = [](const std::filesystem::path& dir) {
    std::ofstream(dir / "rules.txt", std::ios::binary) << "@COSMIC\r\n";
  };
  EXPECT_EQ(RunHeadless(setup).ExitCode, 0);

  setup.RulesName = "civ2/rules.txt";
  setup.Rules = "@COSMIC\r\n";
  setup.Prepare = {};
  const HeadlessResult run = RunHeadless(setup);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Output, kBanner);
  EXPECT_EQ(run.Errors, "text \"@CIVILIZE\" in rules.txt not found\n");
}

// The save file is read from and written to where the program started, not
// where the rules are.
TEST(RulesPlace, TheSaveFileStaysWhereThePlayerStarted) {
  HeadlessSetup setup = Game(SmallRules(), {"g.sav"}, Script({"ENTER", "F10", "WAIT", "y"}));
  setup.RulesName = "civ2/RULES.TXT";
  setup.RulesPlace = "civ2";
  setup.SaveText = "0\r\nCer\r\n";
  const HeadlessResult run = RunHeadless(setup);
  EXPECT_EQ(run.ExitCode, 0);
  // Cer replayed from the file, then the first offered advance recorded.
  EXPECT_EQ(run.SaveFile, "0\r\nAlp\r\nCer\r\n");
}

TEST(RulesPlace, ThePlanCommandsFindThemToo) {
  TempDirectory dir("rules-place");
  dir.Write("rules.txt", "@COSMIC\r\n");  // faulty: must not be read
  std::filesystem::create_directory(dir.Path() / "civ2");
  dir.Write("civ2/RULES.TXT", SmallRules());
  dir.Write("g.sav", "0\r\nAlp\r\n");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPlanCommand({"Wri", "g.sav"}, out, err, dir.Path(), "civ2"), 0) << err.str();
  EXPECT_NE(out.str().find(" to Writing (Wri)\n"), std::string::npos) << out.str();
  std::ostringstream offers;
  EXPECT_EQ(RunOffersCommand({"g.sav"}, offers, err, dir.Path(), dir.Path() / "civ2"), 0);
  EXPECT_EQ(offers.str().substr(0, 7), "Step 2\n");
  std::ostringstream none;
  EXPECT_EQ(RunOffersCommand({}, out, none, dir.Path(), "nowhere"), 1);
  EXPECT_EQ(none.str(), MissingRulesText(dir.Path() / "nowhere", Searched::NotThere));
}

// A rules file the player may not read gives the reader's first message and
// why, as it does in the current directory. Root reads everything, so the run is made as a
// user the permission bits bind.
TEST(RulesPlace, AnUnreadableFileGivesTheReadersFirstMessage) {
  TempDirectory dir("rules-place");
  std::filesystem::create_directory(dir.Path() / "civ2");
  const auto file = dir.Write("civ2/rules.txt", SmallRules());
  std::filesystem::permissions(file, std::filesystem::perms::none);
  for (const char* place : {"civ2", "civ2/rules.txt"}) {
    SCOPED_TRACE(place);
    const int result = RunUnprivileged(dir.Path(), [&] {
      std::ostringstream out;
      std::ostringstream err;
      const int code = RunOffersCommand({}, out, err, dir.Path(), place);
      if (code != 1) return 1;
      return err.str() == "text \"@CIVILIZE\" in rules.txt not found: " + ErrorReason(EACCES) + "\n"
                 ? 0
                 : 2;
    });
    if (result == kNoUnprivilegedUser) GTEST_SKIP() << "no user here is bound by permissions";
    EXPECT_EQ(result, 0) << "1: read all the same; 2: another message";
  }
}

}  // namespace
}  // namespace bw::test
