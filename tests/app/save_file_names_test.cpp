// Save files named in any script: the name reaches the file system whole, so
// the file written is the one read at the next start and the one a message
// names. (On Windows the program reads its command line as UTF-16 and holds
// names as UTF-8; elsewhere names are bytes.)
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/plan_command.h"
#include "app_fixture.h"
#include "files/file_names.h"
#include "support/platform.h"
#include "support/temp_directory.h"

namespace bw::test {
namespace {

TEST(SaveFileNames, ANameInAnyScriptIsTheFileWrittenAndReadAgain) {
  for (const std::string name : {"Спасти Рим.sav", "文明 ゲーム.sav", "Sauvegarde été.sav"}) {
    SCOPED_TRACE(name);
    HeadlessSetup setup = Game(SmallRules(), {name}, Script({"ENTER", "F10", "WAIT", "y"}));
    setup.SaveText = "1\r\nAlp\r\n";
    const HeadlessResult run = RunHeadless(setup);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    // Read at the start (Alp replayed), one more step recorded, written back.
    ASSERT_TRUE(run.SaveFile.has_value());
    EXPECT_EQ(run.SaveFile->substr(0, 3), "1\r\n");
    EXPECT_EQ(std::count(run.SaveFile->begin(), run.SaveFile->end(), '\n'), 3) << *run.SaveFile;
  }
}

// Windows opens a device for these names in every folder: they are refused
// at start with the reason, before anything is created or read, in every mode
// that takes a save file or a rules file. Elsewhere they are files as any.
TEST(SaveFileNames, WindowsDeviceNamesAreRefusedThereAtStart) {
  const char* const names[] = {"con.sav", "NUL", "Aux.txt", "com1.sav", "lpt9"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    HeadlessSetup setup = Game(SmallRules(), {name}, Script({"F10", "WAIT", "y"}));
    const HeadlessResult run = RunHeadless(setup);
    if (kWindows) {
      EXPECT_EQ(run.ExitCode, 1);
      EXPECT_NE(run.Errors.find(std::string("Error: save file ") + name + " is the device "),
                std::string::npos)
          << run.Errors;
      EXPECT_EQ(run.Presents, 0) << "the screen came up";
    } else {
      EXPECT_EQ(run.ExitCode, 0) << run.Output;
      EXPECT_TRUE(run.SaveFile.has_value());
    }
  }
  // --rules naming one, and the plain-text modes.
  HeadlessSetup rules = Game(SmallRules(), {}, Script({"F10", "WAIT", "y"}));
  rules.RulesPlace = "prn";
  const HeadlessResult run = RunHeadless(rules);
  if (kWindows) {
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Errors.find("Error: rules file prn is the device PRN"), std::string::npos)
        << run.Errors;
  }
  TempDirectory dir;
  dir.Write("rules.txt", SmallRules());
  std::ostringstream out;
  std::ostringstream err;
  const int planned = RunPlanCommand({"Wri", "con.sav"}, out, err, dir.Path());
  const int offered = RunOffersCommand({"nul"}, out, err, dir.Path());
  if (kWindows) {
    EXPECT_EQ(planned, 1);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(err.str(),
              "Error: save file con.sav is the device CON under Windows, not a file\n"
              "Error: save file nul is the device NUL under Windows, not a file\n");
  } else {
    EXPECT_NE(err.str().find("cannot read con.sav"), std::string::npos) << err.str();
  }
}

TEST(SaveFileNames, PathOfKeepsEveryCharacter) {
  const std::filesystem::path path = PathOf("Спасти Рим.sav");
  EXPECT_EQ(path, std::filesystem::path(u8"Спасти Рим.sav"));
}

}  // namespace
}  // namespace bw::test
