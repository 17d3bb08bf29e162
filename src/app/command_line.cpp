#include "app/command_line.h"

namespace bw {
namespace {

constexpr std::string_view kColoursOption = "--colours";
constexpr std::string_view kGoalOption = "--goal";

// Takes the display options from the front of `args`. False, with the
// problem in `line`, on a colour theme that does not exist.
bool TakeDisplayOptions(std::vector<std::string>& args, CommandLine& line) {
  while (!args.empty()) {
    const std::string& arg = args.front();
    if (arg == "--no-mouse") {
      line.NoMouse = true;
      args.erase(args.begin());
    } else if (arg == kGoalOption || arg.starts_with(std::string(kGoalOption) + "=")) {
      if (arg == kGoalOption) {
        if (args.size() < 2) {
          line.Problem = "--goal needs the advances to head for, such as --goal Mon";
          return false;
        }
        line.Goal = args[1];
        args.erase(args.begin());
      } else {
        line.Goal = arg.substr(kGoalOption.size() + 1);
      }
      args.erase(args.begin());
    } else if (arg == kColoursOption || arg.starts_with(std::string(kColoursOption) + "=")) {
      std::string name;
      if (arg == kColoursOption) {
        if (args.size() < 2) {
          line.Problem = "--colours needs a name: default or dos";
          return false;
        }
        name = args[1];
        args.erase(args.begin());
      } else {
        name = arg.substr(kColoursOption.size() + 1);
      }
      line.Colours = ThemeChoiceOf(name);
      if (!line.Colours) {
        line.Problem = "unknown colours " + name + " (default or dos)";
        return false;
      }
      args.erase(args.begin());
    } else {
      return true;
    }
  }
  return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& allArgs) {
  CommandLine line;
  std::vector<std::string> args = allArgs;
  if (!TakeDisplayOptions(args, line)) {
    line.Mode = CommandMode::BadUsage;
    return line;
  }
  // The goal is planned on the screen and by --offers only.
  const bool takesGoal = args.empty() || args[0] == "--offers" || args[0] == "--" ||
                         args[0].empty() || args[0][0] != '-';
  if (line.Goal && !takesGoal) {
    line.Mode = CommandMode::BadUsage;
    line.Problem = "--goal goes with the program or with --offers, not with " + args[0];
    return line;
  }
  if (args.size() == 1) {
    if (args[0] == "--help" || args[0] == "-h") {
      line.Mode = CommandMode::Help;
      return line;
    }
    if (args[0] == "--version") {
      line.Mode = CommandMode::Version;
      return line;
    }
    if (args[0] == "--keys") {
      line.Mode = CommandMode::Keys;
      return line;
    }
  }
  if (!args.empty() && (args[0] == "--plan" || args[0] == "--offers")) {
    line.Mode = args[0] == "--plan" ? CommandMode::Plan : CommandMode::Offers;
    line.Params.assign(args.begin() + 1, args.end());
    return line;
  }
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    // A name such as "-x" is far more likely a mistyped option than a save
    // file; creating a file of that name would surprise the player.
    if (!optionsEnded && !arg.empty() && arg[0] == '-') {
      line.Mode = CommandMode::BadUsage;
      line.Problem = "unknown option " + arg;
      return line;
    }
    line.Params.push_back(arg);
  }
  return line;
}

std::string UsageText() {
  return "Usage: brindlewortheram [--colours default|dos] [--no-mouse] [SAVEFILE]\n"
         "       brindlewortheram [OPTIONS] --goal TEXT [SAVEFILE]\n"
         "       brindlewortheram --plan ABBREV [SAVEFILE] | [--goal TEXT] --offers [SAVEFILE]\n"
         "       brindlewortheram [--colours default|dos] [--no-mouse] --keys\n"
         "       brindlewortheram --help | --version\n"
         "\n"
         "Plans the research of advances for Civilization II: record every advance you\n"
         "acquire, with undo and redo, and see which advances the game offers at the next\n"
         "choice of research. The game's rules.txt is read from the current directory,\n"
         "whatever the case of its name (RULES.TXT is found).\n"
         "\n"
         "SAVEFILE keeps the history between runs: it is created empty when missing, read\n"
         "at start and rewritten after every step and when you quit with F10. A name that\n"
         "starts with \"-\" goes after \"--\". --plan prints the quickest way to an\n"
         "advance, --offers the offers of the current step, --keys each key's name and PC\n"
         "key press as read. --goal names the advances to head for (abbreviations, full\n"
         "names or the start of a name, separated by commas or blanks): the screen marks\n"
         "the offers that begin a shortest plan there, and --offers gives each offer's\n"
         "plan length; the goal is kept in SAVEFILE.goal. --colours dos (or "
         "BRINDLEWORTHERAM_COLOURS=dos) draws the DOS\n"
         "colours instead of the readable default theme; --no-mouse leaves the mouse to\n"
         "the terminal.\n"
         "\n"
         "Keys: arrows move, Enter records, a letter types an abbreviation, Space full name,"
         " Ctrl+Left/Backspace undo, Ctrl+Right redo, +/- free advances, F5 brief/full,"
         " F2 goal, F3 plan, F1 help, F10 quit.\n"
         "\n"
         "Exit codes: 0 normal end; 1 fatal error (rules.txt missing or faulty, too many\n"
         "parameters, unknown option); 2 when --plan cannot reach the advance; 3 when\n"
         "the save file is in use by another run; the system's error number when the\n"
         "save file cannot be created, or cannot be written and you quit without it;\n"
         "128 + N when ended by signal N.\n";
}

std::string VersionText() { return std::string("brindlewortheram ") + BW_VERSION + "\n"; }

}  // namespace bw
