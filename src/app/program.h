#pragma once
// The state of one run of the program, owned by the entry and passed by
// reference to every part of the program body: no globals.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "files/save_file_io.h"
#include "planner/goal_view.h"
#include "game/research_history.h"
#include "terminal/terminal.h"
#include "textui/screen.h"
#include "widgets/discovered_list.h"
#include "widgets/help_pages.h"
#include "widgets/random_source.h"
#include "widgets/step_strip.h"

namespace bw {

// What one research step asks the main loop to do.
enum ActionCode : std::uint8_t {
  ActionUndo = 0,
  ActionRedo = 1,
  ActionMoreFree = 2,
  ActionFewerFree = 3,
  ActionSwitchMode = 4,
  ActionExit = 5,
};

// The save file named on the command line, if any.
struct SaveFileState {
  bool HasSaveFile = false;
  std::string Name;             // as the player typed it, for messages
  std::filesystem::path Path;   // where it is, relative names taken from the run's directory
  bool BackupPending = false;   // read with an error: kept as "<name>.bak" at the first write
  FileLock Lock;                // held for the run: one program per save file
  std::string Written;          // the text the file holds, as far as this run knows
  bool FailureShown = false;    // a failed save was reported; quiet until one succeeds
  int QuitUnsaved = 0;          // the error of the save the player chose to quit without
  std::string QuitUnsavedText;  // and what it said
};

// The research goal: what the player set, kept beside the save file, and the
// view of it for the history it was last worked out for, so that a key that
// changes neither the history nor the goal costs no search.
struct GoalState {
  std::vector<AdvanceIndex> Targets;  // empty: no goal
  // --goal: the goal to start with instead of the one in the file.
  std::optional<std::vector<AdvanceIndex>> FromCommandLine;
  bool HasFile = false;  // kept in File (a save file is named)
  std::filesystem::path File;
  std::string FileName;  // as shown in messages
  std::string Written;   // what File holds, as far as this run knows
  GoalView View;
  bool ViewValid = false;
  AdvanceSet ViewKnown;  // the history View belongs to
  int ViewStep = 0;
  std::vector<AdvanceIndex> ViewTargets;
  int Searches = 0;  // how often View was worked out (for measuring)
};

// Everything the program body works on. Windows inside it are referred to by
// the screen's window stack, so a Program must not move once made.
struct Program {
  explicit Program(Terminal& terminal) : Display(terminal) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Screen Display;
  Catalogue Rules;
  ResearchHistory History;
  StepStrip Strip;
  DiscoveredList Discovered;
  HelpState Help;
  SaveFileState Save;
  GoalState Goal;
  bool BriefMode = true;    // brief: the offered advances; full: every researchable one
  int FreeAdvances = 0;     // 0..120, always the history's free-advance count
  int UndoRepeat = 1;       // steps the next ActionUndo takes back
  int CellWidth = 4;        // screen columns of one grid or list column
  int ObtainableCount = 0;  // advances without a "no" prerequisite
  // Steps a mode switch took back and could not redo for lack of room: they
  // lie on top of the redo stack until a redo, an undo or a new choice.
  int StrandedSteps = 0;
};

// What the program runs against: the real terminal and the current directory
// in use, a scripted terminal and a temporary directory in tests.
struct ProgramEnvironment {
  Terminal& terminal;
  std::ostream& out;
  std::filesystem::path directory;  // where the run started: relative names are taken from it
  RandomSource& random;
  // Where rules.txt is (--rules): the file or its directory, relative to
  // `directory`; empty: found in `directory`.
  std::filesystem::path rules = {};
  std::optional<std::string> goalText = {};  // --goal TEXT: the goal to start with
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
