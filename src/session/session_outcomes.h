#pragma once
// What the session has to tell, as facts: a save that failed and why, a
// save written in place, a goal file that cannot be read or names nothing.
// The screen words them and decides what it says only once.
#include <string>

#include "files/file_access.h"
#include "files/replace_file.h"
#include "game/save_file.h"

namespace bw {

// Why a write of the save file, its note or the goal file failed. For a save
// written in place, ErrorNumber is why the file could not be replaced.
struct SaveFailure {
  ReplaceFailure Kind = ReplaceFailure::Write;
  int ErrorNumber = 0;
};

// What a write came to.
enum class WriteResult {
  Unchanged,       // nothing to write: the file holds it already (or there is no file)
  Written,
  WrittenInPlace,  // written, but over the old text: the folder takes no new file
  Failed,
};

// What the saves after a step came to: the history's, then the note's of
// the steps taken back (written only once the file holds this history).
struct SaveReport {
  WriteResult History = WriteResult::Unchanged;
  SaveFailure Failure;  // for Failed and WrittenInPlace
  WriteResult Note = WriteResult::Unchanged;
  SaveFailure NoteFailure;  // for Failed
  // For a failed note: the steps the note left beside the file takes back at
  // the next start (0: none, the steps are recorded again).
  int NoteStillTakesBack = 0;
};

enum class StartNoteKind {
  SaveFileFaulty,      // read with an error (SaveError, Read, Line): kept as a backup
  GoalFileUnreadable,  // there, but it cannot be read (Read)
  GoalNamesNothing,    // its text names no goal (Problem: the word at fault)
  GoalFileUnwritable,  // the goal of --goal cannot be kept in it (Failure)
  SaveInPlace,         // the save file cannot be replaced, only written over (Failure)
  SaveImpossible,      // no save can succeed (Failure)
  SaveUnguarded,       // no lock keeps a second run off (HeldForReading, else why: Failure)
};

// Something the player is told at the start.
struct StartNote {
  StartNoteKind Kind = StartNoteKind::SaveFileFaulty;
  SaveFileError SaveError = SaveFileError::None;
  ReadFailure Read;
  int Line = 0;  // the save file's faulty line, where its error names one
  SaveFailure Failure;
  std::string Problem;
  bool HeldForReading = false;  // another program holds a lock on it for reading
};

}  // namespace bw
