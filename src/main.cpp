// The entry: picks the mode from the command line and runs it on the real
// terminal, the clock-seeded random source and the current directory.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/key_check.h"
#include "app/plan_command.h"
#include "app/program.h"
#include "base/fatal_error.h"
#include "terminal/curses_terminal.h"
#include "terminal/terminal_signals.h"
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
bw::CursesOptions TerminalOptions(const bw::CommandLine& line) {
  bw::CursesOptions options;
  options.Mouse = !line.NoMouse;
  if (line.Colours) {
    options.Theme = *line.Colours;
  } else if (const char* name = std::getenv(bw::kColoursVariable)) {
    options.Theme = bw::ThemeChoiceOf(name).value_or(bw::ThemeChoice::Default);
  }
  return options;
}

int RunKeys(const bw::CursesOptions& options) {
  bw::CursesTerminal terminal(options);
  bw::Screen screen(terminal);
  try {
    const int code = bw::RunKeyCheck(screen);
    terminal.Restore();
    return code;
  } catch (const bw::TerminationRequested& request) {
    terminal.Restore();
    return 128 + request.Signal;
  } catch (const bw::FatalStop& stop) {
    // The terminal may refuse to be taken over (not a terminal, unknown TERM).
    terminal.Restore();
    std::cout << stop.Message << '\n';
    return stop.ExitCode;
  }
}

int RunInteractive(const bw::CommandLine& line, const bw::CursesOptions& options) {
  bw::CursesTerminal terminal(options);
  bw::ClockRandomSource random;
  bw::ProgramEnvironment env{terminal, std::cout, CurrentDirectory(), random, line.Goal};
  return bw::RunProgram(line.Params, env);
}

}  // namespace

int main(int argc, char** argv) {
  // Box glyphs come out right only in the user's (UTF-8) locale.
  std::setlocale(LC_ALL, "");
  bw::IgnoreWriteSignals();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const bw::CommandLine line = bw::ParseCommandLine(args);
  switch (line.Mode) {
    case bw::CommandMode::Help:
      std::cout << bw::UsageText();
      return 0;
    case bw::CommandMode::Version:
      std::cout << bw::VersionText();
      return 0;
    case bw::CommandMode::BadUsage:
      std::cerr << "brindlewortheram: " << line.Problem << "\n\n" << bw::UsageText();
      return 1;
    case bw::CommandMode::Keys:
      return RunKeys(TerminalOptions(line));
    case bw::CommandMode::Plan:
      return bw::RunPlanCommand(line.Params, std::cout, std::cerr, CurrentDirectory());
    case bw::CommandMode::Offers:
      return bw::RunOffersCommand(line.Params, line.Goal, std::cout, std::cerr, CurrentDirectory());
    case bw::CommandMode::Run:
      break;
  }
  return RunInteractive(line, TerminalOptions(line));
}
