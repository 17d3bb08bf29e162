/*
 * Turns the program's arguments into a CommandLine and writes its help, error and version texts.
 * Both sides work from one table of option rows, so a row added there is parsed and also listed in
 * the help. ParseCommandLine looks up each option, lets the row's Take function check and store
 * the value, and tests only after the last argument whether the settings go with the mode. A
 * refusal comes back as a CommandLine in BadUsage mode with its Problem filled in. The help text
 * walks the same rows and wraps their descriptions to the console's width.
 */
#include "app/command_line.h"

#include <algorithm>
#include <string>

#include "catalogue/catalogue_reader.h"

namespace bw {
namespace {

// An 80-column console that is given a line of 80 shows a blank line after it.
constexpr std::size_t kHelpWidth = 79;
constexpr std::size_t kTermColumn = 2;          // where an option's name starts
constexpr std::size_t kDescriptionColumn = 21;  // where its description starts

// The Take functions share one signature so that the table can hold them. Each stores a good value
// in `line` and returns true, or fills `problem` and returns false, which ends the parsing.
bool TakeColours(CommandLine& line, const std::string& value, std::string& problem) {
  line.Colours = ThemeChoiceOf(value);
  if (!line.Colours) problem = "unknown colours " + value + " (default or dos)";
  return line.Colours.has_value();
}

// The row has no Value, so the parser passes an empty string here and there is nothing to check.
bool TakeNoMouse(CommandLine& line, const std::string&, std::string&) {
  line.NoMouse = true;
  return true;
}

bool TakeRules(CommandLine& line, const std::string& value, std::string& problem) {
  // An empty value gets this far through "--rules=" or an empty argument; the parser itself only
  // refuses a value that is absent.
  if (value.empty()) {
    problem = "--rules needs a PATH: rules.txt or the folder it is in";
    return false;
  }
  line.Rules = value;
  return true;
}

bool TakeEncoding(CommandLine& line, const std::string& value, std::string& problem) {
  line.Encoding = RulesEncodingNamed(value);
  if (!line.Encoding) problem = "unknown encoding " + value + " (cp437, cp1252 or utf-8)";
  return line.Encoding.has_value();
}

bool TakeGoal(CommandLine& line, const std::string& value, std::string& problem) {
  // Refuses an empty value and one of blanks and commas alone, such as " , ". Whether the names
  // exist is not checked at this point.
  if (value.find_first_not_of(" ,") == std::string::npos) {
    problem = "--goal needs the advances to head for, such as --goal Mon";
    return false;
  }
  line.Goal = value;
  return true;
}

bool TakeBudget(CommandLine& line, const std::string& value, std::string& problem) {
  // At least one state, and few enough that a count never overflows.
  constexpr std::int64_t kMostStates = 1'000'000'000'000;
  std::int64_t states = 0;
  // 13 is the number of digits in kMostStates. Longer strings are turned down by length, so the
  // conversion below cannot overflow and throw; leading zeros count towards the length.
  bool digits = !value.empty() && value.size() <= 13;
  for (char c : value) {
    // Signs and blanks are refused too, though std::stoll would take "+5" or " 5".
    if (c < '0' || c > '9') digits = false;
  }
  if (digits) states = std::stoll(value);
  // The range still has to be tested, because 13 digits reach up to 9999999999999 and "0" is all
  // digits.
  if (!digits || states < 1 || states > kMostStates) {
    problem = "--budget needs a number of states from 1 to " + std::to_string(kMostStates) +
              ", such as --budget 1000000";
    return false;
  }
  line.Budget = states;
  return true;
}

const std::vector<OptionRow>& OptionTable() {
  using enum CommandMode;
  // Built on the first call and unchanged afterwards, so pointers to rows stay valid and can be
  // compared. The order here is the order in the help. A row with IsMode needs a Mode; any other
  // needs Modes and Take, as the parser calls Take without testing it, and an empty Modes would
  // have the option refused in every mode.
  static const std::vector<OptionRow> rows = {
      {.Name = "--plan",
       .Value = "ABBREV",
       .IsMode = true,
       .Mode = Plan,
       .Help =
           "print the quickest way to the advances ABBREV (each an abbreviation, a full "
           "name or the start of one name, or a wonder, building or unit for the advance that "
           "allows it; several separated by commas or blanks, one after a minus sign avoided: "
           "--plan \"Mon, Great Library, -Bro\") "
           "from SAVEFILE "
           "(only read) or from the start of a game, before the step limit"},
      {.Name = "--offers",
       .IsMode = true,
       .Mode = Offers,
       .Help = "print the step number and what it offers and hides, as plain text"},
      {.Name = "--keys",
       .IsMode = true,
       .Mode = Keys,
       .Help = "show each key's name and PC key press as read; F10 twice ends it"},
      {.Name = "--help", .Alias = "-h", .IsMode = true, .Mode = Help, .Help = "print this text"},
      {.Name = "--version", .IsMode = true, .Mode = Version, .Help = "print the version"},
      {.Name = "--rules",
       .Value = "PATH",
       .Modes = {Run, Plan, Offers},
       .Help = "rules.txt itself, or the folder to find it in instead of the current "
               "one; BRINDLEWORTHERAM_RULES=PATH does the same",
       .Take = TakeRules},
      {.Name = "--encoding",
       .Value = "NAME",
       .Modes = {Run, Plan, Offers},
       .Help = "read rules.txt as cp437 (the DOS code page), cp1252 (the European editions' code page) or "
               "utf-8 where the guess from its bytes is wrong: UTF-8 where the file is, else "
               "the code page in which the advances' names are letters",
       .Take = TakeEncoding},
      {.Name = "--goal",
       .Value = "TEXT",
       .Modes = {Run, Offers},
       .Help = "the research goal: abbreviations, full names or the start of a name, "
               "or a wonder, building or unit for the advance that allows it, "
               "separated by commas or blanks, and after a minus sign an advance the plan never "
               "chooses, a wonder for the one that ends it (--goal \"Mon, Great Library, "
               "-Electricity\"); the screen marks the offers that begin a "
               "shortest plan there and --offers gives each offer's plan length; kept in "
               "SAVEFILE.goal",
       .Take = TakeGoal},
      {.Name = "--budget",
       .Value = "STATES",
       .Modes = {Run, Plan, Offers},
       .Help = "how many states the search for a plan (the screen's in the background) may "
               "look at before it stops with the plan not proven; if not given, it goes on "
               "until the plan is proven or ten seconds have passed",
       .Take = TakeBudget},
      {.Name = "--colours",
       .Value = "NAME",
       .Modes = {Run, Keys},
       .Help = "default (colours chosen to be read easily) or dos (the DOS colours); "
               "BRINDLEWORTHERAM_COLOURS=NAME does the same",
       .Take = TakeColours},
      {.Name = "--no-mouse",
       .Modes = {Run, Keys},
       .Help = "leave the mouse to the terminal, so that its own selection works",
       .Take = TakeNoMouse},
  };
  return rows;
}

// Only a whole name or alias matches, so "--bud" is not taken for --budget. Returns null for an
// unknown name.
const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : OptionTable()) {
    // Rows without an alias hold an empty one, which must not count as a match.
    if (row.Name == name || (!row.Alias.empty() && row.Alias == name)) return &row;
  }
  return nullptr;
}

std::string_view ModeName(CommandMode mode) {
  // Run is what remains when no mode option is given, so it has no row to take a name from.
  if (mode == CommandMode::Run) return "the research screen";
  for (const OptionRow& row : OptionTable()) {
    if (row.IsMode && row.Mode == mode) return row.Name;
  }
  return "this mode";
}

// Starts from a fresh CommandLine, so nothing parsed before the mistake reaches the caller.
CommandLine Refused(std::string problem) {
  CommandLine line;
  line.Mode = CommandMode::BadUsage;
  line.Problem = std::move(problem);
  return line;
}

// `text` in lines of at most `width` columns, the first starting at `first`
// (already written), the others indented to `indent`. A word longer than a
// line stands alone.
std::string Wrapped(std::string_view text, std::size_t first, std::size_t indent,
                    std::size_t width = kHelpWidth) {
  // Bytes are counted as columns, which fits the plain ASCII of the help texts; a character of
  // several bytes would make a line break too early.
  std::string out;
  std::size_t column = first;
  bool lineStart = true;
  std::size_t at = 0;
  while (at < text.size()) {
    // After the last word find gives npos, and the minimum turns that into the end of the text.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    // Two blanks in a row give an empty word; skipping it makes them one.
    if (word.empty()) continue;
    // The 1 is the blank before the word. With a width of 79 and column 70, a word of 8 still
    // fits, as 70 + 1 + 8 = 79, and one of 9 starts a new line. At the start of a line the test is
    // skipped, or an overlong word would only add empty lines.
    if (!lineStart && column + 1 + word.size() > width) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      lineStart = true;
    }
    if (!lineStart) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineStart = false;
  }
  return out + '\n';
}

// "  TERM               description", wrapped under the description column.
std::string Entry(std::string_view term, std::string_view description) {
  std::string out(kTermColumn, ' ');
  out += term;
  // At least one blank must separate term and description. With the indent of 2, a term of 18
  // characters fills 20 columns and still fits; one of 19 puts the description on the next line.
  if (out.size() + 1 > kDescriptionColumn) {
    out += '\n';
    out.append(kDescriptionColumn, ' ');
  } else {
    out.append(kDescriptionColumn - out.size(), ' ');
  }
  // The padding has already brought the line to the description column, so the first line starts
  // there as the others do, leaving 58 columns of text.
  return out + Wrapped(description, kDescriptionColumn, kDescriptionColumn);
}

// Gives the left side of a help entry, such as "--rules PATH" or "--help, -h".
std::string TermOf(const OptionRow& row, HostSystem system) {
  std::string term(row.Name);
  if (!row.Value.empty()) term += " " + std::string(row.Value);
  if (!row.Alias.empty()) term += ", " + std::string(row.Alias);
  // What a Windows program's help is asked with.
  if (system == HostSystem::Windows && row.Mode == CommandMode::Help && row.IsMode) term += ", /?";
  return term;
}

// A variable is set with "set NAME=VALUE" at the Command Prompt.
std::string InTheWordsOf(std::string_view help, HostSystem system) {
  std::string text(help);
  if (system != HostSystem::Windows) return text;
  // The part the variables' names share, so both of them are found. The search goes on behind the
  // inserted "set " and the name; starting any earlier would find the same name again and never
  // end.
  constexpr std::string_view kVariable = "BRINDLEWORTHERAM_";
  for (std::size_t at = text.find(kVariable); at != std::string::npos;
       at = text.find(kVariable, at + 4 + kVariable.size())) {
    text.insert(at, "set ");
  }
  return text;
}

std::string Paragraph(std::string_view text) { return Wrapped(text, 0, 0); }

// The indent is written first and then passed as the starting column, so that the first line wraps
// at the same width as the rest.
std::string Indented(std::string_view text) {
  return std::string(kTermColumn, ' ') + Wrapped(text, kTermColumn, kTermColumn);
}

}  // namespace

// The span refers to the static table, so a caller may keep it.
std::span<const OptionRow> Options() { return OptionTable(); }

// Reads the arguments once from left to right and returns at the first mistake. A setting may
// stand before the mode it belongs to, so the rows are collected and checked against the mode at
// the end. A setting given twice keeps the last value, since each Take overwrites the field.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  const OptionRow* mode = nullptr;
  std::vector<const OptionRow*> settings;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only the first "--" ends the options; a second one is a parameter like any other.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    // A name such as "-x" is far more likely a mistyped option than a save
    // file; creating a file of that name would surprise the player.
    if (optionsEnded || arg.empty() || arg[0] != '-') {
      line.Params.push_back(arg);
      continue;
    }
    // Only a long option can carry its value after '='. "--budget=500" is looked up as "--budget"
    // with the value "500", while "-h=1" is looked up whole and not found.
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
    const OptionRow* row = FindOption(std::string_view(arg).substr(0, equals));
    if (row == nullptr) return Refused("unknown option " + arg);
    // --plan's ABBREV is its value, already among the parameters.
    const bool planned = mode != nullptr && mode->Mode == CommandMode::Plan;
    // With --plan one parameter is there from the start, so "--plan Mon --budget 5" passes;
    // "--plan Mon game --budget 5" is refused and names "game".
    if (line.Params.size() > (planned ? 1u : 0u)) {
      return Refused("misplaced option " + arg + ": options go before " + line.Params.back());
    }
    std::string value;
    if (equals != std::string::npos) {
      // An '=' is enough for the refusal, even with nothing after it, as in "--offers=".
      if (row->Value.empty()) return Refused(std::string(row->Name) + " takes no value: " + arg);
      value = arg.substr(equals + 1);
    } else if (!row->Value.empty()) {
      if (i + 1 == args.size()) {
        return Refused(std::string(row->Name) + " needs " + std::string(row->Value));
      }
      // The next argument is taken whatever it starts with, so that "--goal -Bro" works. Moving i
      // on keeps it from being read again as an option.
      value = args[++i];
    }
    if (row->IsMode) {
      // Rows are compared and not spellings, so "--help -h" counts as given twice.
      if (mode == row) return Refused(std::string(row->Name) + " given twice");
      if (mode != nullptr) {
        return Refused(std::string(row->Name) + " does not go with " + std::string(mode->Name));
      }
      mode = row;
      // Params is still empty here, because an option after a parameter was refused above. In Plan
      // mode the first parameter is therefore ABBREV and SAVEFILE comes after it.
      if (row->Mode == CommandMode::Plan) line.Params.push_back(value);
      continue;
    }
    std::string problem;
    if (!row->Take(line, value, problem)) return Refused(problem);
    settings.push_back(row);
  }
  line.Mode = mode != nullptr ? mode->Mode : CommandMode::Run;
  for (const OptionRow* setting : settings) {
    // For example "--goal Mon --plan Bro" is refused, as the row of --goal lists only Run and
    // Offers.
    if (std::find(setting->Modes.begin(), setting->Modes.end(), line.Mode) ==
        setting->Modes.end()) {
      return Refused(std::string(setting->Name) + " does not go with " +
                     std::string(ModeName(line.Mode)));
    }
  }
  const bool takesParams = line.Mode == CommandMode::Run || line.Mode == CommandMode::Plan ||
                           line.Mode == CommandMode::Offers;
  // `mode` is not null inside this branch: without a mode option the mode is Run, which takes
  // parameters.
  if (!takesParams && !line.Params.empty()) {
    return Refused("unexpected argument " + line.Params.front() + " after " +
                   std::string(mode->Name));
  }
  return line;
}

namespace {

// Written by hand and used by both the error text and the help; a new mode has to be added here as
// well as to the table.
std::string UsageLines() {
  return "Usage: brindlewortheram [OPTION]... [SAVEFILE]\n"
         "       brindlewortheram [OPTION]... --plan ABBREV [SAVEFILE]\n"
         "       brindlewortheram [OPTION]... --offers [SAVEFILE]\n"
         "       brindlewortheram [OPTION]... --keys\n"
         "       brindlewortheram --help | --version\n";
}

}  // namespace

// `problem` comes without the program's name and without a line end; both are added here.
std::string BadUsageText(const std::string& problem) {
  return "brindlewortheram: " + problem + "\n\n" + UsageLines() +
         "\nbrindlewortheram --help lists the modes, options, keys, files and exit codes.\n";
}

// Modes and options come from the table, while keys, files and exit codes are plain text that must
// be changed together with the behaviour it describes. Each helper ends its text with a line end,
// so the headings need only one more for the blank line above them.
std::string UsageText(HostSystem system) {
  std::string text = UsageLines() + "\n";
  text += Paragraph(
      "Plans the research of advances for Civilization II: record every advance you "
      "acquire, with undo and redo, and see which advances the game offers at the next "
      "choice of research.");
  text += "\nModes:\n";
  text += Entry("[SAVEFILE]", "the research screen; SAVEFILE keeps the history between runs");
  for (const OptionRow& row : OptionTable()) {
    if (row.IsMode) text += Entry(TermOf(row, system), row.Help);
  }
  text += "\nOptions (before SAVEFILE):\n";
  for (const OptionRow& row : OptionTable()) {
    if (row.IsMode) continue;
    std::string with;
    for (std::size_t i = 0; i < row.Modes.size(); ++i) {
      // Joins the names as a sentence does: for --rules the result is "the research screen, --plan
      // and --offers".
      if (i > 0) with += i + 1 == row.Modes.size() ? " and " : ", ";
      with += ModeName(row.Modes[i]);
    }
    // The closing words are added before wrapping, so they flow on with the description. Only the
    // options' help names variables, so only it goes through InTheWordsOf.
    text += Entry(TermOf(row, system), InTheWordsOf(row.Help, system) + "; for " + with + ".");
  }
  text += Entry("--", "what follows is SAVEFILE even when it starts with \"-\"");
  text += "\nKeys:\n";
  text += Indented(
      "arrows move, Enter records, a letter types an abbreviation (Enter records it, Esc "
      "cancels), Space shows the full name and what the advance needs, opens and allows, "
      "Ctrl+Left or Backspace undo, Ctrl+Right redo, "
      "+ and - set the free advances before the first step, F5 brief/full, PgUp, PgDn, "
      "Home and End look back over the strip, F2 goal, F3 plan toward the goal and what the "
      "advance under the cursor allows, F1 help, F10, "
      "Ctrl+C or Ctrl+Q quit (after "
      "Y, writing SAVEFILE). A click on an advance moves the cursor there, a second click "
      "records it; the wheel looks back.");
  text += "\nFiles:\n";
  text += Entry("rules.txt",
                "the game's rules, in the current folder or where --rules says, "
                "found whatever the case of its name (RULES.TXT is found)");
  text += Entry("SAVEFILE",
                "created empty when missing (removed again when the start fails), read at "
                "start, rewritten after every step "
                "and at the end; "
                "a relative name is taken from the current folder; a file read "
                "with an error is kept as SAVEFILE.bak");
  text += Entry("SAVEFILE.goal", "the research goal (F2, --goal), beside the save file");
  text += "\nExit codes:\n";
  text += Entry("0",
                "normal end, --help, --version, a plan printed (or put off until the free "
                "advances are recorded)");
  text += Entry("1",
                "fatal error: rules.txt missing or faulty, too many parameters, "
                "an unknown or misplaced argument");
  text += Entry("2", "--plan cannot reach the advances (before the step limit, or avoiding those "
                     "it avoids)");
  text += Entry("3",
                "the save file is in use by another run; for --plan: no plan proven "
                "within the search budget");
  const bool windows = system == HostSystem::Windows;
  text += Entry(windows ? "ERROR" : "errno",
                std::string("the save file cannot be created, or cannot be written and you quit "
                            "without it: ") +
                    (windows ? "the Windows error number (5: access is denied)"
                             : "the system's error number") +
                    ", said on the last line of standard error (\"Exit code N: the system's "
                    "error number\"), as it may be 1, 2 or 3 as well");
  if (windows) {
    text += Entry("129, 143",
                  "the window was closed or the user logged off (129), Windows shut down "
                  "(143); the save file is written first");
  } else {
    // SIGHUP is signal 1 and SIGTERM 15, which gives 129 and 143, the same numbers the Windows
    // entry lists.
    text += Entry("128+N", "ended by signal N (SIGHUP and SIGTERM write the save file first)");
  }
  return text;
}

// Starting from a std::string makes each + join text; two string literals could not be added.
std::string VersionText() { return std::string("brindlewortheram ") + BW_VERSION + "\n"; }

}  // namespace bw
