#pragma once
// The command line: one table of options, read into the mode and the
// settings of the run. A new option is a new row of kOptions
// (command_line.cpp), a field here when it carries a setting, and a line of
// the manual page.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "files/file_names.h"
#include "text/themes.h"

namespace bw {

enum class CommandMode {
  Run,       // the interactive program with Params (none or the save file)
  Help,      // usage on standard output, exit 0
  Version,   // the version on standard output, exit 0
  Keys,      // the key check
  Plan,      // --plan ABBREV [SAVEFILE]: Params are ABBREV and what follows it
  Offers,    // --offers [SAVEFILE]: Params are what follows the option
  BadUsage,  // an unknown or misplaced argument: usage on standard error, exit 1
};

struct CommandLine {
  CommandMode Mode = CommandMode::Run;
  // --colours NAME and --no-mouse, for the interactive program and --keys.
  std::optional<ThemeChoice> Colours;
  bool NoMouse = false;
  // --rules PATH: rules.txt itself or the directory it is found in.
  std::optional<std::string> Rules;
  // --encoding NAME: the encoding rules.txt is read in instead of the guess.
  std::optional<RulesEncoding> Encoding;
  // --goal TEXT: the research goal to start with, for the screen and --offers.
  std::optional<std::string> Goal;
  // --budget STATES: how many states the goal's proof (the screen's in the
  // background, --plan's and --offers' in the foreground) may look at.
  std::optional<std::int64_t> Budget;
  std::vector<std::string> Params;  // the arguments that are no option
  std::string Problem;              // for BadUsage: what was wrong, naming the argument
};

// The environment variable read when --rules is not given.
inline constexpr const char* kRulesVariable = "BRINDLEWORTHERAM_RULES";

// One option. A mode option picks what the run does; a setting changes how,
// and goes only with the modes in its Modes list.
struct OptionRow {
  std::string_view Name = {};   // "--rules"
  std::string_view Alias = {};  // "-h", or empty
  std::string_view Value = {};  // what it takes ("PATH"), empty for none
  // A mode option: its mode. A setting: CommandMode::Run here and the modes
  // it goes with in Modes.
  bool IsMode = false;
  CommandMode Mode = CommandMode::Run;
  std::vector<CommandMode> Modes = {};
  std::string_view Help = {};  // its description in --help
  // A setting: stores its value in the command line, or gives the problem.
  bool (*Take)(CommandLine& line, const std::string& value, std::string& problem) = nullptr;
};

// Every option, in the order --help lists them.
std::span<const OptionRow> Options();

// `args` are the arguments after the program name. Options come before the
// other arguments (ABBREV is the value of --plan); after "--" everything is a
// parameter, so a save-file name starting with "-" goes there.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// --help: wrapped to 79 columns, in groups (modes, options, keys, files,
// exit codes), in the words of `system`: on Windows "/?" and the Windows
// error numbers, closed windows and shutdowns; elsewhere errno and signals.
std::string UsageText(HostSystem system = ThisSystem());
// What a refused command line prints: the problem, the usage lines and where
// the rest is, short enough that the problem stays on a 24-line terminal.
std::string BadUsageText(const std::string& problem);
std::string VersionText();

}  // namespace bw
