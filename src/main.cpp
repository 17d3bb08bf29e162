// The entry: picks the mode from the command line and runs it on the real
// terminal, the clock-seeded random source and the current directory.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/key_check.h"
#include "app/plan_command.h"
#include "app/program.h"
#include "app/run_step.h"
#include "base/fatal_error.h"
#include "files/file_names.h"
#include "files/system_error.h"
#include "terminal/system_terminal.h"
#include "text/plain_text.h"
#include "textui/screen.h"
#include "widgets/random_source.h"

namespace {

std::filesystem::path CurrentDirectory() {
  std::error_code error;
  std::filesystem::path directory = std::filesystem::current_path(error);
  // Without a name for it, "." still means the current directory.
  return error ? std::filesystem::path(".") : directory;
}

// The command line's choices, the colours from the environment when the
// command line names none. An unknown name there leaves the default theme.
bw::TerminalSettings TerminalOptions(const bw::CommandLine& line) {
  bw::TerminalSettings options;
  options.Mouse = !line.NoMouse;
  if (line.Colours) {
    options.Theme = *line.Colours;
  } else if (const char* name = std::getenv(bw::kColoursVariable)) {
    options.Theme = bw::ThemeChoiceOf(name).value_or(bw::ThemeChoice::Default);
  }
  return options;
}

// After the run, in the shell, with the other messages: what the terminal
// had to take for granted.
void SayAssumption(const bw::Terminal& terminal, std::ostream& err) {
  const std::string assumption = terminal.Assumption();
  if (!assumption.empty()) err << assumption << '\n' << std::flush;
}

int RunKeys(const bw::TerminalSettings& options, std::ostream& err) {
  const std::unique_ptr<bw::Terminal> system = bw::MakeSystemTerminal(options);
  bw::Terminal& terminal = *system;
  bw::Screen screen(terminal);
  try {
    // Ended by F10 twice or from the notice of a small terminal: a normal end.
    bw::RunKeyCheck(screen);
    terminal.Restore();
    SayAssumption(terminal, err);
    return 0;
  } catch (const bw::TerminationRequested& request) {
    terminal.Restore();
    return 128 + request.Signal;
  } catch (const bw::FatalStop& stop) {
    // The terminal may refuse to be taken over (not a terminal, unknown TERM).
    terminal.Restore();
    err << bw::OneLine(stop.Message) << '\n' << std::flush;
    return stop.ExitCode;
  }
}

// True when everything written to `stream` (over `file`) reached the system.
// Gives the system's error number of a failed or short write: that of the
// flush here, else `earlier`, the last one set before (an unbuffered stream
// fails at the write itself), else EIO.
bool AllWritten(std::ostream& filtered, std::ostream& stream, std::FILE* file, int earlier,
                int& errorNumber) {
  errno = 0;
  filtered.flush();
  stream.flush();
  const bool failed = !filtered || !stream || std::fflush(file) != 0 || std::ferror(file) != 0;
  if (!failed) return true;
  errorNumber = errno != 0 ? errno : (earlier != 0 ? earlier : EIO);
  return false;
}

// The end of a command-line mode: output that did not all reach standard
// output or error (a full disk, a closed pipe) ends the run with the reason
// and the system's error number as exit code, never as a success.
int Finish(int code, std::ostream& out, std::ostream& err) {
  const int earlier = errno;
  int errorNumber = 0;
  if (!AllWritten(out, std::cout, stdout, earlier, errorNumber)) {
    err << "Error: cannot write the output: " << bw::SystemErrorText(errorNumber) << " (error "
        << errorNumber << ")\n"
        << bw::ExitCodeLine(errorNumber) << '\n';
    int ignored = 0;
    AllWritten(err, std::cerr, stderr, 0, ignored);
    return errorNumber;
  }
  if (!AllWritten(err, std::cerr, stderr, earlier, errorNumber)) return errorNumber;
  return code;
}

// --rules, else the environment variable; empty: the current directory.
std::filesystem::path RulesPlace(const bw::CommandLine& line) {
  if (line.Rules) return bw::PathOf(*line.Rules);
  const std::optional<std::string> place = bw::EnvironmentText(bw::kRulesVariable);
  return place ? bw::PathOf(*place) : std::filesystem::path();
}

// --budget, else the limits of the screen's proof.
bw::PlanLimits SearchLimits(const bw::CommandLine& line) {
  return line.Budget ? bw::BudgetLimits(*line.Budget) : bw::ProofLimits();
}

int RunInteractive(const bw::CommandLine& line, std::ostream& out, std::ostream& err) {
  const std::unique_ptr<bw::Terminal> terminal = bw::MakeSystemTerminal(TerminalOptions(line));
  bw::ClockRandomSource random;
  bw::ProgramEnvironment env{
      *terminal,          out,         err,
      CurrentDirectory(), random,      RulesPlace(line),
      line.Goal,          line.Budget, line.Encoding.value_or(bw::RulesEncoding::Guess)};
  const int code = bw::RunProgram(line.Params, env);
  SayAssumption(*terminal, err);
  return code;
}

// Whether the run ended without the screen having the last word: a mode
// that only prints, or an error. A request to close the window or to shut
// down (128 + 1, 128 + 15) leaves nobody to read anything.
bool StoppedBeforeTheScreen(bw::CommandMode mode, int code) {
  if (mode != bw::CommandMode::Run && mode != bw::CommandMode::Keys) return true;
  return code != 0 && code != 128 + 1 && code != 128 + 15;
}

int RunMode(const bw::CommandLine& line, std::ostream& out, std::ostream& err) {
  switch (line.Mode) {
    case bw::CommandMode::Help:
      out << bw::UsageText();
      return Finish(0, out, err);
    case bw::CommandMode::Version:
      out << bw::VersionText();
      return Finish(0, out, err);
    case bw::CommandMode::BadUsage:
      err << bw::BadUsageText(bw::OneLine(line.Problem));
      return Finish(1, out, err);
    case bw::CommandMode::Keys:
      return Finish(RunKeys(TerminalOptions(line), err), out, err);
    case bw::CommandMode::Plan:
      return Finish(
          bw::RunPlanCommand(line.Params, out, err, CurrentDirectory(), RulesPlace(line),
                             SearchLimits(line), line.Encoding.value_or(bw::RulesEncoding::Guess)),
          out, err);
    case bw::CommandMode::Offers:
      return Finish(bw::RunOffersCommand(line.Params, out, err, CurrentDirectory(),
                                         RulesPlace(line), line.Goal, SearchLimits(line),
                                         line.Encoding.value_or(bw::RulesEncoding::Guess)),
                    out, err);
    case bw::CommandMode::Run:
      break;
  }
  // The screen's last words (a stop's message, a note on the terminal) are
  // held to the same standard: lost, they end the run with the reason.
  return Finish(RunInteractive(line, out, err), out, err);
}

}  // namespace

int main(int argc, char** argv) {
  // Box glyphs come out right only in the user's (UTF-8) locale.
  std::setlocale(LC_ALL, "");
  bw::ProcessSetUp process;
  const std::vector<std::string> args = bw::CommandLineArguments(argc, argv);
  const bw::CommandLine line = bw::ParseCommandLine(args);
  // Everything printed outside the full screen, file bytes and names
  // included, goes through the one filter.
  const bool utf8 = bw::LocaleIsUtf8();
  bw::PlainTextStream out(std::cout, utf8);
  bw::PlainTextStream err(std::cerr, utf8);
  const int code = RunMode(line, out, err);
  if (StoppedBeforeTheScreen(line.Mode, code)) {
    out.flush();
    err.flush();
    process.HoldLoneConsole();
  }
  return code;
}
