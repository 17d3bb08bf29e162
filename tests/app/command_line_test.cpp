// The command line: which mode each argument list picks, and the built
// program's own answers to --help, --version and the start-up errors.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app_fixture.h"
#include "support/temp_directory.h"

namespace bw::test {
namespace {

TEST(CommandLine, ModesAndParameters) {
  struct Case {
    std::vector<std::string> Args;
    CommandMode Mode;
    std::vector<std::string> Params;
  };
  const Case cases[] = {
      {{}, CommandMode::Run, {}},
      {{"game.sav"}, CommandMode::Run, {"game.sav"}},
      {{"a.sav", "b.sav"}, CommandMode::Run, {"a.sav", "b.sav"}},  // refused at start-up
      {{"--help"}, CommandMode::Help, {}},
      {{"--version"}, CommandMode::Version, {}},
      {{"--keys"}, CommandMode::Keys, {}},
      {{"--plan", "Mon", "g.sav"}, CommandMode::Plan, {"Mon", "g.sav"}},
      {{"--offers"}, CommandMode::Offers, {}},
      // A name that starts with "-" is a save file only after "--".
      {{"-x"}, CommandMode::BadUsage, {}},
      {{"--verbose"}, CommandMode::BadUsage, {}},
      {{"game.sav", "-x"}, CommandMode::BadUsage, {}},
      {{"--", "-x"}, CommandMode::Run, {"-x"}},
      {{"--", "--help"}, CommandMode::Run, {"--help"}},
      {{"--help", "extra"}, CommandMode::BadUsage, {}},
      // The display options come first, before any other.
      {{"--colours", "dos", "g.sav"}, CommandMode::Run, {"g.sav"}},
      {{"--no-mouse", "--colours=default", "--keys"}, CommandMode::Keys, {}},
      {{"--colours", "vga"}, CommandMode::BadUsage, {}},
      {{"--colours"}, CommandMode::BadUsage, {}},
      {{"g.sav", "--no-mouse"}, CommandMode::BadUsage, {}},
      // The goal goes with the program and --offers, among the first options.
      {{"--goal", "Mon, Phi", "g.sav"}, CommandMode::Run, {"g.sav"}},
      {{"--no-mouse", "--goal=Mon", "--offers", "g.sav"}, CommandMode::Offers, {"g.sav"}},
      {{"--goal", "Mon", "--", "-g.sav"}, CommandMode::Run, {"-g.sav"}},
      {{"--goal"}, CommandMode::BadUsage, {}},
      {{"--goal", "Mon", "--plan", "Mon"}, CommandMode::BadUsage, {}},
      {{"--goal", "Mon", "--keys"}, CommandMode::BadUsage, {}},
      {{"g.sav", "--goal", "Mon"}, CommandMode::BadUsage, {}},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& arg : c.Args) joined += arg + " ";
    SCOPED_TRACE(joined);
    const CommandLine line = ParseCommandLine(c.Args);
    EXPECT_EQ(line.Mode, c.Mode);
    if (c.Mode != CommandMode::BadUsage) {
      EXPECT_EQ(line.Params, c.Params);
    }
  }
  EXPECT_EQ(ParseCommandLine({"--colours", "dos"}).Colours, ThemeChoice::Dos);
  EXPECT_EQ(ParseCommandLine({"--goal", "Theory of Gravity", "g.sav"}).Goal, "Theory of Gravity");
  EXPECT_EQ(ParseCommandLine({"g.sav"}).Goal, std::nullopt);
  EXPECT_EQ(ParseCommandLine({"--colours=default"}).Colours, ThemeChoice::Default);
  EXPECT_EQ(ParseCommandLine({"g.sav"}).Colours, std::nullopt);
  EXPECT_TRUE(ParseCommandLine({"--no-mouse"}).NoMouse);
  EXPECT_FALSE(ParseCommandLine({}).NoMouse);
  EXPECT_EQ(ParseCommandLine({"--colours", "vga"}).Problem, "unknown colours vga (default or dos)");
}

// The built program, run in a fresh directory by the shell.
struct BinaryRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
  std::vector<std::string> FilesAfter;
};

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

BinaryRun RunBinary(const std::string& args, const std::string* rules = nullptr) {
  const TempDirectory temp("binary");
  const std::filesystem::path& dir = temp.Path();
  const std::filesystem::path work = dir / "work";
  std::filesystem::create_directory(work);
  if (rules) std::ofstream(work / "rules.txt", std::ios::binary) << *rules;
  const std::string command = "cd '" + work.string() + "' && '" BW_BINARY "' " + args + " >'" +
                              (dir / "out").string() + "' 2>'" + (dir / "err").string() +
                              "' </dev/null";
  const int status = std::system(command.c_str());
  BinaryRun run;
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Out = Slurp(dir / "out");
  run.Err = Slurp(dir / "err");
  for (const auto& entry : std::filesystem::directory_iterator(work)) {
    run.FilesAfter.push_back(entry.path().filename().string());
  }
  return run;
}

TEST(Binary, HelpAndVersionAnswerAndTouchNothing) {
  BinaryRun run = RunBinary("--help");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Out.find("Usage: brindlewortheram [--colours default|dos] [--no-mouse] [SAVEFILE]"),
            std::string::npos);
  EXPECT_NE(run.Out.find("RULES.TXT"), std::string::npos);
  EXPECT_NE(run.Out.find("F10 quit"), std::string::npos);
  EXPECT_NE(run.Out.find("Exit codes"), std::string::npos);
  EXPECT_TRUE(run.FilesAfter.empty());

  run = RunBinary("--version");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, std::string("brindlewortheram ") + BW_VERSION + "\n");
  EXPECT_TRUE(run.FilesAfter.empty());
}

TEST(Binary, AnUnknownOptionIsAUsageErrorAndCreatesNoFile) {
  const BinaryRun run = RunBinary("-x");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("unknown option -x"), std::string::npos);
  EXPECT_NE(run.Err.find("Usage:"), std::string::npos);
  EXPECT_TRUE(run.FilesAfter.empty());
}

TEST(Binary, StartUpErrorsFollowTheBannerAndExitWithOne) {
  const std::string banner =
      "This program helps to plan the research of advances for the game Civilization II\n";
  BinaryRun run = RunBinary("");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, banner + "Error: file RULES.TXT is missing\n");

  const std::string rules = SmallRules();
  run = RunBinary("a.sav b.sav", &rules);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, banner + "Error: too many parameters\n");
  EXPECT_EQ(run.FilesAfter, std::vector<std::string>{"rules.txt"});

  // After "--" a name with a leading "-" is the save file, created at once.
  run = RunBinary("-- -odd.sav");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, banner + "Error: file RULES.TXT is missing\n");
  EXPECT_EQ(run.FilesAfter, std::vector<std::string>{"-odd.sav"});
}

}  // namespace
}  // namespace bw::test
