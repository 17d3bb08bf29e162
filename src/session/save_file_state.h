#pragma once
// The save file of a session: bound to a name at start, created and locked,
// checked once, and written after every change of the history and at the end.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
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
  std::string Name;             // as the player typed it, for messages
  std::filesystem::path Path;   // where it is, relative names taken from the run's directory
  bool BackupPending = false;   // read with an error: kept as "<name>.bak" at the first write
  FileLock Lock;                // held for the run: one program per save file
  std::string Written;          // the text the file holds, as far as this run knows
  bool FailureShown = false;    // a failed save was reported; quiet until one succeeds
  int QuitUnsaved = 0;          // the error of the save the player chose to quit without
  std::string QuitUnsavedText;  // and what it said
};

// Why a save failed: the line for a box, the line for the shell when the run
// ends without the save, and the system's error number (the exit code then).
struct SaveProblem {
  std::string Box;
  std::string Stop;
  int ErrorNumber = 0;
};

// Binds the save file to `name`, creates the file, empty, when nothing of
// that name exists, takes the lock on it and removes what killed runs left
// beside it. A failure ends the run with the system's error number as exit
// code, a file in use with kExitSaveFileInUse (a FatalStop carrying it).
void PrepareSaveFile(SaveFileState& save, const std::string& name,
                     const std::filesystem::path& directory);

// When the save file cannot be written the usual way (written in place, or
// not at all), what to tell the player once at start.
std::optional<Notice> CheckSaveFile(SaveFileState& save);

// Writes the history if it changed since it was last written. A failure is
// given back to be shown, once until a save works again.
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

}  // namespace bw
