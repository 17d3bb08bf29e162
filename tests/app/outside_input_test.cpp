// The built binary on hostile input: control bytes in rules.txt and in file
// names never reach the terminal raw, a device or a pipe as rules.txt or as
// the save file is refused at once with its message, never waited on.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "files/system_error.h"
#include "support/temp_directory.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

struct BinaryRun {
  int ExitCode = -1;
  bool TimedOut = false;
  std::string Output;  // standard output and standard error together
};

// Runs the built program in `dir` with `args`, for at most `seconds`.
BinaryRun RunBinary(const fs::path& dir, const std::vector<std::string>& args, int seconds) {
  int out[2];
  EXPECT_EQ(::pipe(out), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    ::close(out[0]);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    std::vector<char*> argv{const_cast<char*>(BW_BINARY)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::execv(BW_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  BinaryRun run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd waiting{out[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) == 0) {
      run.TimedOut = true;
      ::kill(child, SIGKILL);
      break;
    }
    char buffer[4096];
    const ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    run.Output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
  return run;
}

bool HasControlByte(const std::string& text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\n') || b == 0x7f) return true;
  }
  return false;
}

TEST(OutsideInput, ControlBytesFromFilesAndNamesAreShownAsEscapes) {
  TempDirectory dir;
  // A name that would set the window title, a prerequisite that would reset
  // the terminal.
  std::vector<RulesAdvance> game = SmallGame();
  game[1].Name = "Bro\x1b]0;owned\x07";
  dir.Write("rules.txt", RulesText(game));
  BinaryRun run = RunBinary(dir.Path(), {"--offers"}, 20);
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_FALSE(HasControlByte(run.Output)) << run.Output;
  EXPECT_NE(run.Output.find("Bro\\x1b]0;owned\\x07"), std::string::npos) << run.Output;

  run = RunBinary(dir.Path(), {"--plan", "Wri", "g\x1b[2J\x9b.sav"}, 20);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Output, "Error: cannot read g\\x1b[2J\xc2\xa2.sav: " + ErrorReason(ENOENT) + "\n");

  game[3].Prereq1 =
      "x\x1b"
      "c";
  dir.Write("rules.txt", RulesText(game));
  run = RunBinary(dir.Path(), {"--offers"}, 20);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Output, "Error in rules.txt: prerequisite x\\x1bc does not exist\n");
  // The interactive program's fatal message takes the same way out.
  run = RunBinary(dir.Path(), {}, 20);
  EXPECT_FALSE(HasControlByte(run.Output)) << run.Output;
  EXPECT_NE(run.Output.find("prerequisite x\\x1bc does not exist\n"), std::string::npos)
      << run.Output;
}

// A line feed is a control byte too: inside a name or an argument it is shown
// as an escape, so the message stays one line and nothing from outside can
// start a line of its own.
TEST(OutsideInput, ALineFeedInANameOrArgumentIsShownAsAnEscape) {
  TempDirectory dir;
  dir.Write("rules.txt", SmallRules());
  struct Case {
    std::vector<std::string> Args;
    std::string Expected;  // the whole output, or with the usage: its start
  };
  const Case cases[] = {
      {{"--plan", "Wri", "g\nx.sav"},
       "Error: cannot read g\\x0ax.sav: " + ErrorReason(ENOENT) + "\n"},
      {{"--offers", "g\r\nx.sav"},
       "Error: cannot read g\\x0d\\x0ax.sav: " + ErrorReason(ENOENT) + "\n"},
      {{"--plan", "x\ny"}, "Error: --plan: no advance has the abbreviation or name x\\x0ay\n"},
      {{"--bo\ngus"}, "brindlewortheram: unknown option --bo\\x0agus\n\n"},
      {{"no/x\ny.sav"},
       "Error: cannot create save file no/x\\x0ay.sav: No such file or directory (error 2)\n"},
  };
  for (const Case& c : cases) {
    const BinaryRun run = RunBinary(dir.Path(), c.Args, 20);
    EXPECT_EQ(run.Output.substr(0, c.Expected.size()), c.Expected) << c.Args.back();
  }
}

// A terminal as an input would wait for a line typed at it (which would then
// be read as rules or history), an endless device would never end: both are
// refused before they are opened. The null device is an empty save file.
TEST(OutsideInput, ADeviceAsEitherFileIsRefusedAtStartWithItsMessage) {
  TempDirectory dir;
  const std::string device = "a terminal or device, not a file";
  for (const char* name : {"/dev/zero", "/dev/tty"}) {
    SCOPED_TRACE(name);
    fs::remove(dir.Path() / "rules.txt");
    fs::create_symlink(name, dir.Path() / "rules.txt");
    BinaryRun run = RunBinary(dir.Path(), {"--offers"}, 20);
    EXPECT_FALSE(run.TimedOut);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Output, "text \"@CIVILIZE\" in rules.txt not found: " + device + "\n");
    run = RunBinary(dir.Path(), {"g.sav"}, 20);
    EXPECT_FALSE(run.TimedOut);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Output.find("\ntext \"@CIVILIZE\" in rules.txt not found: " + device + "\n"),
              std::string::npos)
        << run.Output;
  }
  fs::remove(dir.Path() / "rules.txt");
  dir.Write("rules.txt", SmallRules());
  for (const char* name : {"/dev/zero", "/dev/tty"}) {
    SCOPED_TRACE(name);
    BinaryRun run = RunBinary(dir.Path(), {"--offers", name}, 20);
    EXPECT_FALSE(run.TimedOut);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Output, std::string("Error: cannot read ") + name + ": " + device + "\n");
    run = RunBinary(dir.Path(), {name}, 20);
    EXPECT_FALSE(run.TimedOut);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Output, std::string("Error: save file ") + name + " is " + device + "\n");
  }
  const BinaryRun run = RunBinary(dir.Path(), {"--offers", "/dev/null"}, 20);
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

// A pipe as rules.txt or as the save file is refused at once, with the
// reason, whatever its writer does: one that holds it open and writes
// nothing (which would hold up the start, root's included, for as long as
// it likes) or one that never stops writing.
TEST(OutsideInput, APipeAsAnInputIsRefusedAtOnceWhateverItsWriterDoes) {
  const std::string pipe = "a pipe or socket, not a file";
  for (const bool silent : {true, false}) {
    SCOPED_TRACE(silent ? "a silent writer" : "an endless writer");
    for (const char* input : {"rules.txt", "g.sav"}) {
      SCOPED_TRACE(input);
      TempDirectory dir;
      if (std::string_view(input) != "rules.txt") dir.Write("rules.txt", SmallRules());
      const fs::path fifo = dir.Path() / input;
      ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
      const pid_t writer = ::fork();
      ASSERT_GE(writer, 0);
      if (writer == 0) {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        static const char zeros[65536] = {};
        while (fd >= 0 && (silent ? ::pause() : ::write(fd, zeros, sizeof zeros)) != 0) {
        }
        ::_exit(0);
      }
      const std::string rules = "text \"@CIVILIZE\" in rules.txt not found: " + pipe + "\n";
      const std::string save = std::string(input) == "g.sav"
                                   ? "Error: cannot read g.sav: " + pipe + "\n"
                                   : rules;
      BinaryRun run = RunBinary(dir.Path(), {"--offers", "g.sav"}, 20);
      EXPECT_FALSE(run.TimedOut);
      EXPECT_EQ(run.ExitCode, 1);
      EXPECT_EQ(run.Output, save);
      run = RunBinary(dir.Path(), {"g.sav"}, 20);
      EXPECT_FALSE(run.TimedOut);
      EXPECT_EQ(run.ExitCode, 1);
      const std::string screen =
          std::string(input) == "g.sav" ? "Error: save file g.sav is " + pipe + "\n" : "\n" + rules;
      EXPECT_TRUE(run.Output.ends_with(screen)) << run.Output;
      ::kill(writer, SIGKILL);
      ::waitpid(writer, nullptr, 0);
    }
  }
}

}  // namespace
}  // namespace bw::test
