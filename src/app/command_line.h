#pragma once
// The command line: the options, or the parameters of the interactive program.
#include <optional>
#include <string>
#include <vector>

#include "terminal/themes.h"

namespace bw {

enum class CommandMode {
  Run,       // the interactive program with Params (none or the save file)
  Help,      // usage on standard output, exit 0
  Version,   // the version on standard output, exit 0
  Keys,      // the key check
  Plan,      // --plan ABBREV [SAVEFILE]: Params are the arguments after the option
  Offers,    // --offers [SAVEFILE]: likewise
  BadUsage,  // an unknown option: usage on standard error, exit 1
};

struct CommandLine {
  CommandMode Mode = CommandMode::Run;
  // --colours NAME and --no-mouse, for the interactive program and --keys.
  std::optional<ThemeChoice> Colours;
  bool NoMouse = false;
  // --goal TEXT, for the interactive program and --offers.
  std::optional<std::string> Goal;
  std::vector<std::string> Params;  // for Run: everything that is not an option
  std::string Problem;              // for BadUsage: what was wrong
};

// `args` are the arguments after the program name. The display options
// (--colours NAME, --no-mouse) and --goal TEXT come first; the other options are recognised
// as the first argument after them only; a save-file name starting with "-"
// goes after "--".
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();
std::string VersionText();

}  // namespace bw
