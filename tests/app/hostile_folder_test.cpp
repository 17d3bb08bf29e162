// The program run in a folder someone else can write, root included: what a
// player planted there (links, devices, second names of the save file) is
// never written through, the save file is written where it was found at
// start whatever is swapped between two steps, and root leaves files the
// folder's owner owns.
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/plan_command.h"
#include "app_fixture.h"
#include "files/save_file_io.h"
#include "files/system_error.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"
#include "support/unprivileged_child.h"
#include "terminal/cell.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr std::string_view kSaved = "0\r\nBro\r\nAlp\r\n";
constexpr std::string_view kPrecious = "root only\n";

// The text of the box on the screen (rows 12 and 13), or "" without one.
std::string BoxText(const ScreenModel& screen) {
  std::string text;
  for (const int row : {12, 13}) {
    std::string line = RowText(screen, row);
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || AttrAt(screen, row, static_cast<int>(first) + 1) != 79)
      continue;
    // Inside the frame: from the first letter to the last.
    const std::size_t start = line.find_first_not_of(" \xba", first);
    const std::size_t end = line.find_last_not_of(" \xba");
    if (start != std::string::npos && end >= start)
      text += line.substr(start, end - start + 1) + "|";
  }
  return text;
}

struct Owner {
  uid_t Uid = 0;
  gid_t Gid = 0;
  mode_t Mode = 0;
  bool operator==(const Owner&) const = default;
};

Owner OwnerOf(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::lstat(file.c_str(), &status), 0) << file;
  return {status.st_uid, status.st_gid, status.st_mode & 07777};
}

// A game in a folder the user nobody owns (when root runs the tests), with a
// root-only file beside it to aim links at.
HeadlessSetup PlantedGame(std::vector<KeyPress> keys,
                          std::function<void(const fs::path& dir)> plant) {
  HeadlessSetup setup = Game(SmallRules(), {"g.sav"}, std::move(keys));
  setup.Prepare = [plant](const fs::path& dir) {
    WriteBytes(dir / "g.sav", kSaved);
    WriteBytes(dir / "precious", kPrecious);
    ::chmod((dir / "precious").c_str(), 0600);
    if (::geteuid() == 0) {
      ::chown(dir.c_str(), kNobody, kNobody);
      ::chown((dir / "g.sav").c_str(), kNobody, kNobody);
    }
    plant(dir);
  };
  return setup;
}

TEST(HostileFolder, AGoalFilePlantedAsALinkIsReplacedOrRefusedNeverWrittenThrough) {
  const struct {
    const char* Title;
    std::function<void(const fs::path& dir)> Plant;
    std::string Box;  // what the start says
  } cases[] = {
      {"a link to a root-only file",
       [](const fs::path& dir) { fs::create_symlink(dir / "precious", dir / "g.sav.goal"); }, ""},
      {"a link to the terminal",
       [](const fs::path& dir) { fs::create_symlink("/dev/tty", dir / "g.sav.goal"); }, ""},
      {"a link to the save file",
       [](const fs::path& dir) { fs::create_symlink("g.sav", dir / "g.sav.goal"); },
       "Cannot write the goal file g.sav.goal: it is the save file or its backup|"
       "The goal holds for this run only.|"},
      {"a second name of the save file",
       [](const fs::path& dir) { fs::create_hard_link(dir / "g.sav", dir / "g.sav.goal"); },
       "Cannot write the goal file g.sav.goal: it is the save file or its backup|"
       "The goal holds for this run only.|"},
      {"a link to the backup",
       [](const fs::path& dir) {
         WriteBytes(dir / "g.sav.bak", "the faulty file's copy\r\n");
         fs::create_symlink("g.sav.bak", dir / "g.sav.goal");
       },
       "Cannot write the goal file g.sav.goal: it is the save file or its backup|"
       "The goal holds for this run only.|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Title);
    HeadlessSetup setup = PlantedGame({}, c.Plant);
    setup.Goal = "CoL";
    bool lockHeld = false;
    setup.WhenAskedForKey = [&lockHeld](const fs::path& dir, std::size_t) {
      FileLock second;
      lockHeld = LockFile(dir / "g.sav", second) == LockOutcome::InUse;
      ReleaseLock(second);
    };
    bool goalIsLink = true;
    setup.AfterRun = [&goalIsLink](const fs::path& dir) {
      goalIsLink = fs::is_symlink(fs::symlink_status(dir / "g.sav.goal"));
    };
    const HeadlessResult run = RunHeadless(setup);
    ASSERT_TRUE(run.KeysRanOut) << run.Errors;
    EXPECT_EQ(BoxText(run.Screen), c.Box) << DumpScreen(run.Screen);
    EXPECT_EQ(run.Files.at("g.sav"), kSaved);
    EXPECT_EQ(run.Files.at("precious"), kPrecious);
    if (run.Files.count("g.sav.bak") != 0) {
      EXPECT_EQ(run.Files.at("g.sav.bak"), "the faulty file's copy\r\n");
    }
    EXPECT_TRUE(lockHeld) << "a second program could start on the save file";
    if (c.Box.empty()) {
      EXPECT_EQ(run.Files.at("g.sav.goal"), "CoL\r\n");
      EXPECT_FALSE(goalIsLink);
    }
  }
}

// Read at start, such a goal file is not followed either: it is said, and
// the save file's text is never taken for a goal.
TEST(HostileFolder, AGoalFileThatIsALinkOrADeviceIsSaidAtStartAndNotRead) {
  const struct {
    const char* Title;
    std::function<void(const fs::path& dir)> Plant;
    std::string Box;
  } cases[] = {
      {"a link to the terminal",
       [](const fs::path& dir) { fs::create_symlink("/dev/tty", dir / "g.sav.goal"); },
       "Cannot read the goal file g.sav.goal: a link, which is not followed here|"
       "F2 sets a new goal.|"},
      {"a second name of the save file",
       [](const fs::path& dir) { fs::create_hard_link(dir / "g.sav", dir / "g.sav.goal"); },
       "Cannot read the goal file g.sav.goal: it is the save file or its backup|"
       "F2 sets a new goal.|"},
      {"begins with a byte-order mark",
       [](const fs::path& dir) {
         WriteBytes(dir / "g.sav.goal",
                    "\xEF\xBB\xBF"
                    "CoL\n");
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Title);
    const HeadlessResult run = RunHeadless(PlantedGame({}, c.Plant));
    ASSERT_TRUE(run.KeysRanOut) << run.Errors;
    EXPECT_EQ(BoxText(run.Screen), c.Box) << DumpScreen(run.Screen);
    EXPECT_EQ(run.Files.at("g.sav"), kSaved);
  }
  if (::geteuid() != 0) return;
  // Root can make a device under the goal file's name.
  const HeadlessResult run = RunHeadless(PlantedGame({}, [](const fs::path& dir) {
    ASSERT_EQ(::mknod((dir / "g.sav.goal").c_str(), S_IFCHR | 0600, ::makedev(5, 0)), 0);
  }));
  EXPECT_EQ(BoxText(run.Screen),
            "Cannot read the goal file g.sav.goal: a terminal or device, not a file|"
            "F2 sets a new goal.|");
}

// --offers says about the goal file what the screen says in its box.
TEST(HostileFolder, OffersSaysAFaultyOrUnreadableGoalFileOnStandardError) {
  TempDirectory dir;
  dir.Write("rules.txt", SmallRules());
  dir.Write("g.sav", kSaved);
  const auto offers = [&](std::string& err) {
    std::ostringstream out;
    std::ostringstream errors;
    const int code = RunOffersCommand({"g.sav"}, out, errors, dir.Path(), {});
    err = errors.str();
    return code == 0 ? out.str() : "exit " + std::to_string(code);
  };
  std::string err;
  const std::string plain = offers(err);
  dir.Write("g.sav.goal", "CoL\n");
  const std::string withGoal = offers(err);
  EXPECT_EQ(err, "");
  EXPECT_NE(withGoal, plain);
  dir.Write("g.sav.goal",
            "\xEF\xBB\xBF"
            "CoL\r\n");
  EXPECT_EQ(offers(err), withGoal);
  EXPECT_EQ(err, "");
  dir.Write("g.sav.goal", "Xyz\n");
  EXPECT_EQ(offers(err), plain);
  EXPECT_EQ(err,
            "The goal in g.sav.goal is not used; F2 shows it to correct:\n"
            "no advance has the abbreviation or name Xyz\n");
  fs::remove(dir.Path() / "g.sav.goal");
  fs::create_directory(dir.Path() / "g.sav.goal");
  EXPECT_EQ(offers(err), plain);
  EXPECT_EQ(err, "Cannot read the goal file g.sav.goal: " + ErrorReason(EISDIR) +
                     "\nF2 sets a new goal.\n");
}

// A save file name with no room for ".goal" never had a goal file: nothing
// is said at start; setting a goal says why it cannot be kept.
TEST(HostileFolder, ANameWithNoRoomForTheGoalFilesSuffixSaysNothingAtStart) {
  const std::string name(252, 'g');
  HeadlessSetup setup = Game(SmallRules(), {name});
  const HeadlessResult run = RunHeadless(setup);
  ASSERT_TRUE(run.KeysRanOut) << run.Errors;
  EXPECT_EQ(BoxText(run.Screen), "") << DumpScreen(run.Screen);
  setup.Goal = "CoL";
  const HeadlessResult set = RunHeadless(setup);
  // The box cuts the long name; the second line says what follows.
  const std::string box = BoxText(set.Screen);
  EXPECT_TRUE(box.starts_with("Cannot write the goal file ggg")) << DumpScreen(set.Screen);
  EXPECT_TRUE(box.ends_with("|The goal holds for this run only.|")) << box;
}

// Found once at start: a link swapped in for the save file, or its folder
// swapped for another, between two steps, redirects none of the saves after.
TEST(HostileFolder, ALinkSwappedInBetweenTwoStepsRedirectsNoSave) {
  const struct {
    const char* Title;
    std::function<void(const fs::path& dir)> Swap;
    fs::path Written;
  } swaps[] = {
      {"the save file becomes a link to a root-only file",
       [](const fs::path& dir) {
         fs::remove(dir / "sub" / "g.sav");
         fs::create_symlink(dir / "precious", dir / "sub" / "g.sav");
       },
       "sub/g.sav"},
      {"the folder becomes a link to another",
       [](const fs::path& dir) {
         fs::rename(dir / "sub", dir / "moved");
         fs::create_directory(dir / "other");
         WriteBytes(dir / "other" / "g.sav", kPrecious);
         fs::create_symlink(dir / "other", dir / "sub");
       },
       "moved/g.sav"},
  };
  for (const auto& s : swaps) {
    SCOPED_TRACE(s.Title);
    HeadlessSetup setup = Game(SmallRules(), {"sub/g.sav"}, Script({"ENTER", "ENTER", "ENTER"}));
    setup.Prepare = [](const fs::path& dir) {
      fs::create_directory(dir / "sub");
      WriteBytes(dir / "precious", kPrecious);
    };
    setup.WhenAskedForKey = [&](const fs::path& dir, std::size_t read) {
      if (read == 1) s.Swap(dir);
    };
    std::string written;
    std::string other(kPrecious);
    setup.AfterRun = [&](const fs::path& dir) {
      written = fs::is_symlink(fs::symlink_status(dir / s.Written)) ? "(a link)"
                                                                    : ReadBytes(dir / s.Written);
      if (fs::exists(dir / "other")) other = ReadBytes(dir / "other" / "g.sav");
    };
    const HeadlessResult run = RunHeadless(setup);
    ASSERT_TRUE(run.KeysRanOut) << run.Errors;
    EXPECT_EQ(BoxText(run.Screen), "") << DumpScreen(run.Screen);
    EXPECT_EQ(run.Files.at("precious"), kPrecious);
    EXPECT_EQ(written, "0\r\nCer\r\nBro\r\nAlp\r\n");
    EXPECT_EQ(other, kPrecious);
  }
}

// Root in a player's folder: the files it makes there are the player's, as
// the save file it replaces keeps its owner; no goal file goes beside the
// null device.
TEST(HostileFolder, RootLeavesFilesThePlayerOwnsAndNoGoalBesideTheNullDevice) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root makes files for another user";
  HeadlessSetup setup =
      PlantedGame(Script({"ENTER", "BS"}), [](const fs::path& dir) { fs::remove(dir / "g.sav"); });
  setup.Goal = "CoL";
  std::vector<Owner> owners;
  setup.AfterRun = [&owners](const fs::path& dir) {
    for (const char* name : {"g.sav", "g.sav.goal", "g.sav.undone"}) {
      owners.push_back(OwnerOf(dir / name));
    }
  };
  const HeadlessResult run = RunHeadless(setup);
  ASSERT_TRUE(run.KeysRanOut) << run.Errors;
  ASSERT_EQ(owners.size(), 3u);
  for (const Owner& owner : owners) {
    EXPECT_EQ(owner.Uid, kNobody);
    EXPECT_EQ(owner.Gid, kNobody);
  }

  fs::remove("/dev/null.goal");
  HeadlessSetup null = Game(SmallRules(), {"/dev/null"}, Script({"ENTER", "BS"}));
  null.Goal = "CoL";
  const HeadlessResult nullRun = RunHeadless(null);
  ASSERT_TRUE(nullRun.KeysRanOut) << nullRun.Errors;
  EXPECT_FALSE(fs::exists(fs::symlink_status("/dev/null.goal")));
  EXPECT_FALSE(fs::exists(fs::symlink_status("/dev/null.undone")));
  fs::remove("/dev/null.goal");
  fs::remove("/dev/null.undone");
}

// A folder that stops taking new files during the run (made read-only): the
// first save written in place says so once, as the start would have.
TEST(HostileFolder, ASwitchToWritingInPlaceDuringTheRunIsSaidOnce) {
  TempDirectory dir;
  ::chmod(dir.Path().c_str(), 0755);
  constexpr int kShownFirst = 1;
  constexpr int kShownAgain = 2;
  constexpr int kNotWritten = 4;
  const int outcome = RunUnprivileged(dir.Path(), [] {
    int result = 0;
    for (const bool further : {false, true}) {
      std::vector<KeyPress> keys = Script({"ENTER", "ENTER"});
      if (further) keys = keys + Script({"x", "ENTER", "ENTER"});
      HeadlessSetup setup = Game(SmallRules(), {"g.sav"}, keys);
      setup.WhenAskedForKey = [](const fs::path& at, std::size_t read) {
        if (read == 1) ::chmod(at.c_str(), 0555);
      };
      setup.AfterRun = [](const fs::path& at) { ::chmod(at.c_str(), 0755); };
      const HeadlessResult run = RunHeadless(setup);
      const std::string box = BoxText(run.Screen);
      const bool said = box.starts_with("The save file cannot be replaced: " + ErrorReason(EACCES));
      if (!further && !said) result |= kShownFirst;
      if (further && !box.empty()) result |= kShownAgain;
      const std::string expected =
          further ? "0\r\nWri\r\nCer\r\nBro\r\nAlp\r\n" : "0\r\nBro\r\nAlp\r\n";
      if (run.Files.count("g.sav") == 0 || run.Files.at("g.sav") != expected) result |= kNotWritten;
    }
    return result;
  });
  if (outcome == kNoUnprivilegedUser) GTEST_SKIP() << "no user here is bound by permissions";
  EXPECT_EQ(outcome & kShownFirst, 0) << "the switch to writing in place was not said";
  EXPECT_EQ(outcome & kShownAgain, 0) << "it was said again";
  EXPECT_EQ(outcome & kNotWritten, 0) << "the saves in place did not land";
  EXPECT_LT(outcome, 8) << std::strerror(outcome);
}

// Where the old note can be neither replaced nor removed (a folder made
// read-only, the note not writable), the box says where the next start will
// stand, and the next start stands there.
TEST(HostileFolder, ANoteThatCanNeitherBeWrittenNorRemovedIsToldAsItIs) {
  TempDirectory dir;
  ::chmod(dir.Path().c_str(), 0755);
  constexpr int kWrongBox = 1;
  constexpr int kWrongStart = 2;
  const int outcome = RunUnprivileged(dir.Path(), [] {
    int result = 0;
    HeadlessSetup setup =
        Game(SmallRules(), {"g.sav"}, Script({"ENTER", "ENTER", "ENTER", "BS", "BS"}));
    setup.WhenAskedForKey = [](const fs::path& at, std::size_t read) {
      if (read != 4) return;
      ::chmod((at / "g.sav.undone").c_str(), 0444);
      ::chmod(at.c_str(), 0555);
    };
    std::map<std::string, std::string> kept;
    setup.AfterRun = [&kept](const fs::path& at) {
      ::chmod(at.c_str(), 0755);
      for (const char* name : {"g.sav", "g.sav.undone"}) kept[name] = ReadBytes(at / name);
    };
    const HeadlessResult run = RunHeadless(setup);
    if (BoxText(run.Screen) != "Cannot write g.sav.undone: " + ErrorReason(EACCES) +
                                   "|The next start takes back 1 step, as the old note says.|")
      result |= kWrongBox;
    HeadlessSetup again = Game(SmallRules(), {"g.sav"});
    again.Prepare = [&kept](const fs::path& at) {
      for (const auto& [name, bytes] : kept) WriteBytes(at / name, bytes);
    };
    const HeadlessResult next = RunHeadless(again);
    if (Labels(next.Screen) != "=1  =2  =3") result |= kWrongStart;
    return result;
  });
  if (outcome == kNoUnprivilegedUser) GTEST_SKIP() << "no user here is bound by permissions";
  EXPECT_EQ(outcome & kWrongBox, 0) << "the box does not tell where the next start stands";
  EXPECT_EQ(outcome & kWrongStart, 0) << "the next start does not stand there";
  EXPECT_LT(outcome, 4) << std::strerror(outcome);
}

// The name the system gives a user, or the number of one without a name.
std::string NameOfUser(uid_t user) {
  const passwd* entry = ::getpwuid(user);
  return entry != nullptr ? entry->pw_name : std::to_string(user);
}

// Root playing in a folder another user owns follows a link planted there
// only to a file of that user: a link to a root-only file, a link to no
// file (which would make one anywhere), a link to a folder are refused at
// start with the reason, before anything is written; a link to the user's
// own file is played as before.
TEST(HostileFolder, ALinkOfAnotherUserIsFollowedOnlyToAFileOfThatUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link as another user";
  const auto rootOnly = [](const fs::path& dir) {
    fs::create_directory(dir / "rootdir");
    ::chmod((dir / "rootdir").c_str(), 0700);
    WriteBytes(dir / "rootdir" / "victim", kPrecious);
    ::chmod((dir / "rootdir" / "victim").c_str(), 0644);
  };
  const auto plantedLink = [](const fs::path& target, const fs::path& link) {
    fs::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), kNobody, kNobody), 0);
  };
  const struct {
    const char* Title;
    std::string Param;
    std::function<void(const fs::path& dir)> Plant;
    std::string Refused;  // the link refused, or "" when the run plays
  } cases[] = {
      {"a link to a root-only file", "g.sav",
       [&](const fs::path& dir) { plantedLink("rootdir/victim", dir / "g.sav"); }, "g.sav"},
      {"a link to no file", "g.sav",
       [&](const fs::path& dir) { plantedLink("rootdir/new", dir / "g.sav"); }, "g.sav"},
      {"a link two hops away", "g.sav",
       [&](const fs::path& dir) {
         fs::create_symlink("hop", dir / "g.sav");
         plantedLink("../rootdir/victim", dir / "rootdir" / ".." / "hop");
       },
       "hop"},
      {"a link to a root-only folder", "sub/victim",
       [&](const fs::path& dir) { plantedLink("rootdir", dir / "sub"); }, "sub"},
      {"a link to the user's own file", "g.sav",
       [&](const fs::path& dir) {
         fs::create_directory(dir / "mine");
         WriteBytes(dir / "mine" / "real", kSaved);
         ::chown((dir / "mine").c_str(), kNobody, kNobody);
         ::chown((dir / "mine" / "real").c_str(), kNobody, kNobody);
         plantedLink("mine/real", dir / "g.sav");
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Title);
    HeadlessSetup setup = Game(SmallRules(), {c.Param}, Script({"ENTER"}));
    setup.Prepare = [&](const fs::path& dir) {
      ::chown(dir.c_str(), kNobody, kNobody);
      rootOnly(dir);
      c.Plant(dir);
    };
    fs::path folder;
    std::vector<std::string> rootFiles;
    Owner mine;
    std::string real;
    setup.AfterRun = [&](const fs::path& dir) {
      folder = dir;
      for (const auto& entry : fs::directory_iterator(dir / "rootdir"))
        rootFiles.push_back(entry.path().filename().string());
      if (fs::exists(dir / "mine" / "real")) {
        mine = OwnerOf(dir / "mine" / "real");
        real = ReadBytes(dir / "mine" / "real");
      }
    };
    const HeadlessResult run = RunHeadless(setup);
    EXPECT_EQ(rootFiles, std::vector<std::string>{"victim"});
    if (!c.Refused.empty()) {
      EXPECT_FALSE(run.KeysRanOut);
      EXPECT_EQ(run.ExitCode, 1);
      const std::string why = "Error: save file " + c.Param + " refused: " +
                              (folder / c.Refused).string() + " is a link of user " +
                              NameOfUser(kNobody) + " to a file not theirs, which is not followed";
      EXPECT_NE(run.Errors.find(why), std::string::npos) << run.Errors;
      EXPECT_EQ(run.Presents, 0) << "the screen was taken over";
      EXPECT_EQ(run.Files.count("g.sav.bak"), 0u);
      EXPECT_EQ(run.Files.count("g.sav.undone"), 0u);
    } else {
      EXPECT_TRUE(run.KeysRanOut) << run.Errors;
      EXPECT_EQ(real, "0\r\nCer\r\nBro\r\nAlp\r\n");
      EXPECT_EQ(mine.Uid, kNobody);
    }
  }
  // The file in the root-only folder is untouched by every run.
  HeadlessSetup look = Game(SmallRules(), {});
  std::string victim;
  look.Prepare = [&](const fs::path& dir) {
    rootOnly(dir);
    ::chown(dir.c_str(), kNobody, kNobody);
    plantedLink("rootdir/victim", dir / "g.sav");
  };
  look.Params = {"g.sav"};
  look.AfterRun = [&victim](const fs::path& dir) { victim = ReadBytes(dir / "rootdir" / "victim"); };
  RunHeadless(look);
  EXPECT_EQ(victim, kPrecious);
}

// A silent writer holding a pipe open where the goal file or the note of
// steps taken back is holds up no start: the pipe is not read, the goal
// file's is said.
TEST(HostileFolder, APipeBesideTheSaveFileHoldsUpNoStart) {
  const struct {
    const char* Name;
    std::string Box;
  } cases[] = {
      {"g.sav.goal",
       "Cannot read the goal file g.sav.goal: a pipe or socket, not a file|F2 sets a new goal.|"},
      {"g.sav.undone", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    HeadlessSetup setup = Game(SmallRules(), {"g.sav"});
    setup.SaveText = std::string(kSaved);
    int writer = -1;
    setup.Prepare = [&](const fs::path& dir) {
      const fs::path pipe = dir / c.Name;
      ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
      writer = ::open(pipe.c_str(), O_RDWR);  // a writer that writes nothing
    };
    ::alarm(20);  // a start that waits stops the test run instead of hanging it
    const HeadlessResult run = RunHeadless(setup);
    ::alarm(0);
    ::close(writer);
    ASSERT_TRUE(run.KeysRanOut) << run.Errors;
    EXPECT_EQ(BoxText(run.Screen), c.Box) << DumpScreen(run.Screen);
  }
}

// Someone who may only read the save file can hold a lock for reading on
// it, which keeps the one-program guard off: the run says so at start,
// and goes on.
TEST(HostileFolder, AReadersLockOnTheSaveFileIsToldAtStart) {
  HeadlessSetup setup = Game(SmallRules(), {"g.sav"});
  setup.SaveText = std::string(kSaved);
  int reader = -1;
  setup.Prepare = [&reader](const fs::path& dir) {
    reader = ::open((dir / "g.sav").c_str(), O_RDONLY);
    struct flock range {};
    range.l_type = F_RDLCK;
    range.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(reader, F_OFD_SETLK, &range), 0);
  };
  HeadlessResult run = RunHeadless(setup);
  ::close(reader);
  ASSERT_TRUE(run.KeysRanOut) << run.Errors;
  EXPECT_EQ(BoxText(run.Screen),
            "Save file g.sav unguarded: another program holds a lock on it for reading|"
            "A second brindlewortheram on it is not kept off.|")
      << DumpScreen(run.Screen);
  setup.Keys = Script({"x", "ENTER"});
  run = RunHeadless(setup);
  ::close(reader);
  ASSERT_TRUE(run.KeysRanOut) << run.Errors;
  EXPECT_EQ(BoxText(run.Screen), "");
  EXPECT_EQ(run.SaveFile, "0\r\nCer\r\nBro\r\nAlp\r\n");
}

// A note of steps taken back that cannot be written (a full disk, a file
// size limit) takes the old note with it, so the next start records
// everything again, as the box says, instead of standing where an old note
// says. The box keeps its reason whole however long the save file's name.
TEST(HostileFolder, ANoteThatCannotBeWrittenTakesTheOldOneAway) {
  ::signal(SIGXFSZ, SIG_IGN);
  for (const std::string& name : {std::string("g.sav"), std::string(200, 'n') + ".sav"}) {
    SCOPED_TRACE(name.size());
    HeadlessSetup setup =
        Game(SmallRules(), {name}, Script({"ENTER", "ENTER", "ENTER", "BS", "BS"}));
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Once the first note is written, no file may grow past a few bytes.
    setup.WhenAskedForKey = [before](const fs::path&, std::size_t keysRead) {
      if (keysRead != 4) return;
      rlimit small = before;
      small.rlim_cur = 4;
      ::setrlimit(RLIMIT_FSIZE, &small);
    };
    bool notePlanted = false;
    setup.AfterRun = [&](const fs::path&) { ::setrlimit(RLIMIT_FSIZE, &before); };
    setup.BeforeLastKey = [&](const fs::path& dir) {
      notePlanted = fs::exists(dir / (name + ".undone"));
    };
    const HeadlessResult run = RunHeadless(setup);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ASSERT_TRUE(run.KeysRanOut) << run.Errors;
    EXPECT_TRUE(notePlanted) << "the first undo left no note to take away";
    const std::string box = BoxText(run.Screen);
    EXPECT_TRUE(box.starts_with("Cannot write " + name.substr(0, 3))) << box;
    EXPECT_TRUE(box.ends_with(".sav.undone: " + ErrorReason(EFBIG) +
                              "|The steps taken back are recorded again at the next start.|"))
        << box;
    EXPECT_EQ(run.Files.count(name + ".undone"), 0u);
    EXPECT_EQ(run.SaveFile, "0\r\nCer\r\nBro\r\nAlp\r\n");
  }
  ::signal(SIGXFSZ, SIG_DFL);
}

}  // namespace
}  // namespace bw::test
