// Save files named in any script: the name reaches the file system whole, so
// the file written is the one read at the next start and the one a message
// names. (On Windows the program reads its command line as UTF-16 and holds
// names as UTF-8; elsewhere names are bytes.)
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/plan_command.h"
#include "base/utf8.h"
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

// The box about a save file, on the middle row of the screen, as the
// letters its cells hold.
std::string BoxRow(const ScreenModel& model) { return RowUtf8(model, 12); }

// A save file that cannot be read, named as `name`: the box names it.
HeadlessResult ReadWithError(const std::string& name) {
  HeadlessSetup setup = Game(SmallRules(), {name});
  setup.SaveText = "1\r\nCer\r\nBroAlp\r\n";
  return RunHeadless(setup);
}

// A name in any script shows in the box as the letters it has, in the box's
// colours, between the box's own DOS frame.
TEST(SaveFileNames, TheBoxNamesTheFileInItsOwnLetters) {
  for (const std::string name : {"Игра.sav", "été.sav", "Ελληνικά.sav"}) {
    SCOPED_TRACE(name);
    const HeadlessResult run = ReadWithError(name);
    ASSERT_TRUE(run.KeysRanOut) << run.Errors;
    const std::string row = BoxRow(run.Screen);
    const std::size_t at = row.find("Error reading an advance from " + name + ": line 3");
    ASSERT_NE(at, std::string::npos) << DumpScreen(run.Screen);
    const auto column = static_cast<int>(CharacterCount(row.substr(0, at))) + 1;
    for (int i = 0; i < static_cast<int>(CharacterCount(name)); ++i)
      EXPECT_EQ(AttrAt(run.Screen, 12, column + 30 + i), kAttrAlert) << i;
    // The sides stand under the corners: the box is as wide as its text.
    const std::u32string top = CodePointsOf(RowUtf8(run.Screen, 10));
    const std::u32string middle = CodePointsOf(row);
    ASSERT_NE(top.find(U'\u2554'), std::u32string::npos) << DumpScreen(run.Screen);
    EXPECT_EQ(middle.find(U'\u2551'), top.find(U'\u2554'));
    EXPECT_EQ(middle.rfind(U'\u2551'), top.rfind(U'\u2557'));
    EXPECT_EQ(middle.rfind(U'\u2551') - middle.find(U'\u2551'),
              CharacterCount("Error reading an advance from " + name +
                             ": line 3 holds more than one") + 4);
  }
  // Two columns a character (CJK) would shift the rest of the line: a mark
  // a character, and the line keeps its width.
  const HeadlessResult wide = ReadWithError("文明.sav");
  EXPECT_NE(BoxRow(wide.Screen).find("from \u25a0\u25a0.sav: line 3"), std::string::npos)
      << DumpScreen(wide.Screen);
}

// No byte of a file name reaches the terminal as a control: a control byte
// shows as its DOS glyph, a byte of no UTF-8 sequence as its code page 437
// glyph, a Unicode control that reorders text as the mark.
TEST(SaveFileNames, NoControlOfANameReachesTheCells) {
  std::vector<std::pair<std::string, std::string>> cases = {
      {"g\u202egva.sav", "g\u25a0gva.sav"}};
  // Windows takes no control byte in a name, and names are UTF-16 there.
  if (!kWindows) cases.emplace_back("g\x1b[2J\x9b.sav", "g\u2190[2J\u00a2.sav");
  for (const auto& [name, shown] : cases) {
    SCOPED_TRACE(shown);
    const HeadlessResult run = ReadWithError(name);
    ASSERT_TRUE(run.KeysRanOut) << run.Errors;
    EXPECT_NE(BoxRow(run.Screen).find("from " + shown + ": line 3"), std::string::npos)
        << DumpScreen(run.Screen);
    for (const Cell& cell : run.Screen.Cells) {
      EXPECT_FALSE(cell.Char < 0x20 || (cell.Char >= 0x7F && cell.Char < 0xA0) ||
                   (cell.Char >= 0x2028 && cell.Char <= 0x202E))
          << static_cast<unsigned>(cell.Char);
    }
  }
}

TEST(SaveFileNames, PathOfKeepsEveryCharacter) {
  const std::filesystem::path path = PathOf("Спасти Рим.sav");
  EXPECT_EQ(path, std::filesystem::path(u8"Спасти Рим.sav"));
}

}  // namespace
}  // namespace bw::test
