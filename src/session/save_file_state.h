#pragma once
// The save file of a session: bound to a name at start, created and locked,
// checked once, and written after every change of the history and at the end.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/fatal_error.h"
#include "catalogue/catalogue.h"
#include "files/file_place.h"
#include "files/replace_file.h"
#include "files/save_file_io.h"
#include "game/research_history.h"
#include "session/notice.h"

namespace bw {

// The exit code of a run that found its save file in use by another run.
inline constexpr int kExitSaveFileInUse = 3;

// The save file named on the command line, if any.
struct SaveFileState {
  bool HasSaveFile = false;
  bool IsFile = false;         // a file of its own, not a pipe or the null device
  bool MadeHere = false;       // created, empty, by this run's start
  std::string Name;            // as the player typed it, for messages
  std::filesystem::path Path;  // where it is, relative names taken from the run's directory
  FilePlace Place;             // and where that was at start, held for the run
  bool BackupPending = false;  // read with an error: kept as "<name>.bak" at the first write
  FileLock Lock;               // held for the run: one program per save file
  std::string Unguarded;       // why it could not be had, when that is to be told
  std::string Written;         // the text the file holds, as far as this run knows
  bool FailureShown = false;   // a failed save was reported; quiet until one succeeds
  bool InPlaceShown = false;   // writing in place was said: once a run
  // The note beside it of how many newest lines are steps taken back.
  bool HasNote = false;
  FilePlace Note;
  std::string NoteWritten;        // what the note holds, as far as this run knows
  bool NoteFailureShown = false;  // a failed note was told; quiet until one is written
  int TakenBack = 0;              // the note's count at load: left on the redo stack
  int QuitUnsaved = 0;            // the error of the save the player chose to quit without
  std::string QuitUnsavedText;    // and what it said
};

// Why a save failed: the line for a box, the line for the shell when the run
// ends without the save, and the system's error number (the exit code then).
struct SaveProblem {
  std::string Box;
  std::string Stop;
  int ErrorNumber = 0;
  // The box's second line when it is not the usual one (a save written in
  // place, which did not fail).
  std::string Hint;
};

// Binds the save file to `name`, finds where it is (its links followed) once
// for the run, creates the file, empty, when nothing of that name exists,
// takes the lock on it and removes what killed runs left beside it. A
// failure ends the run with the system's error number as exit code, a file
// in use with kExitSaveFileInUse, a device but the null one with 1 (a
// FatalStop carrying it). So does a file that another program holds so that
// it cannot be read now (under Windows): a new history would take its place.
void PrepareSaveFile(SaveFileState& save, const std::string& name,
                     const std::filesystem::path& directory);

// After a start that failed: the save file this run made, empty, is removed
// again, so a mistake leaves no file behind; a file that was there before,
// or that has text now, is left.
void RemoveUnusedSaveFile(SaveFileState& save);

// When the lock could not be had on a file this run writes, that the run
// goes on unguarded against a second one, and why: said once at start.
std::optional<Notice> UnguardedNotice(const SaveFileState& save);

// When the save file cannot be written the usual way (written in place, or
// not at all), what to tell the player once at start.
std::optional<Notice> CheckSaveFile(SaveFileState& save);

// Writes the history if it changed since it was last written. A failure is
// given back to be shown, once until a save works again; so is a save that
// had to be written in place for the first time in the run (the Box then
// says so and ErrorNumber is 0).
std::optional<SaveProblem> SaveIfChanged(SaveFileState& save, const ResearchHistory& history,
                                         const Catalogue& rules);

// Writes the save file, if there is one. False when it failed, with
// `problem` telling why.
bool SaveNow(SaveFileState& save, const ResearchHistory& history, const Catalogue& rules,
             SaveProblem& problem);

// Writes the save file; a failure ends the run with the system's error number
// (for the ends nobody can answer: SIGHUP, SIGTERM, quitting unsaved).
void SaveOrStop(SaveFileState& save, const ResearchHistory& history, const Catalogue& rules);

// The first line of a box about a save that failed or cannot work.
std::string SaveProblemText(ReplaceFailure failure, int errorNumber);

// "Error: cannot create save file NAME: <reason> (error N)" and its write twin.
std::string SaveFileFailure(std::string_view what, std::string_view name, int errorNumber);

// The system's words for an error and its number: "No space left on device (error 28)".
std::string Reason(int errorNumber);

// The stop of a run that ends with the system's error number as its exit
// code: `message`, then the line that says the code is that number.
FatalStop ErrorNumberStop(std::string message, int errorNumber);

}  // namespace bw
