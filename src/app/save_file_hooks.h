#pragma once
// Where the program body meets the save file: created and locked at load,
// read onto the redo stack after the windows exist, checked once at start,
// written after every change of the history and at the end.
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "files/replace_file.h"
#include "game/save_file.h"

namespace bw {

// The exit code of a run that found its save file in use by another run.
inline constexpr int kExitSaveFileInUse = 3;

// With exactly one parameter: binds the save file to it, creates the file,
// empty, when nothing of that name exists, takes the lock on it and removes
// what killed runs left beside it. A failure ends the run with the system's
// error number as exit code, a file in use with kExitSaveFileInUse (a
// FatalStop carrying it), before anything is shown.
void PrepareSaveFile(Program& program, const std::vector<std::string>& params,
                     const std::filesystem::path& directory);

// Always leaves the history reset by SetFreeAdvances, the status line drawn,
// and the file's advances, if any, on the redo stack (the oldest on top).
// A faulty file is reported in a message box and marked for a backup.
void LoadSaveFile(Program& program);
// The history that a save file's contents (with a good first line) start
// from: their free-advance count, and their advances on the redo stack with
// the oldest on top, ready for ReplaySavedSteps.
void StartFromContents(Program& program, const SaveFileContents& contents);

// Says once, in a message box, when the save file cannot be written the
// usual way: written in place, or not at all, and why.
void CheckSaveFile(Program& program);

// Shows the frame, then writes the save file if the history changed since
// it was last written. A failure is shown in a box, once until a save works
// again; the run goes on.
void SaveAfterChange(Program& program);

// Why a save failed: the line for a box, the line for the shell when the run
// ends without the save, and the system's error number (the exit code then).
struct SaveProblem {
  std::string Box;
  std::string Stop;
  int ErrorNumber = 0;
};

// The first line of a box about a save that failed or cannot work.
std::string SaveProblemText(ReplaceFailure failure, int errorNumber);

// Writes the save file, if there is one, from the two stacks. False when it
// failed, with `problem` telling why.
bool SaveNow(Program& program, SaveProblem& problem);

// Writes the save file; a failure ends the run with the system's error number
// (for the ends nobody can answer: SIGHUP, SIGTERM, quitting unsaved).
void SaveOrStop(Program& program);

inline constexpr int kFreeAdvancesRow = 1;
inline constexpr int kFreeAdvancesColumn = 25;

// SetFreeAdvances and the status line on row 1 that goes with it.
void ResetHistory(Program& program, int freeAdvances);

// "Error: cannot create save file NAME: <reason> (error N)" and its write twin.
std::string SaveFileFailure(std::string_view what, std::string_view name, int errorNumber);

// The system's words for an error and its number: "No space left on device (error 28)".
std::string Reason(int errorNumber);

}  // namespace bw
