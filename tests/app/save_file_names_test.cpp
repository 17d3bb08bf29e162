// Save files named in any script: the name reaches the file system whole, so
// the file written is the one read at the next start and the one a message
// names. (On Windows the program reads its command line as UTF-16 and holds
// names as UTF-8; elsewhere names are bytes.)
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "files/file_names.h"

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

TEST(SaveFileNames, PathOfKeepsEveryCharacter) {
  const std::filesystem::path path = PathOf("Спасти Рим.sav");
  EXPECT_EQ(path, std::filesystem::path(u8"Спасти Рим.sav"));
}

}  // namespace
}  // namespace bw::test
