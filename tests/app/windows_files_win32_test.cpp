// Windows names and holds as a player meets them: a save file and a rules
// folder named with "\\?\", from the root of the drive or from the drive's
// own folder are the files meant, so are those of a folder deeper than 260
// characters, a share that is not there is refused
// with its reason and never becomes a folder on the current drive, and a
// save file another program holds unshared is said at start and keeps its
// history.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "files/file_names.h"
#include "files/system_error.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

const std::vector<KeyPress>& RecordOneStep() {
  static const std::vector<KeyPress> keys = Script({"ENTER", "F10", "WAIT", "y"});
  return keys;
}

// "Z:\dir\g.sav" written as `form` asks, seen from the run's folder `from`.
TEST(WindowsFiles, ASaveFileAndARulesFolderNamedInEveryFormAreTheOnesMeant) {
  TempDirectory elsewhere("names");
  fs::create_directory(elsewhere.Path() / "Civ Two");
  WriteBytes(elsewhere.Path() / "Civ Two" / "RULES.TXT", SmallRules());
  const std::string folder = TextOfPath(elsewhere.Path());
  const std::string rootless = folder.substr(2);  // "\users\...": from the drive's root
  const std::string drive = folder.substr(0, 2);
  const struct {
    const char* Form;
    std::string Save;
    std::string Rules;
  } cases[] = {
      {"\\\\?\\", "\\\\?\\" + folder + "\\g.sav", "\\\\?\\" + folder + "\\Civ Two"},
      {"\\\\.\\", "\\\\.\\" + folder + "\\g.sav", "\\\\.\\" + folder + "\\Civ Two\\RULES.TXT"},
      {"root-relative", rootless + "\\g.sav", rootless + "\\Civ Two\\"},
      {"a blank after the folder", folder + "\\g.sav", folder + "\\Civ Two "},
      {"drive-relative", drive + "g.sav", drive + "..\\" + fs::path(folder).filename().string() +
                                              "\\Civ Two"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Form);
    fs::remove(elsewhere.Path() / "g.sav");
    HeadlessSetup setup = Game(std::nullopt, {c.Save}, RecordOneStep());
    setup.RulesPlace = c.Rules;
    std::vector<std::string> made;
    setup.AfterRun = [&made](const fs::path& dir) { made = Entries(dir); };
    const HeadlessResult run = RunHeadless(setup);
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    if (std::string(c.Form) == "drive-relative") {
      // From the run's own folder, which is the current one on its drive.
      EXPECT_EQ(made, std::vector<std::string>{"g.sav"});
      EXPECT_EQ(run.Files.at("g.sav"), "0\r\nAlp\r\n");
      continue;
    }
    EXPECT_EQ(ReadBytes(elsewhere.Path() / "g.sav"), "0\r\nAlp\r\n");
    // Nothing was made under the run's folder ("\\?\..." taken for "?\...").
    EXPECT_TRUE(made.empty()) << made.front();
  }
}

// A game's folder deeper than the 260 characters of old Windows names: its
// rules.txt is found and the save file beside it written, named plainly or
// with "\\?\".
TEST(WindowsFiles, AFolderBeyondTwoHundredSixtyCharactersIsListedAndSavedIn) {
  TempDirectory elsewhere("long");
  std::wstring deep = L"\\\\?\\" + elsewhere.Path().wstring();
  std::vector<std::wstring> made;
  for (const wchar_t letter : {L'a', L'b', L'c'}) {
    deep += L"\\" + std::wstring(100, letter);
    ASSERT_NE(CreateDirectoryW(deep.c_str(), nullptr), FALSE) << GetLastError();
    made.push_back(deep);
  }
  const std::string folder = TextOfPath(fs::path(deep.substr(4)));
  ASSERT_GT(folder.size(), 300u);
  const auto write = [](const std::wstring& name, const std::string& bytes) {
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    const bool ok = file != INVALID_HANDLE_VALUE &&
                    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                              nullptr) != FALSE;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return ok;
  };
  ASSERT_TRUE(write(deep + L"\\RULES.TXT", SmallRules()));
  for (const std::string& prefix : {std::string(), std::string("\\\\?\\")}) {
    SCOPED_TRACE(prefix);
    ASSERT_TRUE(write(deep + L"\\g.sav", "1\r\nAlp\r\n"));
    HeadlessSetup setup = Game(std::nullopt, {prefix + folder + "\\g.sav"}, RecordOneStep());
    setup.RulesPlace = prefix + folder;
    const HeadlessResult run = RunHeadless(setup);
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    const HANDLE saved = CreateFileW((deep + L"\\g.sav").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(saved, INVALID_HANDLE_VALUE);
    char bytes[64] = {};
    DWORD got = 0;
    ReadFile(saved, bytes, sizeof bytes, &got, nullptr);
    CloseHandle(saved);
    EXPECT_EQ(std::string(bytes, got), "1\r\nBro\r\nAlp\r\n");
  }
  // Removed here: the C++ library's own removal stops at 260 characters.
  DeleteFileW((deep + L"\\RULES.TXT").c_str());
  DeleteFileW((deep + L"\\g.sav").c_str());
  for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryW(it->c_str());
}

// A share that does not answer: the run stops with the name as given and
// Windows' reason, and nothing of its name appears on the current drive.
TEST(WindowsFiles, AShareThatIsNotThereIsRefusedAndNeverBecomesALocalFolder) {
  const std::string share = "\\\\bw-no-such-server\\share";
  HeadlessSetup setup = Game(SmallRules(), {share + "\\new.sav"}, RecordOneStep());
  HeadlessResult run = RunHeadless(setup);
  EXPECT_NE(run.ExitCode, 0);
  EXPECT_EQ(run.Errors.rfind("Error: cannot create save file " + share + "\\new.sav: ", 0), 0u)
      << run.Errors;
  EXPECT_NE(run.Errors.find(ExitCodeLine(run.ExitCode)), std::string::npos) << run.Errors;
  EXPECT_EQ(run.Presents, 0);
  EXPECT_TRUE(run.Files.count("rules.txt") == 1 && run.Files.size() == 1);
  EXPECT_FALSE(fs::exists(run.Directory.root_path() / "bw-no-such-server"));

  setup = Game(std::nullopt, {}, RecordOneStep());
  setup.RulesPlace = share + "\\Civ Two";
  run = RunHeadless(setup);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Errors.find(share + "\\Civ Two does not exist"), std::string::npos) << run.Errors;
}

// Another program opened the save file sharing nothing (as an editor or a
// copy may): the run says so and ends with the error number, the file and
// its history untouched, no backup made; once the hold ends it plays on.
TEST(WindowsFiles, ASaveFileHeldUnsharedIsSaidAndKeepsItsHistory) {
  TempDirectory elsewhere("held");
  const fs::path file = elsewhere.Path() / "g.sav";
  WriteBytes(file, "1\r\nAlp\r\n");
  const HANDLE held =
      CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  HeadlessSetup setup = Game(SmallRules(), {TextOfPath(file)}, RecordOneStep());
  HeadlessResult run = RunHeadless(setup);
  CloseHandle(held);
  EXPECT_EQ(run.ExitCode, ERROR_SHARING_VIOLATION);
  EXPECT_EQ(run.Errors, "Error: save file " + TextOfPath(file) +
                            " is held by another program and cannot be read now: " +
                            ErrorReason(ERROR_SHARING_VIOLATION) + "\n" +
                            ExitCodeLine(ERROR_SHARING_VIOLATION) + "\n");
  EXPECT_EQ(run.Presents, 0);
  EXPECT_EQ(ReadBytes(file), "1\r\nAlp\r\n");
  EXPECT_FALSE(fs::exists(elsewhere.Path() / "g.sav.bak"));

  run = RunHeadless(setup);
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_EQ(ReadBytes(file), "1\r\nBro\r\nAlp\r\n");
}

}  // namespace
}  // namespace bw::test
