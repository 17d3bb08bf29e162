#include "session/save_file_state.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include "base/fatal_error.h"
#include "files/file_access.h"
#include "files/file_names.h"
#include "files/system_error.h"
#include "game/save_file.h"

namespace bw {

namespace {

// A failed save-file operation must never look like success to a script.
int ExitCodeFor(int errorNumber) { return errorNumber > 0 ? errorNumber : EIO; }

// The message of a run that ends without its save: the name and the reason.
std::string StopText(const SaveFileState& save, ReplaceFailure failure, int errorNumber) {
  switch (failure) {
    case ReplaceFailure::Backup:
      return "Error: cannot make the backup " + save.Name + ".bak: " + Reason(errorNumber);
    case ReplaceFailure::BackupIsTheFile:
      return "Error: save file " + save.Name + " is a link to its own backup " + save.Name +
             ".bak: not written";
    case ReplaceFailure::None:
    case ReplaceFailure::Write:
    case ReplaceFailure::IsTheSaveFile:
      break;
  }
  return SaveFileFailure("write", save.Name, errorNumber);
}

// A save file another program holds so that nobody else may open it (a
// Windows program that shares nothing) reads as unreadable: a run that went
// on would start a new history and put it over the file once the hold ends.
void StopIfHeldElsewhere(const SaveFileState& save) {
  ReadFailure failure;
  std::FILE* const probe = OpenForReading(save.Place, &failure);
  if (probe != nullptr) {
    std::fclose(probe);
    return;
  }
  if (!HeldByAnotherProgram(failure.ErrorNumber)) return;
  throw ErrorNumberStop("Error: save file " + save.Name +
                            " is held by another program and cannot be read now: " +
                            Reason(failure.ErrorNumber),
                        failure.ErrorNumber);
}

bool Write(SaveFileState& save, const std::string& text, ReplaceResult& result) {
  ReplaceOptions options;
  options.KeepBackup = save.BackupPending;
  options.Lock = &save.Lock;
  if (!ReplaceFile(save.Place, text, options, result)) return false;
  save.Written = text;
  // The faulty original is in "<name>.bak" now; the next writes must not
  // put this run's own text there in its place.
  save.BackupPending = false;
  save.FailureShown = false;
  return true;
}

}  // namespace

std::string Reason(int errorNumber) { return ErrorReason(errorNumber); }

FatalStop ErrorNumberStop(std::string message, int errorNumber) {
  return FatalStop{std::move(message), errorNumber, {ExitCodeLine(errorNumber)}};
}

Notice InPlaceNotice(int errorNumber) {
  return {"The save file cannot be replaced: " + Reason(errorNumber),
          "It is written in place: this directory gives no atomic save."};
}

std::string SaveFileFailure(std::string_view what, std::string_view name, int errorNumber) {
  std::string text = "Error: cannot ";
  text += what;
  text += " save file ";
  text += name;
  text += ": ";
  text += Reason(errorNumber);
  return text;
}

void PrepareSaveFile(SaveFileState& save, const std::string& name,
                     const std::filesystem::path& directory) {
  // Refused before anything opens it: a device would wait on the keyboard
  // or keep nothing.
  if (const auto device = DeviceNameProblem("save file", name)) throw FatalStop{*device};
  save.HasSaveFile = true;
  save.Name = name;
  save.Path = PathFrom(directory, PathOf(save.Name));
  // Found once: a link or a folder swapped later redirects no save.
  int errorNumber = 0;
  EntryKind before = EntryKind::File;
  EntryKind kind = EntryKind::Missing;
  if (!ResolvePlace(save.Path, save.Place, errorNumber) ||
      !LookAt(save.Place, before, errorNumber) || !CreateIfMissing(save.Place, errorNumber) ||
      !LookAt(save.Place, kind, errorNumber)) {
    // Refused before anything is written: root would write where the link's
    // owner could not.
    if (const auto foreign = ForeignLink(save.Path)) {
      throw FatalStop{"Error: save file " + save.Name + " refused: " + ForeignLinkText(*foreign)};
    }
    const int code = ExitCodeFor(errorNumber);
    throw ErrorNumberStop(SaveFileFailure("create", save.Name, code), code);
  }
  // A terminal would take the history typed at it; a device is no game's file.
  // A pipe would hold up the start for as long as a writer keeps it silent.
  if (kind == EntryKind::Device || kind == EntryKind::Pipe) {
    ReadFailure why;
    why.Device = kind == EntryKind::Device;
    why.Pipe = kind == EntryKind::Pipe;
    throw FatalStop{"Error: save file " + save.Name + " is " + ReadFailureText(why)};
  }
  save.IsFile = kind == EntryKind::File;
  if (save.IsFile) StopIfHeldElsewhere(save);
  // A file the lock cannot be taken on (a device, a file system without
  // locks, a file this user may not write) is used unguarded, as it always
  // could be.
  const LockOutcome lock = LockFile(save.Place, save.Lock);
  if (lock == LockOutcome::InUse) {
    throw FatalStop{"Error: save file " + save.Name + " is in use by another brindlewortheram",
                    kExitSaveFileInUse};
  }
  if (lock == LockOutcome::ReaderHolds) {
    save.Unguarded = "another program holds a lock on it for reading";
  } else if (lock == LockOutcome::NoLocks) {
    save.Unguarded = "it cannot be locked: " + Reason(save.Lock.Reason);
  }
  // Holding the lock, no other run can be writing beside this file.
  RemoveStaleTemporaries(save.Place);
  save.MadeHere = before == EntryKind::Missing && save.IsFile;
}

void RemoveUnusedSaveFile(SaveFileState& save) {
  // Still the lock's holder: no other run took the file meanwhile.
  if (!save.MadeHere || !save.Written.empty()) return;
  if (RemoveIfEmpty(save.Place)) save.MadeHere = false;
}

std::optional<Notice> UnguardedNotice(const SaveFileState& save) {
  if (save.Unguarded.empty()) return std::nullopt;
  return Notice{"Save file " + save.Name + " unguarded: " + save.Unguarded,
                "A second brindlewortheram on it is not kept off."};
}

std::optional<Notice> CheckSaveFile(SaveFileState& save) {
  if (!save.HasSaveFile) return std::nullopt;
  const ReplacePlan plan = PlanReplace(save.Place, save.BackupPending);
  if (plan.Method == ReplaceMethod::InPlace) {
    save.InPlaceShown = true;
    return InPlaceNotice(plan.ErrorNumber);
  }
  if (plan.Method == ReplaceMethod::Impossible) {
    // Said here once; the saves after each step then fail without a box.
    save.FailureShown = true;
    return Notice{SaveProblemText(plan.Failure, plan.ErrorNumber),
                  plan.Failure == ReplaceFailure::Write
                      ? "Nothing will be saved until the cause is fixed."
                      : "The faulty save file will not be overwritten."};
  }
  return std::nullopt;
}

std::optional<SaveProblem> SaveIfChanged(SaveFileState& save, const ResearchHistory& history,
                                         const Catalogue& rules) {
  if (!save.HasSaveFile) return std::nullopt;
  const std::string text = SaveFileText(history, rules);
  if (text == save.Written) return std::nullopt;
  ReplaceResult result;
  if (Write(save, text, result)) {
    // A folder that stopped taking new files during the run is said once.
    if (!result.InPlace || save.InPlaceShown) return std::nullopt;
    save.InPlaceShown = true;
    const Notice notice = InPlaceNotice(result.InPlaceReason);
    SaveProblem told;
    told.Box = notice.First;
    told.Hint = notice.Second;
    return told;
  }
  if (save.FailureShown) return std::nullopt;
  save.FailureShown = true;
  SaveProblem problem;
  problem.ErrorNumber = result.ErrorNumber;
  problem.Box = SaveProblemText(result.Failure, result.ErrorNumber);
  problem.Stop = StopText(save, result.Failure, ExitCodeFor(result.ErrorNumber));
  return problem;
}

std::string SaveProblemText(ReplaceFailure failure, int errorNumber) {
  switch (failure) {
    case ReplaceFailure::Backup:
      return "Cannot back up the save file: " + Reason(errorNumber);
    case ReplaceFailure::BackupIsTheFile:
      return "The save file is a link to its own backup: it is not written";
    case ReplaceFailure::None:
    case ReplaceFailure::Write:
    case ReplaceFailure::IsTheSaveFile:
      break;
  }
  return "Cannot write the save file: " + Reason(errorNumber);
}

bool SaveNow(SaveFileState& save, const ResearchHistory& history, const Catalogue& rules,
             SaveProblem& problem) {
  if (!save.HasSaveFile) return true;
  ReplaceResult result;
  if (Write(save, SaveFileText(history, rules), result)) return true;
  problem.ErrorNumber = ExitCodeFor(result.ErrorNumber);
  problem.Box = SaveProblemText(result.Failure, problem.ErrorNumber);
  problem.Stop = StopText(save, result.Failure, problem.ErrorNumber);
  return false;
}

void SaveOrStop(SaveFileState& save, const ResearchHistory& history, const Catalogue& rules) {
  SaveProblem problem;
  if (SaveNow(save, history, rules, problem)) return;
  throw ErrorNumberStop(problem.Stop, problem.ErrorNumber);
}

}  // namespace bw
