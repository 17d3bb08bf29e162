#include "session/save_file_state.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include "base/fatal_error.h"
#include "files/file_access.h"
#include "files/file_names.h"
#include "files/system_error.h"
#include "game/save_file.h"
#include "session/session_loading.h"

namespace bw {

namespace {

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
  return true;
}

}  // namespace

int SaveExitCode(int errorNumber) { return errorNumber > 0 ? errorNumber : EIO; }

std::string Reason(int errorNumber) { return ErrorReason(errorNumber); }

FatalStop ErrorNumberStop(std::string message, int errorNumber) {
  return FatalStop{std::move(message), errorNumber, {ExitCodeLine(errorNumber)}};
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
  const std::filesystem::path path = PathFrom(directory, PathOf(save.Name));
  // Found once: a link or a folder swapped later redirects no save.
  int errorNumber = 0;
  EntryKind before = EntryKind::File;
  EntryKind kind = EntryKind::Missing;
  if (!ResolvePlace(path, save.Place, errorNumber) ||
      !LookAt(save.Place, before, errorNumber) || !CreateIfMissing(save.Place, errorNumber) ||
      !LookAt(save.Place, kind, errorNumber)) {
    // Refused before anything is written: root would write where the link's
    // owner could not.
    if (const auto foreign = ForeignLink(path)) {
      throw FatalStop{"Error: save file " + save.Name + " refused: " + ForeignLinkText(*foreign)};
    }
    const int code = SaveExitCode(errorNumber);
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
  save.Locking = lock;
  // Holding the lock, no other run can be writing beside this file.
  RemoveStaleTemporaries(save.Place);
  save.MadeHere = before == EntryKind::Missing && save.IsFile;
}

void RemoveUnusedSaveFile(SaveFileState& save) {
  // Still the lock's holder: no other run took the file meanwhile.
  if (!save.MadeHere || !save.Written.empty()) return;
  if (RemoveIfEmpty(save.Place)) save.MadeHere = false;
}

std::optional<StartNote> UnguardedNote(const SaveFileState& save) {
  if (save.Locking != LockOutcome::ReaderHolds && save.Locking != LockOutcome::NoLocks) {
    return std::nullopt;
  }
  StartNote note;
  note.Kind = StartNoteKind::SaveUnguarded;
  note.HeldForReading = save.Locking == LockOutcome::ReaderHolds;
  note.Failure.ErrorNumber = save.Lock.Reason;
  return note;
}

std::optional<StartNote> CheckSaveFile(const SaveFileState& save) {
  if (!save.HasSaveFile) return std::nullopt;
  const ReplacePlan plan = PlanReplace(save.Place, save.BackupPending);
  StartNote note;
  note.Failure = {plan.Failure, plan.ErrorNumber};
  if (plan.Method == ReplaceMethod::InPlace) {
    note.Kind = StartNoteKind::SaveInPlace;
    return note;
  }
  if (plan.Method == ReplaceMethod::Impossible) {
    note.Kind = StartNoteKind::SaveImpossible;
    return note;
  }
  return std::nullopt;
}

WriteResult SaveIfChanged(SaveFileState& save, const ResearchHistory& history,
                          const Catalogue& rules, SaveFailure& failure) {
  if (!save.HasSaveFile) return WriteResult::Unchanged;
  const std::string text = SaveFileText(history, rules);
  if (text == save.Written) return WriteResult::Unchanged;
  ReplaceResult result;
  if (Write(save, text, result)) {
    if (!result.InPlace) return WriteResult::Written;
    failure = {ReplaceFailure::None, result.InPlaceReason};
    return WriteResult::WrittenInPlace;
  }
  failure = {result.Failure, result.ErrorNumber};
  return WriteResult::Failed;
}

bool SaveNow(SaveFileState& save, const ResearchHistory& history, const Catalogue& rules,
             SaveFailure& failure) {
  if (!save.HasSaveFile) return true;
  ReplaceResult result;
  if (Write(save, SaveFileText(history, rules), result)) return true;
  failure = {result.Failure, SaveExitCode(result.ErrorNumber)};
  return false;
}

}  // namespace bw
