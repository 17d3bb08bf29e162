#pragma once
// The state of one run of the program, owned by the entry and passed by
// reference to every part of the program body: no globals.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "session/session.h"
#include "terminal/terminal.h"
#include "textui/screen.h"
#include "widgets/discovered_list.h"
#include "widgets/help_pages.h"
#include "widgets/random_source.h"
#include "widgets/session_messages.h"
#include "widgets/step_strip.h"

namespace bw {

// Everything the program body works on: the session below the screen and the
// screen's own objects. Windows inside it are referred to by the screen's
// window stack, so a Program must not move once made.
struct Program {
  explicit Program(Terminal& terminal) : Display(terminal) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Screen Display;
  Session Game;
  StepStrip Strip;
  DiscoveredList Discovered;
  HelpState Help;
  int ObtainableCount = 0;  // advances without a "no" prerequisite
  SaidOnce Said;            // what was said of the saves
  // The failed save the player chose to quit without: the run ends with it.
  std::optional<SaveFailure> QuitUnsaved;
};

// What the program runs against: the real terminal and the current directory
// in use, a scripted terminal and a temporary directory in tests.
struct ProgramEnvironment {
  Terminal& terminal;
  std::ostream& out;                // the banner
  std::ostream& err;                // the message of a run that stops
  std::filesystem::path directory;  // where the run started: relative names are taken from it
  RandomSource& random;
  // Where rules.txt is (--rules): the file or its directory, relative to
  // `directory`; empty: found in `directory`.
  std::filesystem::path rules = {};
  std::optional<std::string> goalText = {};  // --goal TEXT: the goal to start with
  // --budget STATES: the states the goal's background proof may look at.
  std::optional<std::int64_t> proofBudget = {};
  RulesEncoding rulesEncoding = RulesEncoding::Guess;  // --encoding NAME
};

// Runs the interactive program with the parameters after the program name
// (no options) and gives the exit code: 0 at the normal end, 1 for a fatal
// stop, the system's error number when the save file cannot be created or
// written, 128 + the signal when ended by SIGHUP, SIGTERM or SIGINT.
int RunProgram(const std::vector<std::string>& params, ProgramEnvironment& env);
// The same on a fresh program the caller made on env.terminal and keeps,
// so that it can be looked at between keys.
int RunProgramOn(Program& program, const std::vector<std::string>& params, ProgramEnvironment& env);

}  // namespace bw
