#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "files/file_names.h"
#include "files/find_rules_file.h"
#include "support/platform.h"
#include "support/temp_directory.h"
#include "support/unprivileged_child.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// What FindRulesFile picks in a directory holding `files` (and `directories`),
// as a bare name; "" for nothing.
std::string Pick(const std::vector<std::string>& files,
                 const std::vector<std::string>& directories = {}) {
  test::TempDirectory dir;
  for (const auto& name : files) dir.Write(name, "x");
  for (const auto& name : directories) fs::create_directory(dir.Path() / name);
  const auto found = FindRulesFile(dir.Path());
  if (!found) return "";
  EXPECT_EQ(found->parent_path(), dir.Path());
  return found->filename().string();
}

// A game folder may hold names in any script (saved games, mods); they are
// passed over, and never keep rules.txt from being found.
TEST(FindRulesFile, NamesInOtherScriptsDoNotHideIt) {
  test::TempDirectory dir;
  for (const fs::path& name : {fs::path(u8"Спасти Рим.sav"), fs::path(u8"文明.txt")}) {
    std::ofstream(dir.Path() / name) << "x";
  }
  dir.Write("RULES.TXT", "x");
  const auto found = FindRulesFile(dir.Path());
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->filename().string(), "RULES.TXT");
}

TEST(FindRulesFile, FindsTheNameWhateverItsCase) {
  EXPECT_EQ(Pick({"rules.txt"}), "rules.txt");
  EXPECT_EQ(Pick({"RULES.TXT"}), "RULES.TXT");
  EXPECT_EQ(Pick({"Rules.Txt", "game.exe"}), "Rules.Txt");
  EXPECT_EQ(Pick({}), "");
  EXPECT_EQ(Pick({"rules.txt.bak", "rules.tx", "rules", "xrules.txt", "RULES.TXT~"}), "");
  // Only ASCII letters fold: a dotless i or a full-width letter is another name.
  EXPECT_EQ(Pick({"rules\xc4\xb1.txt"}), "");
}

// Names that differ only in case are one name on Windows: there the
// directory can hold only one of them.
#ifndef _WIN32
TEST(FindRulesFile, ExactNameWinsThenByteOrder) {
  EXPECT_EQ(Pick({"RULES.TXT", "Rules.txt", "rules.txt", "rULES.TXT"}), "rules.txt");
  EXPECT_EQ(Pick({"rules.TXT", "Rules.txt", "RULES.TXT"}), "RULES.TXT");
  EXPECT_EQ(Pick({"rules.TXT", "rules.Txt"}), "rules.TXT");
}

TEST(FindRulesFile, SkipsDirectories) {
  EXPECT_EQ(Pick({}, {"rules.txt"}), "");
  EXPECT_EQ(Pick({"RULES.TXT"}, {"rules.txt"}), "RULES.TXT");
  EXPECT_EQ(Pick({"Rules.txt"}, {"RULES.TXT"}), "Rules.txt");
}
#endif

TEST(FindRulesFile, DirectoryThatCannotBeListedGivesNothing) {
  test::TempDirectory dir;
  EXPECT_EQ(FindRulesFile(dir.Path() / "absent"), std::nullopt);
  const auto file = dir.Write("rules.txt", "x");
  EXPECT_EQ(FindRulesFile(file), std::nullopt);  // a file is not a directory
  // Root lists any directory, so the listing is tried as a user the bits bind.
  const auto locked = dir.Path() / "locked";
  fs::create_directory(locked);
  dir.Write("locked/rules.txt", "x");
  ASSERT_EQ(::chmod(locked.string().c_str(), 0), 0);
  const int result =
      test::RunUnprivileged(dir.Path(), [&] { return FindRulesFile(locked) ? 1 : 0; });
  if (result == test::kNoUnprivilegedUser) GTEST_SKIP() << "no user here is bound by permissions";
  EXPECT_EQ(result, 0) << "a directory that cannot be listed gave a rules file";
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// --rules: a file stands for itself, a directory is searched, a relative
// place is taken from the start directory, an absolute one as it is.
TEST(LocateRulesFile, TheFileOrTheDirectoryItIsIn) {
  test::TempDirectory dir;
  fs::create_directories(dir.Path() / "civ2" / "empty");
  dir.Write("rules.txt", "here");
  dir.Write("civ2/RULES.TXT", "civ2");
  dir.Write("civ2/rome.txt", "rome");
  const fs::path civ2 = dir.Path() / "civ2";
  const struct {
    fs::path Place;
    std::optional<fs::path> Found;
  } cases[] = {
      {"", dir.Path() / "rules.txt"},
      {"civ2", civ2 / "RULES.TXT"},
      {civ2, civ2 / "RULES.TXT"},
      {"civ2/rome.txt", civ2 / "rome.txt"},
      {civ2 / "rome.txt", civ2 / "rome.txt"},
      // Windows resolves "." and ".." in a name itself, and so does the
      // program there; elsewhere they are left to the links they pass.
      {".", test::kWindows ? dir.Path() / "rules.txt" : dir.Path() / "." / "rules.txt"},
      {"civ2/empty", std::nullopt},
      {"civ2/missing.txt", std::nullopt},
      {"nowhere/rules.txt", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocateRulesFile(dir.Path(), c.Place), c.Found) << c.Place;
  }
}

// Where the search looked, for the message of a missing rules.txt: the
// folder or the file named, without "..", and whether that place is there.
TEST(WhereRulesWereSought, NamesThePlaceAndWhetherItIsThere) {
  test::TempDirectory dir{"sought"};
  fs::create_directory(dir.Path() / "civ2");
  const RulesSearch folder = WhereRulesWereSought(dir.Path(), {});
  EXPECT_TRUE(folder.There);
  EXPECT_EQ(folder.Searched, TextOfPath(NormalPath(dir.Path())));
  const RulesSearch named = WhereRulesWereSought(dir.Path(), "civ2/../civ2/");
  EXPECT_TRUE(named.There);
  EXPECT_EQ(named.Searched, TextOfPath(NormalPath(dir.Path() / "civ2")));
  EXPECT_FALSE(WhereRulesWereSought(dir.Path(), "nowhere").There);
}

}  // namespace
}  // namespace bw
