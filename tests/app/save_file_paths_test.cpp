// The save file through whole runs: replayed at start, its three faults
// reported in a box and backed up when it is rewritten, a history too long
// for the strip, a failed write at the end, and the signals that save.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/plan_command.h"
#include "app/run_step.h"
#include "app_fixture.h"
#include "files/save_file_io.h"
#include "files/system_error.h"
#include "session/save_file_state.h"
#include "session/taken_back_note.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"
#include "textui/message_box.h"
#include "widgets/session_messages.h"

namespace bw::test {
namespace {

std::string StatusLine(int n) {
  return std::string(24, ' ') + " Number of free advances:  " + std::to_string(n);
}

bool BoxShows(const ScreenModel& model, const std::string& text) {
  const std::size_t at = RowText(model, 12).find(text);
  return at != std::string::npos && AttrAt(model, 12, static_cast<int>(at) + 1) == 79;
}

HeadlessSetup WithSave(std::string text, std::vector<KeyPress> keys,
                       std::string rules = SmallRules()) {
  HeadlessSetup setup = Game(std::move(rules), {"g.sav"}, std::move(keys));
  setup.SaveText = std::move(text);
  return setup;
}

TEST(SaveFileLoad, TheSavedAdvancesAreReplayedOldestFirst) {
  const std::string saved = "2\r\nCer\r\nAlp\r\n";
  HeadlessResult run = RunHeadless(WithSave(saved, {}));
  ASSERT_TRUE(run.KeysRanOut);
  EXPECT_EQ(Trimmed(run.Screen, 1), StatusLine(2));
  EXPECT_EQ(Labels(run.Screen), "=-1 =0  =1");
  EXPECT_EQ(TextAt(run.Screen, 5, 1, 3), "Alp");
  EXPECT_EQ(Listed(run.Screen), "Alp Cer");

  // Written back unchanged, and with no backup: it was read without fault.
  run = RunHeadless(WithSave(saved, Script({"F10", "WAIT", "y"})));
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.SaveFile, saved);
  EXPECT_EQ(run.Files.count("g.sav.bak"), 0u);
}

TEST(SaveFileLoad, ACountAloneGivesFreeAdvancesAndNoSteps) {
  const HeadlessResult run = RunHeadless(WithSave("3\r\n", {}));
  EXPECT_EQ(Trimmed(run.Screen, 1), StatusLine(3));
  EXPECT_EQ(Labels(run.Screen), "=-2");
  // The status line takes 31 cells from column 25, its trailing blanks
  // included, in black on light grey.
  EXPECT_EQ(TextAt(run.Screen, 1, 25, 31), " Number of free advances:  3   ");
  for (int column = 25; column <= 55; ++column) {
    EXPECT_EQ(AttrAt(run.Screen, 1, column), 112) << "column " << column;
  }
  EXPECT_EQ(AttrAt(run.Screen, 1, 24), 127);
  EXPECT_EQ(AttrAt(run.Screen, 1, 56), 127);
}

TEST(SaveFileLoad, AMissingFileIsCreatedAndWrittenAtTheEnd) {
  HeadlessSetup setup = Game(SmallRules(), {"new.sav"}, Script({"ENTER", "F10", "WAIT", "y"}));
  const HeadlessResult run = RunHeadless(setup);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.SaveFile, "0\r\nAlp\r\n");
}

struct FaultCase {
  const char* Title;
  std::string Text;
  std::string Message;
  int Free;
  std::string Labels;
  std::string Listed;
  std::string Rewritten;
};

TEST(SaveFileFaults, EachFaultIsShownAndTheOriginalKeptAsBackup) {
  const FaultCase cases[] = {
      {"no number", "x\r\nAlp\r\n", "Error reading g.sav", 0, "=1", "", "0\r\n"},
      {"too many free advances", "121\r\n", "Error reading g.sav", 0, "=1", "", "0\r\n"},
      {"a blank after the number", "2 \r\nAlp\r\n", "Error reading g.sav", 0, "=1", "", "0\r\n"},
      // The advances before the faulty line stay and are replayed.
      {"an unknown advance", "1\r\nCer\r\nZzz\r\nAlp\r\n", "Error reading an advance from g.sav", 1,
       "=0  =1", "Cer", "1\r\nCer\r\n"},
      {"the no entry", "1\r\nCer\r\nno\r\nAlp\r\n", "Error reading an advance from g.sav", 1,
       "=0  =1", "Cer", "1\r\nCer\r\n"},
      {"two lines run together", "1\r\nCer\r\nBroAlp\r\n",
       "Error reading an advance from g.sav: line 3 holds more than one", 1, "=0  =1", "Cer",
       "1\r\nCer\r\n"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.Title);
    HeadlessResult run = RunHeadless(WithSave(c.Text, {}));
    ASSERT_TRUE(run.KeysRanOut);
    EXPECT_TRUE(BoxShows(run.Screen, c.Message)) << DumpScreen(run.Screen);
    // The box is one line high: frame rows 10 to 14.
    EXPECT_EQ(AttrAt(run.Screen, 14, 40), 79);
    EXPECT_NE(AttrAt(run.Screen, 15, 40), 79);

    run = RunHeadless(WithSave(c.Text, Script({"x"})));
    EXPECT_FALSE(BoxShows(run.Screen, c.Message));
    EXPECT_EQ(Trimmed(run.Screen, 1), StatusLine(c.Free));
    EXPECT_EQ(Labels(run.Screen), c.Labels);
    EXPECT_EQ(Listed(run.Screen), c.Listed);

    run = RunHeadless(WithSave(c.Text, Script({"x", "F10", "WAIT", "y"})));
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.SaveFile, c.Rewritten);
    EXPECT_EQ(run.Files["g.sav.bak"], c.Text);
  }
}

// A socket passes the creation check but cannot be opened for reading.
void MakeSocket(const std::filesystem::path& file) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = file.string();
  ASSERT_LT(path.size(), sizeof(address.sun_path));
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0)
      << std::strerror(errno);
  ::close(fd);
}

// A save file's name as long as the system allows: the box about it gives
// up the middle of the name, never the reason after it.
TEST(SaveFileFaults, ALongNameInABoxGivesUpItsMiddleNotTheReason) {
  const std::string name = std::string(120, 'a') + std::string(126, 'z') + ".sav";
  HeadlessSetup setup = Game(SmallRules(), {name});
  setup.SaveText = "1\r\nCer\r\nBroAlp\r\n";
  const HeadlessResult run = RunHeadless(setup);
  ASSERT_TRUE(run.KeysRanOut) << run.Errors;
  EXPECT_TRUE(BoxShows(run.Screen, "Error reading an advance from aaa")) << DumpScreen(run.Screen);
  EXPECT_TRUE(BoxShows(run.Screen, "...zz.sav: line 3 holds more than one"))
      << DumpScreen(run.Screen);
}

// A socket or a pipe is no game's file: refused at start with the reason,
// before anything reads it (a writer that keeps a pipe silent would hold the
// start up) and before anything is written beside it.
TEST(SaveFileFaults, ASocketOrAPipeAsTheSaveFileIsRefusedAtStartAndLeftAlone) {
  for (const bool socket : {true, false}) {
    SCOPED_TRACE(socket ? "a socket" : "a pipe");
    HeadlessSetup setup = Game(SmallRules(), {"g.sav"}, Script({"x"}));
    setup.Prepare = [socket](const std::filesystem::path& dir) {
      if (socket) {
        MakeSocket(dir / "g.sav");
      } else {
        ASSERT_EQ(::mkfifo((dir / "g.sav").c_str(), 0600), 0);
      }
    };
    std::vector<std::string> files;
    setup.AfterRun = [&files](const std::filesystem::path& dir) {
      for (const auto& entry : std::filesystem::directory_iterator(dir))
        files.push_back(entry.path().filename().string());
      std::sort(files.begin(), files.end());
    };
    const HeadlessResult run = RunHeadless(setup);
    EXPECT_FALSE(run.KeysRanOut);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Errors.find("Error: save file g.sav is a pipe or socket, not a file"),
              std::string::npos)
        << run.Errors;
    EXPECT_EQ(files, (std::vector<std::string>{"g.sav", "rules.txt"}));
  }
}

TEST(SaveFileLoad, AHistoryTooLongForTheStripStopsTheReplayOnce) {
  std::string saved = "0\r\n";
  for (int i = 0; i < 300; ++i) saved += "A00\r\n";
  HeadlessResult run = RunHeadless(WithSave(saved, {}, WideRules(36)));
  ASSERT_TRUE(run.KeysRanOut);
  EXPECT_TRUE(BoxShows(run.Screen, "Lack of memory"));
  // In brief mode there is no narrower mode to point to.
  EXPECT_EQ(RowText(run.Screen, 13).find("F5"), std::string::npos);

  // One key closes it; the replay does not try again and the step is shown
  // with the next saved advance preselected above the grid.
  run = RunHeadless(WithSave(saved, Script({"x"}), WideRules(36)));
  EXPECT_FALSE(BoxShows(run.Screen, "Lack of memory"));
  EXPECT_EQ(run.KeysRead, 1u);
  const std::string labels = Labels(run.Screen);
  const int current = std::stoi(labels.substr(labels.rfind('=') + 1));
  EXPECT_GT(current, 142) << "the replay may pass the step limit";
  EXPECT_LT(current, 301) << "the strip cannot hold every step";
  EXPECT_EQ(CursorText(run.Screen), "A00");

  // Redo meets the full strip again, and again says so once.
  run = RunHeadless(WithSave(saved, Script({"x", "CTRL-RIGHT"}), WideRules(36)));
  EXPECT_TRUE(BoxShows(run.Screen, "Lack of memory"));

  // Nothing is lost: the rest stays on the redo stack and is written back.
  run = RunHeadless(WithSave(saved, Script({"x", "F10", "WAIT", "y"}), WideRules(36)));
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.SaveFile, saved);
}

// The step the screen stands at after the replay: the last label of the
// strip (its "=" may be covered where three digits fill a block).
int ScreenStep(const std::string& saved, const std::string& rules) {
  const HeadlessResult run = RunHeadless(WithSave(saved, Script({"x"}), rules));
  const std::string labels = Labels(run.Screen);
  const std::size_t last = labels.find_last_not_of("0123456789");
  if (last == std::string::npos || last + 1 == labels.size()) {
    ADD_FAILURE() << DumpScreen(run.Screen);
    return 0;
  }
  return std::stoi(labels.substr(last + 1));
}

// The step --offers names for the same files, and what it says on the way.
int OffersStep(const std::string& saved, const std::string& rules, std::string& err) {
  const TempDirectory directory("offers");
  directory.Write("rules.txt", rules);
  directory.Write("g.sav", saved);
  std::ostringstream out;
  std::ostringstream errors;
  EXPECT_EQ(RunOffersCommand({"g.sav"}, out, errors, directory.Path()), 0);
  err = errors.str();
  const std::string text = out.str();
  EXPECT_EQ(text.substr(0, 5), "Step ");
  return std::stoi(text.substr(5));
}

TEST(SaveFileLoad, OffersNamesTheStepTheScreenStandsAtAfterALongSaveFile) {
  const struct {
    const char* what;
    int lines;
    std::string rules;
    bool full;  // the strip fills before the file ends
  } cases[] = {
      {"repeated until the strip is full", 600, SmallRules(), true},
      {"two columns a block", 300, WideRules(36), true},
      {"the strip full before the step limit", 150, WideRules(99), true},
      {"past the step limit, with room", 160, ChainRules(3), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string saved = "0\r\n";
    const std::string advance = c.rules == SmallRules()    ? "..."
                                : c.rules == ChainRules(3) ? "C00"
                                                           : "A00";
    for (int i = 0; i < c.lines; ++i) saved += advance + "\r\n";
    std::string err;
    const int offers = OffersStep(saved, c.rules, err);
    EXPECT_EQ(offers, ScreenStep(saved, c.rules));
    if (c.full) {
      EXPECT_LT(offers, c.lines + 1);
      EXPECT_EQ(err, "Lack of memory: the strip is full at step " + std::to_string(offers) +
                         ", as on the screen\n");
    } else {
      EXPECT_EQ(offers, c.lines + 1);
      EXPECT_EQ(err, "");
    }
  }
}

TEST(SaveFileLoad, ANewChoiceOnAFullStripKeepsTheStepsWaitingToBeRedone) {
  // About 66 offered advances at every step: the strip fills long before
  // the step limit.
  std::string saved = "0\r\n";
  for (int i = 0; i < 150; ++i) saved += "A00\r\n";
  HeadlessResult run = RunHeadless(WithSave(saved, Script({"x"}), WideRules(99)));
  ASSERT_TRUE(run.KeysRanOut);
  const std::string labels = Labels(run.Screen);
  ASSERT_LT(std::stoi(labels.substr(labels.rfind('=') + 1)), 142);

  // Another advance cannot be recorded either; choosing it must not throw
  // away the saved steps that wait to be redone.
  run = RunHeadless(WithSave(saved, Script({"x", "DN", "ENTER"}), WideRules(99)));
  EXPECT_TRUE(BoxShows(run.Screen, "Lack of memory")) << DumpScreen(run.Screen);
  run = RunHeadless(
      WithSave(saved, Script({"x", "DN", "ENTER", "x", "F10", "WAIT", "y"}), WideRules(99)));
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.SaveFile, saved);
}

// A step is seen before it is on disk: the frame that shows it is presented
// while the save file still holds the step before, and the save follows.
TEST(SaveFileWrite, EachStepIsPresentedBeforeItIsSaved) {
  HeadlessSetup setup = Game(SmallRules(), {"g.sav"}, Script({"ENTER", "ENTER", "BS"}));
  struct Seen {
    std::size_t KeysRead;
    std::string Labels;
    std::string Saved;
  };
  std::vector<Seen> seen;
  setup.WhenPresented = [&seen](const std::filesystem::path& dir, const ScreenModel& screen,
                                std::size_t read) {
    seen.push_back({read, Labels(screen), ReadBytes(dir / "g.sav")});
  };
  const HeadlessResult run = RunHeadless(setup);
  ASSERT_TRUE(run.KeysRanOut);
  // The step taken back stays in the file, to be redone.
  EXPECT_EQ(run.SaveFile, "0\r\nBro\r\nAlp\r\n");
  // The first frame after each key, with what the file held at that moment.
  std::vector<std::string> firsts;
  for (std::size_t key = 1; key <= 3; ++key) {
    for (const Seen& frame : seen) {
      if (frame.KeysRead != key) continue;
      firsts.push_back(frame.Labels + " | " + frame.Saved);
      break;
    }
  }
  // The file made empty at start is first written after the first step.
  EXPECT_EQ(firsts, (std::vector<std::string>{"=1  =2 | ", "=1  =2  =3 | 0\r\nAlp\r\n",
                                              "=1  =2 | 0\r\nBro\r\nAlp\r\n"}));
}

// A directory takes the save file's name during play and goes again.
HeadlessSetup BlockedSaveFile(std::vector<KeyPress> keys, std::size_t goneAt, std::size_t backAt) {
  HeadlessSetup setup = Game(SmallRules(), {"sub/g.sav"}, std::move(keys));
  setup.Prepare = [](const std::filesystem::path& dir) {
    std::filesystem::create_directory(dir / "sub");
  };
  setup.WhenAskedForKey = [goneAt, backAt](const std::filesystem::path& dir, std::size_t read) {
    if (read == goneAt) {
      std::filesystem::remove(dir / "sub" / "g.sav");
      std::filesystem::create_directory(dir / "sub" / "g.sav");
    }
    if (read == backAt) std::filesystem::remove(dir / "sub" / "g.sav");
  };
  return setup;
}

TEST(SaveFileWrite, AFailedSaveAtTheEndShowsWhyAndGoesBackToTheStep) {
  // ENTER F10 | y: fails, box | x: "Quit without saving?" | n: the step.
  const std::vector<KeyPress> failing = Script({"ENTER", "F10", "WAIT", "y", "WAIT"});
  HeadlessResult run = RunHeadless(BlockedSaveFile(failing, 2, 99));
  ASSERT_TRUE(run.KeysRanOut);
  const std::string reason = ErrorReason(EISDIR);
  EXPECT_TRUE(BoxShows(run.Screen, "Cannot write the save file: " + reason))
      << DumpScreen(run.Screen);
  EXPECT_NE(RowText(run.Screen, 13).find(kSaveFailedHint), std::string::npos);

  run = RunHeadless(BlockedSaveFile(failing + Script({"x"}), 2, 99));
  EXPECT_NE(RowText(run.Screen, 12).find(kQuitUnsavedQuestion), std::string::npos)
      << DumpScreen(run.Screen);

  // N: back in the step, nothing lost; the cause fixed, F10 Y saves and ends.
  run =
      RunHeadless(BlockedSaveFile(failing + Script({"x", "WAIT", "n", "F10", "WAIT", "y"}), 2, 5));
  EXPECT_FALSE(run.KeysRanOut);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.SaveFile, "0\r\nAlp\r\n");
  EXPECT_EQ(run.Errors, "");

  // Y again: ends unsaved, with the error number and the reason after the screen.
  run = RunHeadless(BlockedSaveFile(failing + Script({"x", "WAIT", "y"}), 2, 99));
  EXPECT_FALSE(run.KeysRanOut);
  EXPECT_EQ(run.ExitCode, EISDIR);
  EXPECT_GE(run.Restores, 1);
  const std::string expected =
      "Error: cannot write save file sub/g.sav: " + reason + "\n" + ExitCodeLine(EISDIR) + "\n";
  EXPECT_EQ(run.Errors, expected);
}

TEST(SaveFileWrite, EveryChangeOfTheHistoryIsOnDiskWhenTheNextKeyIsAskedFor) {
  HeadlessSetup setup = Game(SmallRules(), {"g.sav"},
                             Script({"+", "+", "-", "ENTER", "ENTER", "CTRL-LEFT", "c", "e", "r",
                                     "ENTER", "F5", "CTRL-LEFT"}));
  std::vector<std::string> seen;
  setup.WhenAskedForKey = [&seen](const std::filesystem::path& dir, std::size_t) {
    std::ifstream in(dir / "g.sav", std::ios::binary);
    seen.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const HeadlessResult run = RunHeadless(setup);
  ASSERT_TRUE(run.KeysRanOut);
  // Undo leaves the same lines (the advance taken back stays first), F5 and
  // the keys of the prompt change nothing, so those write nothing new.
  const std::vector<std::string> expected = {
      "",  // created empty; the unchanged start is not written
      "1\r\n",
      "2\r\n",
      "1\r\n",
      "1\r\nAlp\r\n",
      "1\r\nBro\r\nAlp\r\n",
      "1\r\nBro\r\nAlp\r\n",
      "1\r\nBro\r\nAlp\r\n",
      "1\r\nBro\r\nAlp\r\n",
      "1\r\nBro\r\nAlp\r\n",
      "1\r\nCer\r\nAlp\r\n",
      "1\r\nCer\r\nAlp\r\n",
      "1\r\nCer\r\nAlp\r\n",
  };
  EXPECT_EQ(seen, expected);
  // No new file left behind: rules.txt, g.sav, and the note of the step the
  // last key took back.
  std::vector<std::string> names;
  for (const auto& [name, bytes] : run.Files) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"g.sav", "g.sav.undone", "rules.txt"}));
  EXPECT_EQ(run.Files.at("g.sav.undone"), TakenBackNoteText(1, "1\r\nCer\r\nAlp\r\n"));
}

// The file-system situations of a save file, through whole runs: what the
// start says, what F10 Y then does, the exit code and what the files hold.
struct SaveSituation {
  const char* Title;
  std::string Name;
  std::string Text;  // the save file before the run
  std::function<void(const std::filesystem::path&)> Prepare;
  std::string Box;      // the box of the start, after the read error's if any; "" none
  bool Faulty;          // the text is read with an error: one more box first
  int ExitCode;         // after a step and F10 Y (and, should it fail, quitting unsaved)
  std::string Output;   // the end of the output
  std::string SavedAs;  // the save file afterwards (through links)
};

TEST(SaveFileSituations, EachIsSaidAtStartAndEndsSavedOrUntouched) {
  const std::string longName(246, 'n');
  const auto reason = [](int code) {
    return std::string(std::strerror(code)) + " (error " + std::to_string(code) + ")";
  };
  const SaveSituation situations[] = {
      {".bak is a directory", "g.sav", "x\r\n",
       [](const std::filesystem::path& dir) {
         std::filesystem::create_directory(dir / "g.sav.bak");
       },
       "Cannot back up the save file: " + reason(EISDIR), true, EISDIR,
       "Error: cannot make the backup g.sav.bak: " + reason(EISDIR) + "\n", "x\r\n"},
      {"linked to its own .bak", "g.sav", "x\r\n",
       [](const std::filesystem::path& dir) {
         std::filesystem::rename(dir / "g.sav", dir / "g.sav.bak");
         std::filesystem::create_symlink("g.sav.bak", dir / "g.sav");
       },
       "The save file is a link to its own backup: it is not written", true, EINVAL,
       "Error: save file g.sav is a link to its own backup g.sav.bak: not written\n", "x\r\n"},
      {"planted .bak link", "g.sav", "x\r\n",
       [](const std::filesystem::path& dir) {
         std::ofstream(dir / "victim") << "precious";
         std::filesystem::create_symlink(dir / "victim", dir / "g.sav.bak");
       },
       "", true, 0, "", "0\r\nAlp\r\n"},
      {"read-only file", "g.sav", "1\r\nAlp\r\n",
       [](const std::filesystem::path& dir) { ::chmod((dir / "g.sav").c_str(), 0444); }, "", false,
       0, "", "1\r\nBro\r\nAlp\r\n"},
      {"a name as long as a name may be", longName, "1\r\nAlp\r\n", nullptr, "", false, 0, "",
       "1\r\nBro\r\nAlp\r\n"},
  };
  for (const SaveSituation& s : situations) {
    SCOPED_TRACE(s.Title);
    HeadlessSetup setup = Game(SmallRules(), {s.Name});
    setup.SaveText = s.Text;
    setup.Prepare = s.Prepare;
    const std::vector<KeyPress> toTheStep = s.Faulty ? Script({"x"}) : Script({});
    setup.Keys = toTheStep;
    HeadlessResult run = RunHeadless(setup);
    ASSERT_TRUE(run.KeysRanOut);
    if (s.Box.empty()) {
      EXPECT_NE(AttrAt(run.Screen, 12, 40), 79) << DumpScreen(run.Screen);
    } else {
      EXPECT_TRUE(BoxShows(run.Screen, s.Box)) << DumpScreen(run.Screen);
    }
    setup.Keys = toTheStep + Script({"ENTER", "F10", "WAIT", "y"});
    if (!s.Box.empty())
      setup.Keys = toTheStep + Script({"x", "ENTER", "F10", "WAIT", "y", "WAIT", "x", "WAIT", "y"});
    run = RunHeadless(setup);
    EXPECT_FALSE(run.KeysRanOut);
    EXPECT_EQ(run.ExitCode, s.ExitCode) << run.Errors;
    // A run ended by a failed save says that its exit code is the error number.
    EXPECT_EQ(run.Errors, s.Output.empty() ? "" : s.Output + ExitCodeLine(s.ExitCode) + "\n");
    EXPECT_EQ(run.SaveFile, s.SavedAs);
    if (run.Files.count("victim") != 0) {
      EXPECT_EQ(run.Files["victim"], "precious");
      EXPECT_EQ(run.Files["g.sav.bak"], s.Text);
    }
    for (const auto& [name, bytes] : run.Files) {
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << "left behind: " << name;
    }
  }
}

// The first line of a save-failure box must show the reason and the error
// number whole for every error a save can meet: a message box cuts a longer
// line, and "(err..." tells the player nothing.
TEST(SaveFileSituations, EveryReasonFitsItsBoxWhole) {
  const int errors[] = {EACCES,  EPERM, EROFS,        EBUSY,   ENOSPC,  EDQUOT, EFBIG, EIO,
                        ENOENT,  ENXIO, ENAMETOOLONG, EISDIR,  ENOTDIR, ELOOP,  EXDEV, EMLINK,
                        ETXTBSY, EPIPE, EINVAL,       ENOTSUP, EAGAIN,  EINTR,  ESTALE};
  for (const ReplaceFailure failure : {ReplaceFailure::Write, ReplaceFailure::Backup}) {
    for (const int code : errors) {
      const std::string line = SaveFailureText({failure, code});
      EXPECT_LE(line.size(), kMessageLineWidth) << line;
      EXPECT_NE(line.find("(error " + std::to_string(code) + ")"), std::string::npos) << line;
    }
  }
}

TEST(SaveFileLock, ASecondProgramOnTheSameFileSaysSoAndTouchesNothing) {
  HeadlessSetup setup = WithSave("1\r\nAlp\r\n", Script({"ENTER"}));
  FileLock first;
  setup.Prepare = [&first](const std::filesystem::path& dir) {
    ASSERT_EQ(LockFile(dir / "g.sav", first), LockOutcome::Locked);
  };
  const HeadlessResult run = RunHeadless(setup);
  ReleaseLock(first);
  EXPECT_EQ(run.ExitCode, kExitSaveFileInUse);
  EXPECT_EQ(run.Output, "");
  EXPECT_EQ(run.Errors, "Error: save file g.sav is in use by another brindlewortheram\n");
  EXPECT_EQ(run.Presents, 0);
  EXPECT_EQ(run.SaveFile, "1\r\nAlp\r\n");
  EXPECT_EQ(run.KeysRead, 0u);

  // The running program keeps its lock on the file across its saves.
  HeadlessSetup playing = WithSave("", Script({"ENTER", "ENTER", "ENTER"}));
  std::vector<LockOutcome> outcomes;
  playing.WhenAskedForKey = [&outcomes](const std::filesystem::path& dir, std::size_t) {
    FileLock second;
    outcomes.push_back(LockFile(dir / "g.sav", second));
    ReleaseLock(second);
  };
  RunHeadless(playing);
  EXPECT_EQ(outcomes, std::vector<LockOutcome>(4, LockOutcome::InUse));
}

// A terminal as the save file would take a line typed at it for the history,
// an endless device would never end: refused before anything is read or
// shown. The null device is a save file that stays empty.
TEST(SaveFileLoad, ADeviceAsTheSaveFileIsRefusedAtStartTheNullDeviceIsNot) {
  for (const char* device : {"/dev/zero", "/dev/tty", "/dev/urandom"}) {
    SCOPED_TRACE(device);
    const HeadlessResult run = RunHeadless(Game(SmallRules(), {device}));
    EXPECT_FALSE(run.KeysRanOut);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Output, "");
    EXPECT_EQ(run.Errors,
              std::string("Error: save file ") + device + " is a terminal or device, not a file\n");
  }
  const HeadlessResult run =
      RunHeadless(Game(SmallRules(), {"/dev/null"}, Script({"ENTER", "F10", "WAIT", "y"})));
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
}

TEST(Signals, HangUpAndTerminateSaveAsTheExitDoesInterruptDoesNot) {
  struct Case {
    int Signal;
    std::string Saved;
  };
  const Case cases[] = {// SIGINT writes nothing at the end, but every step is on disk already.
                        {SIGHUP, "0\r\nBro\r\nAlp\r\n"},
                        {SIGTERM, "0\r\nBro\r\nAlp\r\n"},
                        {SIGINT, "0\r\nBro\r\nAlp\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Signal);
    HeadlessSetup setup = Game(SmallRules(), {"g.sav"}, Script({"ENTER", "ENTER"}));
    setup.SignalWhenKeysRunOut = c.Signal;
    const HeadlessResult run = RunHeadless(setup);
    EXPECT_FALSE(run.KeysRanOut);
    EXPECT_EQ(run.ExitCode, 128 + c.Signal);
    EXPECT_GE(run.Restores, 1);
    EXPECT_EQ(run.SaveFile, c.Saved);
  }
}

TEST(Signals, AHangUpKeepsTheBackupOfAFaultyFile) {
  HeadlessSetup setup = WithSave("x\r\n", Script({"x", "ENTER"}));
  setup.SignalWhenKeysRunOut = SIGHUP;
  HeadlessResult run = RunHeadless(setup);
  EXPECT_EQ(run.ExitCode, 129);
  EXPECT_EQ(run.SaveFile, "0\r\nAlp\r\n");
  EXPECT_EQ(run.Files["g.sav.bak"], "x\r\n");
}

}  // namespace
}  // namespace bw::test
