// Windows path names taken from a folder as Windows takes them: a share on
// the network stays a share, a "\\?\" name is handed over as it is, and a
// drive-relative or root-relative name goes where Windows sends it.
#include <gtest/gtest.h>

#include <string>

#include "files/windows_paths.h"

namespace bw {
namespace {

struct JoinCase {
  const char* Directory;
  const char* Name;
  const char* Joined;
};

TEST(WindowsPaths, ANameIsTakenFromTheFolderByItsForm) {
  const JoinCase cases[] = {
      // Relative names, "." and ".." resolved, "/" read as "\".
      {"C:\\Work", "game.sav", "C:\\Work\\game.sav"},
      {"C:\\Work\\", "saves/game.sav", "C:\\Work\\saves\\game.sav"},
      {"C:\\Work\\Civ", "..\\Games\\.\\Civ Two\\", "C:\\Work\\Games\\Civ Two"},
      {"C:\\", "..\\..\\g.sav", "C:\\g.sav"},
      // Blanks and dots that end the last part are not the name's.
      {"C:\\Work", "C:\\Games\\Civ Two ", "C:\\Games\\Civ Two"},
      {"C:\\Work", "C:\\Games\\Civ Two\\ ", "C:\\Games\\Civ Two"},
      {"C:\\Work", "game.sav. .", "C:\\Work\\game.sav"},
      {"C:\\Work", "..", "C:\\"},
      // Standing alone: never put under the current folder or drive.
      {"C:\\Work", "D:\\Games\\rules.txt", "D:\\Games\\rules.txt"},
      {"C:\\Work", "\\\\server\\share\\Civ Two", "\\\\server\\share\\Civ Two"},
      {"C:\\Work", "//server/share/new.sav", "\\\\server\\share\\new.sav"},
      {"C:\\Work", "\\\\server\\share\\..\\..\\x", "\\\\server\\share\\x"},
      {"C:\\Work", "\\\\?\\C:\\Games\\Civ Two", "\\\\?\\C:\\Games\\Civ Two"},
      {"C:\\Work", "\\\\?\\C:\\Games\\..\\a/b", "\\\\?\\C:\\Games\\..\\a/b"},
      {"C:\\Work", "\\\\.\\C:\\Games", "\\\\.\\C:\\Games"},
      {"C:\\Work", "\\\\?\\UNC\\server\\share\\g.sav", "\\\\?\\UNC\\server\\share\\g.sav"},
      // The root of the folder's drive or share.
      {"C:\\Work\\Civ", "\\Games\\g.sav", "C:\\Games\\g.sav"},
      {"\\\\server\\share\\Civ", "\\g.sav", "\\\\server\\share\\g.sav"},
      {"\\\\?\\C:\\Work", "\\g.sav", "\\\\?\\C:\\g.sav"},
      // Drive-relative: on the folder's own drive from the folder, on
      // another left to Windows, which knows that drive's folder.
      {"C:\\Work", "C:game.sav", "C:\\Work\\game.sav"},
      {"C:\\Work", "c:..\\g.sav", "C:\\g.sav"},
      {"C:\\Work", "D:game.sav", "D:game.sav"},
      {"C:\\Work", "D:..\\x\\.\\g.sav", "D:..\\x\\g.sav"},
      {"\\\\server\\share", "C:g.sav", "C:g.sav"},
      // A folder given with a prefix keeps it; the name's parts are resolved.
      {"\\\\?\\C:\\Work\\Civ", "..\\g.sav", "\\\\?\\C:\\Work\\g.sav"},
      {"\\\\?\\UNC\\server\\share\\Civ", "g.sav", "\\\\?\\UNC\\server\\share\\Civ\\g.sav"},
      {"\\\\server\\share", "g.sav", "\\\\server\\share\\g.sav"},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(std::string(c.Directory) + " + " + c.Name);
    EXPECT_EQ(JoinWindowsPath(c.Directory, c.Name), c.Joined);
  }
}

TEST(WindowsPaths, FormsAndRoots) {
  struct Case {
    const char* Path;
    WindowsPathForm Form;
    const char* Root;
  };
  using enum WindowsPathForm;
  const Case cases[] = {
      {"game.sav", Relative, ""},
      {"", Relative, ""},
      {"C:", DriveRelative, "C:"},
      {"C:game.sav", DriveRelative, "C:"},
      {"\\Games", RootRelative, "\\"},
      {"C:\\Games", Absolute, "C:\\"},
      {"c:/Games", Absolute, "c:/"},
      {"\\\\server\\share\\Civ", Unc, "\\\\server\\share\\"},
      {"\\\\server\\share", Unc, "\\\\server\\share"},
      {"\\\\server", Unc, "\\\\server"},
      {"\\\\?\\C:\\Games", Verbatim, "\\\\?\\C:\\"},
      {"\\\\?\\C:", Verbatim, "\\\\?\\C:"},
      {"\\\\.\\COM1", Verbatim, "\\\\.\\COM1"},
      {"\\\\?\\UNC\\server\\share\\Civ", Verbatim, "\\\\?\\UNC\\server\\share\\"},
      {"\\\\?\\Volume{1234}\\Games", Verbatim, "\\\\?\\Volume{1234}\\"},
      // "." and "?" after two separators only make a prefix with a third.
      {"\\\\.server\\share", Unc, "\\\\.server\\share"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(WindowsPathFormOf(c.Path), c.Form);
    EXPECT_EQ(WindowsRootOf(c.Path), c.Root);
  }
}

TEST(WindowsPaths, NormalNamesKeepTheirRootAndDropAFinalSeparator) {
  EXPECT_EQ(NormalWindowsPath("C:\\Games\\Civ Two\\"), "C:\\Games\\Civ Two");
  EXPECT_EQ(NormalWindowsPath("C:\\"), "C:\\");
  EXPECT_EQ(NormalWindowsPath("C:/Games//./Civ/../x"), "C:\\Games\\x");
  EXPECT_EQ(NormalWindowsPath("\\\\server\\share\\"), "\\\\server\\share\\");
  EXPECT_EQ(NormalWindowsPath("..\\..\\x\\"), "..\\..\\x");
  EXPECT_EQ(NormalWindowsPath(".\\"), ".");
  EXPECT_EQ(NormalWindowsPath("\\\\?\\C:\\a\\..\\b\\"), "\\\\?\\C:\\a\\..\\b\\");
}

TEST(WindowsPaths, AFileNameSplitsIntoItsFolderAndItsLastPart) {
  struct Case {
    const char* Path;
    const char* Folder;
    const char* Name;
  };
  const Case cases[] = {
      {"C:\\Games\\g.sav", "C:\\Games", "g.sav"},
      {"C:\\g.sav", "C:\\", "g.sav"},
      {"g.sav", ".", "g.sav"},
      {"C:g.sav", "C:", "g.sav"},
      {"\\\\server\\share\\g.sav", "\\\\server\\share\\", "g.sav"},
      {"\\\\server\\share\\Civ\\g.sav", "\\\\server\\share\\Civ", "g.sav"},
      {"\\\\?\\C:\\g.sav", "\\\\?\\C:\\", "g.sav"},
      // After a prefix only "\" parts names: "/" is a character there.
      {"\\\\?\\C:\\Games\\a/b", "\\\\?\\C:\\Games", "a/b"},
      {"C:\\Games\\", "C:\\Games", ""},
      {"\\\\server\\share", "\\\\server\\share", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    const WindowsPathParts parts = SplitWindowsPath(c.Path);
    EXPECT_EQ(parts.Folder, c.Folder);
    EXPECT_EQ(parts.Name, c.Name);
  }
}

}  // namespace
}  // namespace bw
