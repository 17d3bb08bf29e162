/*
 * Words the box lines and error sentences for trouble with the save file, the goal file and the
 * note of steps taken back. It draws and writes nothing: callers pass a failure, a start note or a
 * save report and get text back. SaidOnce is the state shared between calls: StartNoteLines sets
 * flags in it that SaveReportLines reads, so both need the same object, the start note first, or
 * the same trouble is told twice.
 */
#include "widgets/session_messages.h"

#include "files/file_access.h"
#include "game/save_file.h"
#include "session/taken_back_note.h"

namespace bw {
namespace {

// Why a file kept beside the save file was not written.
std::string BesideReason(const SaveFailure& failure) {
  // This kind is worded by ReadFailureText from a failure built here, and its ErrorNumber is
  // ignored; the other kinds are worded by their error number.
  return failure.Kind == ReplaceFailure::IsTheSaveFile
             ? ReadFailureText(ReadFailure{0, false, true})
             : Reason(failure.ErrorNumber);
}

BoxLines InPlaceLines(int errorNumber) {
  return {"The save file cannot be replaced: " + Reason(errorNumber),
          "It is written in place: this directory gives no atomic save."};
}

}  // namespace

std::string SaveFailureText(const SaveFailure& failure) {
  switch (failure.Kind) {
    case ReplaceFailure::Backup:
      return "Cannot back up the save file: " + Reason(failure.ErrorNumber);
    case ReplaceFailure::BackupIsTheFile:
      return "The save file is a link to its own backup: it is not written";
    // Kinds without a sentence of their own are listed instead of left to a default, so a compiler
    // that checks switches over enums can point out a new kind. None would also end in the failure
    // sentence, so ask only after a failure.
    case ReplaceFailure::None:
    case ReplaceFailure::Write:
    case ReplaceFailure::IsTheSaveFile:
      break;
  }
  return "Cannot write the save file: " + Reason(failure.ErrorNumber);
}

// Unlike SaveFailureText this names the file: "a.sav" with BackupIsTheFile gives "Error: save file
// a.sav is a link to its own backup a.sav.bak: not written".
std::string SaveStopText(std::string_view name, const SaveFailure& failure) {
  const std::string file(name);
  switch (failure.Kind) {
    case ReplaceFailure::Backup:
      return "Error: cannot make the backup " + file + ".bak: " + Reason(failure.ErrorNumber);
    case ReplaceFailure::BackupIsTheFile:
      return "Error: save file " + file + " is a link to its own backup " + file +
             ".bak: not written";
    case ReplaceFailure::None:
    case ReplaceFailure::Write:
    case ReplaceFailure::IsTheSaveFile:
      break;
  }
  return SaveFileFailure("write", name, failure.ErrorNumber);
}

BoxLines StartNoteLines(const Session& session, const StartNote& note, SaidOnce& said) {
  switch (note.Kind) {
    case StartNoteKind::SaveFileFaulty: {
      SaveFileContents contents;
      contents.Error = note.SaveError;
      contents.Failure = note.Read;
      contents.Line = note.Line;
      return {SaveFileErrorMessage(contents, session.SaveFileName()), ""};
    }
    case StartNoteKind::GoalFileUnreadable:
      return {"Cannot read the goal file " + session.GoalFileName() + ": " +
                  ReadFailureText(note.Read),
              "F2 sets a new goal."};
    case StartNoteKind::GoalNamesNothing:
      // The reason gets a line of its own: it names the word at fault.
      return {"The goal in " + session.GoalFileName() + " is not used; F2 shows it to correct:",
              note.Problem};
    case StartNoteKind::GoalFileUnwritable:
      return GoalFileFailureLines(session, note.Failure);
    case StartNoteKind::SaveInPlace:
      // Keeps SaveReportLines from repeating the in-place box, and also from reporting a note that
      // cannot be written.
      said.InPlaceShown = true;
      return InPlaceLines(note.Failure.ErrorNumber);
    case StartNoteKind::SaveUnguarded:
      return {"Save file " + session.SaveFileName() + " unguarded: " +
                  (note.HeldForReading ? std::string("another program holds a lock on it for reading")
                                       : "it cannot be locked: " + Reason(note.Failure.ErrorNumber)),
              "A second brindlewortheram on it is not kept off."};
    case StartNoteKind::SaveImpossible:
      // Said here once; the saves after each step then fail without a box.
      said.FailureShown = true;
      return {SaveFailureText(note.Failure), note.Failure.Kind == ReplaceFailure::Write
                                                 ? "Nothing will be saved until the cause is fixed."
                                                 : "The faulty save file will not be overwritten."};
  }
  return {};
}

// Gives no box, one or two, the history's before the note's. The order matters: a history written
// in place sets InPlaceShown, which already silences a note failure in the same report.
std::vector<BoxLines> SaveReportLines(const Session& session, const SaveReport& report,
                                          SaidOnce& said) {
  std::vector<BoxLines> lines;
  switch (report.History) {
    // Nothing was written, so nothing is learnt about the trouble and the flags stay as they are.
    case WriteResult::Unchanged:
      break;
    case WriteResult::Written:
      // A write that succeeds lets the next failure speak again: Failed, Failed, Written, Failed
      // gives a box for the first and the last only. InPlaceShown is not cleared here.
      said.FailureShown = false;
      break;
    case WriteResult::WrittenInPlace:
      said.FailureShown = false;
      // A folder that stopped taking new files during the run is said once.
      if (!said.InPlaceShown) {
        said.InPlaceShown = true;
        lines.push_back(InPlaceLines(report.Failure.ErrorNumber));
      }
      break;
    case WriteResult::Failed:
      if (!said.FailureShown) {
        said.FailureShown = true;
        lines.push_back({SaveFailureText(report.Failure), std::string(kSaveRetriedHint)});
      }
      break;
  }
  if (report.Note == WriteResult::Written) said.NoteFailureShown = false;
  // A folder that takes no new file was said at start or when it began.
  if (report.Note == WriteResult::Failed && !said.NoteFailureShown && !said.InPlaceShown) {
    said.NoteFailureShown = true;
    // The count picks the sentence: 0 says the steps are recorded again, 1 gives "1 step", 3 gives
    // "3 steps".
    const int stays = report.NoteStillTakesBack;
    // Short words, so that the name and the reason fit the box.
    lines.push_back(
        {"Cannot write " + session.SaveFileName() + std::string(kTakenBackSuffix) + ": " +
             BesideReason(report.NoteFailure),
         stays == 0 ? "The steps taken back are recorded again at the next start."
                    : "The next start takes back " + std::to_string(stays) +
                          (stays == 1 ? " step" : " steps") + ", as the old note says."});
  }
  return lines;
}

// Also serves StartNoteLines, so an unwritable goal file reads the same at start and later.
// BesideReason covers the case where the goal file is the save file itself.
BoxLines GoalFileFailureLines(const Session& session, const SaveFailure& failure) {
  return {"Cannot write the goal file " + session.GoalFileName() + ": " + BesideReason(failure),
          "The goal holds for this run only."};
}

}  // namespace bw
