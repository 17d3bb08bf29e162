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
#include "session/session_outcomes.h"

namespace bw {

// The exit code of a run that found its save file in use by another run.
inline constexpr int kExitSaveFileInUse = 3;

// The save file named on the command line, if any: where it is, its lock,
// and what it holds.
struct SaveFileState {
  bool HasSaveFile = false;
  bool IsFile = false;         // a file of its own, not a pipe or the null device
  bool MadeHere = false;       // created, empty, by this run's start
  std::string Name;            // as the player typed it, for messages
  FilePlace Place;             // where it was at start (relative names from the run's
                               // directory), held for the run
  bool BackupPending = false;  // read with an error: kept as "<name>.bak" at the first write
  FileLock Lock;               // held for the run: one program per save file
  LockOutcome Locking = LockOutcome::Locked;  // how taking the lock went
  std::string Written;         // the text the file holds, as far as this run knows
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
// goes on unguarded against a second one, and why: told once at start.
std::optional<StartNote> UnguardedNote(const SaveFileState& save);

// When the save file cannot be written the usual way (written in place, or
// not at all), what to tell the player at start.
std::optional<StartNote> CheckSaveFile(const SaveFileState& save);

// Writes the history if it changed since it was last written; for a failure
// or a save written in place, `failure` tells why.
WriteResult SaveIfChanged(SaveFileState& save, const ResearchHistory& history,
                          const Catalogue& rules, SaveFailure& failure);

// Writes the save file, if there is one. False when it failed, with
// `failure` telling why; its ErrorNumber is never 0 (the run's exit code).
bool SaveNow(SaveFileState& save, const ResearchHistory& history, const Catalogue& rules,
             SaveFailure& failure);

// The exit code of a run that ends without its save: the system's error
// number, never 0, which would look like success to a script.
int SaveExitCode(int errorNumber);

// "Error: cannot create save file NAME: <reason> (error N)" and its write twin.
std::string SaveFileFailure(std::string_view what, std::string_view name, int errorNumber);

// The system's words for an error and its number: "No space left on device (error 28)".
std::string Reason(int errorNumber);

// The stop of a run that ends with the system's error number as its exit
// code: `message`, then the line that says the code is that number.
FatalStop ErrorNumberStop(std::string message, int errorNumber);

}  // namespace bw
