// The command line: which mode each argument list picks, and the built
// program's own answers to --help, --version and the start-up errors.
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app_fixture.h"
#include "files/system_error.h"
#include "support/missing_rules.h"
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
      {{"-h"}, CommandMode::Help, {}},
      // The options come first, before the save file, in any order.
      {{"--colours", "dos", "g.sav"}, CommandMode::Run, {"g.sav"}},
      {{"--no-mouse", "--colours=default", "--keys"}, CommandMode::Keys, {}},
      {{"--keys", "--no-mouse"}, CommandMode::Keys, {}},
      {{"--colours", "vga"}, CommandMode::BadUsage, {}},
      {{"--colours"}, CommandMode::BadUsage, {}},
      {{"g.sav", "--no-mouse"}, CommandMode::BadUsage, {}},
      {{"--rules", "civ2", "g.sav"}, CommandMode::Run, {"g.sav"}},
      {{"--rules=civ2/RULES.TXT"}, CommandMode::Run, {}},
      {{"--rules", "civ2", "--offers", "g.sav"}, CommandMode::Offers, {"g.sav"}},
      // --plan's ABBREV is its value, so options may follow it.
      {{"--plan", "Mon", "--rules", "civ2", "g.sav"}, CommandMode::Plan, {"Mon", "g.sav"}},
      {{"--plan=Mon"}, CommandMode::Plan, {"Mon"}},
      {{"--plan", "Mon", "a.sav", "b.sav"}, CommandMode::Plan, {"Mon", "a.sav", "b.sav"}},
      {{"--", "--rules", "x"}, CommandMode::Run, {"--rules", "x"}},
      // The goal goes with the program and --offers, before the save file.
      {{"--goal", "Mon, Phi", "g.sav"}, CommandMode::Run, {"g.sav"}},
      {{"--goal=Mon", "--offers", "g.sav"}, CommandMode::Offers, {"g.sav"}},
      {{"--goal", "Mon", "--", "-g.sav"}, CommandMode::Run, {"-g.sav"}},
      {{"--goal"}, CommandMode::BadUsage, {}},
      {{"--goal", "Mon", "--plan", "Mon"}, CommandMode::BadUsage, {}},
      {{"--goal", "Mon", "--keys"}, CommandMode::BadUsage, {}},
      {{"g.sav", "--goal", "Mon"}, CommandMode::BadUsage, {}},
      // The encoding goes with every mode that reads rules.txt.
      {{"--encoding", "cp1252", "g.sav"}, CommandMode::Run, {"g.sav"}},
      {{"--encoding=utf-8", "--plan", "Mon"}, CommandMode::Plan, {"Mon"}},
      {{"--encoding", "cp437", "--offers"}, CommandMode::Offers, {}},
      {{"--encoding", "cp437", "--keys"}, CommandMode::BadUsage, {}},
      {{"--encoding", "latin1"}, CommandMode::BadUsage, {}},
      {{"--encoding"}, CommandMode::BadUsage, {}},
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
  EXPECT_EQ(ParseCommandLine({"--rules", "civ2"}).Rules, "civ2");
  EXPECT_EQ(ParseCommandLine({"--rules=a=b", "--plan", "Mon"}).Rules, "a=b");
  EXPECT_EQ(ParseCommandLine({"g.sav"}).Rules, std::nullopt);
  EXPECT_EQ(ParseCommandLine({"--encoding", "CP1252"}).Encoding, RulesEncoding::Windows1252);
  EXPECT_EQ(ParseCommandLine({"g.sav"}).Encoding, std::nullopt);
}

// Every refusal names the argument that is wrong, and why.
TEST(CommandLine, AnUnknownOrMisplacedArgumentIsNamed) {
  // The messages are compared in full, so a change of wording has to be made here too. When two
  // modes clash, the later one is named; when an option does not suit the mode, the option is
  // named, even if it came first, as in "--rules civ2 --keys". A value left out and an empty value
  // after "=" have different messages.
  const struct {
    std::vector<std::string> Args;
    const char* Problem;
  } cases[] = {
      {{"-x"}, "unknown option -x"},
      {{"g.sav", "--verbose"}, "unknown option --verbose"},
      {{"--help", "x"}, "unexpected argument x after --help"},
      {{"--version", "--", "x"}, "unexpected argument x after --version"},
      {{"--keys", "g.sav"}, "unexpected argument g.sav after --keys"},
      {{"g.sav", "--no-mouse"}, "misplaced option --no-mouse: options go before g.sav"},
      {{"g.sav", "--help"}, "misplaced option --help: options go before g.sav"},
      {{"--plan", "Mon", "g.sav", "--rules", "x"},
       "misplaced option --rules: options go before g.sav"},
      {{"--plan"}, "--plan needs ABBREV"},
      {{"--rules"}, "--rules needs PATH"},
      {{"--rules="}, "--rules needs a PATH: rules.txt or the folder it is in"},
      {{"--no-mouse=yes"}, "--no-mouse takes no value: --no-mouse=yes"},
      {{"--plan", "Mon", "--offers"}, "--offers does not go with --plan"},
      {{"--keys", "--help"}, "--help does not go with --keys"},
      {{"--offers", "--offers"}, "--offers given twice"},
      {{"--rules", "civ2", "--keys"}, "--rules does not go with --keys"},
      {{"--no-mouse", "--plan", "Mon"}, "--no-mouse does not go with --plan"},
      {{"--colours", "dos", "--help"}, "--colours does not go with --help"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const std::string& arg : c.Args) joined += arg + " ";
    SCOPED_TRACE(joined);
    const CommandLine line = ParseCommandLine(c.Args);
    EXPECT_EQ(line.Mode, CommandMode::BadUsage);
    EXPECT_EQ(line.Problem, c.Problem);
  }
}

// --help fits an 80-column terminal without a line of 80, which a console
// follows with a blank line, and comes in its groups, in order; every option
// of the table has its line.
TEST(CommandLine, HelpIsWrappedToSeventyNineColumnsAndGrouped) {
  const std::string text = UsageText();
  std::size_t start = 0;
  int lines = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "the text ends with a line end";
    EXPECT_LE(end - start, 79u) << text.substr(start, end - start);
    start = end + 1;
    ++lines;
  }
  EXPECT_GT(lines, 20);
  std::size_t at = 0;
  for (const char* group :
       {"Usage:", "\nModes:\n", "\nOptions", "\nKeys:\n", "\nFiles:\n", "\nExit codes:\n"}) {
    const std::size_t found = text.find(group, at);
    EXPECT_NE(found, std::string::npos) << group << " missing or out of order";
    if (found != std::string::npos) at = found;
  }
  for (const OptionRow& row : Options()) {
    EXPECT_NE(text.find("\n  " + std::string(row.Name)), std::string::npos) << row.Name;
  }
}

// The built program, run in a fresh directory by the shell.
struct BinaryRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
  std::vector<std::string> FilesAfter;
  std::filesystem::path Work;  // where it ran (removed after the run)
};

// Parts the words at single blanks and knows no quoting, which is enough for the plain argument
// strings that are also given to the shell. For the last word find returns npos, which std::min
// turns into the end of the string: "g.sav --no-mouse" gives "g.sav" and "--no-mouse".
std::vector<std::string> Split(const std::string& words) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < words.size()) {
    const std::size_t end = std::min(words.find(' ', start), words.size());
    parts.push_back(words.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Read in binary mode, so line ends are compared as the program wrote them. A file that cannot be
// opened gives an empty string.
std::string Slurp(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// `rules`, when given, is written to `rulesName` (which may name a
// subdirectory); `environment` goes before the command ("NAME=value ");
// `redirects` after it take the place of the usual ones (">/dev/full").
BinaryRun RunBinary(const std::string& args, const std::string* rules = nullptr,
                    const std::string& rulesName = "rules.txt", const std::string& environment = "",
                    const std::string& redirects = "") {
  const TempDirectory temp("binary");
  const std::filesystem::path& dir = temp.Path();
  const std::filesystem::path work = dir / "work";
  std::filesystem::create_directory(work);
  if (rules) {
    std::filesystem::create_directories((work / rulesName).parent_path());
    std::ofstream(work / rulesName, std::ios::binary) << *rules;
  }
  const std::string command = "cd '" + work.string() + "' && " + environment + "'" BW_BINARY "' " +
                              args + " >'" + (dir / "out").string() + "' 2>'" +
                              (dir / "err").string() + "' </dev/null " + redirects;
  const int status = std::system(command.c_str());
  BinaryRun run;
  run.Work = work;
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Out = Slurp(dir / "out");
  run.Err = Slurp(dir / "err");
  for (const auto& entry : std::filesystem::directory_iterator(work)) {
    run.FilesAfter.push_back(entry.path().filename().string());
  }
  std::sort(run.FilesAfter.begin(), run.FilesAfter.end());
  return run;
}

// No rules file is supplied, so an exit code of 0 also shows that neither answer depends on one.
TEST(Binary, HelpAndVersionAnswerAndTouchNothing) {
  BinaryRun run = RunBinary("--help");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Out.find("Usage: brindlewortheram [OPTION]... [SAVEFILE]"), std::string::npos);
  EXPECT_NE(run.Out.find("RULES.TXT"), std::string::npos);
  EXPECT_NE(run.Out.find("F10"), std::string::npos);
  EXPECT_NE(run.Out.find("Ctrl+Q"), std::string::npos);
  EXPECT_NE(run.Out.find("Exit codes"), std::string::npos);
  EXPECT_TRUE(run.FilesAfter.empty());

  run = RunBinary("--version");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, std::string("brindlewortheram ") + BW_VERSION + "\n");
  EXPECT_TRUE(run.FilesAfter.empty());
}

// Checks that the refusals tested above in process also reach the player: on the error stream,
// with exit code 1 and before a save file such as g.sav is made.
TEST(Binary, AMisplacedArgumentIsNamedAndCreatesNoFile) {
  for (const char* args : {"--help x", "g.sav --no-mouse", "--keys g.sav"}) {
    SCOPED_TRACE(args);
    const BinaryRun run = RunBinary(args);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "");
    // The first error line is compared with the parser's own Problem for the same words, so the
    // wording is not written out a second time.
    EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')),
              "brindlewortheram: " + ParseCommandLine(Split(args)).Problem);
    EXPECT_NE(run.Err.find("Usage:"), std::string::npos);
    // The problem must stay in sight on a 24-line terminal: the short usage
    // and a pointer to --help, not the whole help text after it.
    EXPECT_LE(std::count(run.Err.begin(), run.Err.end(), '\n'), 10);
    EXPECT_NE(run.Err.find("brindlewortheram --help"), std::string::npos);
    EXPECT_TRUE(run.FilesAfter.empty());
  }
}

// --rules and BRINDLEWORTHERAM_RULES through the real entry; the option wins,
// an empty variable means the current directory.
TEST(Binary, RulesComeFromTheOptionOrTheEnvironment) {
  const std::string rules = SmallRules();
  const struct {
    const char* Environment;
    const char* Args;
    bool Found;
    const char* Searched = "";  // where a run that found nothing looked, from the start
  } cases[] = {
      {"", "--offers", false},
      {"", "--rules civ2 --offers", true},
      {"", "--rules civ2/RULES.TXT --offers", true},
      {"BRINDLEWORTHERAM_RULES=civ2 ", "--offers", true},
      {"BRINDLEWORTHERAM_RULES=\"$PWD/civ2\" ", "--offers", true},
      {"BRINDLEWORTHERAM_RULES=nowhere ", "--offers", false, "nowhere"},
      {"BRINDLEWORTHERAM_RULES=nowhere ", "--rules civ2 --offers", true},
      {"BRINDLEWORTHERAM_RULES= ", "--offers", false},
      {"BRINDLEWORTHERAM_RULES=civ2 ", "--plan Wri", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Environment) + c.Args);
    const BinaryRun run = RunBinary(c.Args, &rules, "civ2/RULES.TXT", c.Environment);
    EXPECT_EQ(run.ExitCode, c.Found ? 0 : 1) << run.Err;
    if (c.Found) {
      EXPECT_EQ(run.Err, "");
      EXPECT_NE(run.Out.find("Alp"), std::string::npos);
    } else {
      // "nowhere" is not there at all; the current folder, empty, is.
      EXPECT_EQ(run.Err, *c.Searched == '\0'
                             ? MissingRulesText(run.Work)
                             : MissingRulesText(run.Work / c.Searched, Searched::NotThere));
    }
  }
  // The research screen finds them too (and then stops for want of a
  // terminal); the save file is made where the program was started.
  const BinaryRun run =
      RunBinary("g.sav", &rules, "civ2/RULES.TXT", "BRINDLEWORTHERAM_RULES=civ2 ");
  EXPECT_EQ(run.Out,
            "This program helps to plan the research of advances for the game "
            "Civilization II\n");
  EXPECT_EQ(run.Err, "Error: the screen and the keyboard must be a terminal\n");
  EXPECT_EQ(run.FilesAfter, (std::vector<std::string>{"civ2", "g.sav"}));
}

// --encoding reaches the rules reader in every mode that reads rules.txt:
// the Windows code page's "é" read in the DOS code page is its "Θ".
TEST(Binary, TheEncodingNamedReadsTheRules) {
  const std::string rules = RulesText({{"Th\xe9ologie", "nil", "nil", "The"}});
  const char* utf8 = "LC_ALL=C.UTF-8 ";
  const BinaryRun guessed = RunBinary("--offers", &rules, "rules.txt", utf8);
  EXPECT_EQ(guessed.ExitCode, 0) << guessed.Err;
  EXPECT_NE(guessed.Out.find("The  Théologie  "), std::string::npos) << guessed.Out;
  for (const char* args : {"--encoding cp437 --offers", "--encoding=CP437 --plan The"}) {
    SCOPED_TRACE(args);
    const BinaryRun named = RunBinary(args, &rules, "rules.txt", utf8);
    EXPECT_EQ(named.ExitCode, 0) << named.Err;
    EXPECT_NE(named.Out.find("ThΘologie"), std::string::npos) << named.Out;
  }
  const BinaryRun unknown = RunBinary("--encoding latin1 --offers", &rules);
  EXPECT_EQ(unknown.ExitCode, 1);
  EXPECT_NE(unknown.Err.find("unknown encoding latin1 (cp437, cp1252 or utf-8)"), std::string::npos)
      << unknown.Err;
}

// Here even the banner is absent from standard output, unlike the start-up errors below, which
// come after the arguments have been accepted.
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
  // The banner on standard output, the message on standard error.
  BinaryRun run = RunBinary("");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, banner);
  EXPECT_EQ(run.Err, MissingRulesText(run.Work));

  const std::string rules = SmallRules();
  run = RunBinary("a.sav b.sav", &rules);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, banner);
  EXPECT_EQ(run.Err, "Error: too many parameters\n");
  EXPECT_EQ(run.FilesAfter, std::vector<std::string>{"rules.txt"});

  // After "--" a name with a leading "-" is the save file, created at once
  // and, the start having failed, removed again.
  run = RunBinary("-- -odd.sav");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, banner);
  EXPECT_EQ(run.Err, MissingRulesText(run.Work));
  EXPECT_TRUE(run.FilesAfter.empty());
}

// Output that does not reach its file (a full disk, a closed descriptor)
// ends the command-line modes with the reason on standard error and the
// system's error number as exit code: a script never takes it for success.
TEST(Binary, OutputThatCannotBeWrittenIsSaidAndFailsTheRun) {
  const std::string rules = SmallRules();
  const std::string full = "Error: cannot write the output: " + SystemErrorText(ENOSPC) +
                           " (error " + std::to_string(ENOSPC) + ")\n" + ExitCodeLine(ENOSPC) +
                           "\n";
  const struct {
    const char* Args;
    const char* Redirects;
    int ExitCode;
    std::string Err;
  } cases[] = {
      {"--help", ">/dev/full", ENOSPC, full},
      {"--version", ">/dev/full", ENOSPC, full},
      {"--plan Wri", ">/dev/full", ENOSPC, full},
      {"--offers", ">/dev/full", ENOSPC, full},
      {"--version", ">&-", EBADF,
       "Error: cannot write the output: " + SystemErrorText(EBADF) + " (error " +
           std::to_string(EBADF) + ")\n" + ExitCodeLine(EBADF) + "\n"},
      // Standard error full: the message is lost, the exit code still tells.
      {"-x", "2>/dev/full", ENOSPC, ""},
      {"--plan Xyz", "2>/dev/full", ENOSPC, ""},
      {"--keys", "2>/dev/full", ENOSPC, ""},
      // The screen's own last words: here that no terminal is at hand, and
      // too many parameters.
      {"", "2>/dev/full", ENOSPC, ""},
      {"g.sav h.sav", "2>/dev/full", ENOSPC, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Args) + " " + c.Redirects);
    const BinaryRun run = RunBinary(c.Args, &rules, "rules.txt", "", c.Redirects);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Err;
    EXPECT_EQ(run.Err, c.Err);
  }
}

}  // namespace
}  // namespace bw::test
