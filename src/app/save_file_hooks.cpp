#include "app/save_file_hooks.h"

#include <cerrno>

#include "base/fatal_error.h"
#include "files/file_names.h"
#include "files/system_error.h"
#include "game/save_file.h"
#include "terminal/cell.h"
#include "textui/message_box.h"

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
      break;
  }
  return SaveFileFailure("write", save.Name, errorNumber);
}

bool Write(Program& program, const std::string& text, ReplaceResult& result) {
  SaveFileState& save = program.Save;
  ReplaceOptions options;
  options.KeepBackup = save.BackupPending;
  options.Lock = &save.Lock;
  if (!ReplaceFile(save.Path, text, options, result)) return false;
  save.Written = text;
  // The faulty original is in "<name>.bak" now; the next writes must not
  // put this run's own text there in its place.
  save.BackupPending = false;
  save.FailureShown = false;
  return true;
}

}  // namespace

std::string Reason(int errorNumber) {
  return SystemErrorText(errorNumber) + " (error " + std::to_string(errorNumber) + ")";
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

void PrepareSaveFile(Program& program, const std::vector<std::string>& params,
                     const std::filesystem::path& directory) {
  SaveFileState& save = program.Save;
  save.HasSaveFile = params.size() == 1;
  if (!save.HasSaveFile) return;
  save.Name = params.front();
  save.Path = directory / PathOf(save.Name);
  int errorNumber = 0;
  if (!PrepareSaveFile(save.Path, errorNumber)) {
    const int code = ExitCodeFor(errorNumber);
    throw FatalStop{SaveFileFailure("create", save.Name, code), code};
  }
  // A file the lock cannot be taken on (a device, a file system without
  // locks) is used unguarded, as it always could be.
  if (LockFile(save.Path, save.Lock) == LockOutcome::InUse) {
    throw FatalStop{"Error: save file " + save.Name + " is in use by another brindlewortheram",
                    kExitSaveFileInUse};
  }
  // Holding the lock, no other run can be writing beside this file.
  RemoveStaleTemporaries(save.Path);
}

void ResetHistory(Program& program, int freeAdvances) {
  SetFreeAdvances(program.History, freeAdvances);
  WriteOnScreen(program.Display, FreeAdvancesStatusLine(freeAdvances), kFreeAdvancesRow,
                kFreeAdvancesColumn, kAttrLabel);
}

void StartFromContents(Program& program, const SaveFileContents& contents) {
  program.FreeAdvances = contents.FreeAdvances;
  ResetHistory(program, contents.FreeAdvances);
  for (const AdvanceIndex advance : contents.Advances) {
    StackPush(program.History.Redo, advance);
  }
}

void LoadSaveFile(Program& program) {
  bool reset = true;
  SaveFileState& save = program.Save;
  if (save.HasSaveFile) {
    const SaveFileContents contents = ReadSaveFile(save.Path, program.Rules);
    // A good first line counts even when a later line is faulty: the
    // advances before that line stay and are replayed.
    if (contents.HasCount) {
      StartFromContents(program, contents);
      reset = false;
    }
    save.BackupPending = contents.Error != SaveFileError::None || contents.CutShort;
    if (contents.Error != SaveFileError::None) {
      ShowMessage(program.Display, SaveFileErrorMessage(contents.Error, save.Name), "", kAttrAlert);
    }
  }
  if (reset) {
    program.FreeAdvances = 0;
    ResetHistory(program, 0);
  }
  // The history as read: written again only once it changes (and at the end).
  if (save.HasSaveFile) save.Written = SaveFileText(program.History, program.Rules);
}

void CheckSaveFile(Program& program) {
  SaveFileState& save = program.Save;
  if (!save.HasSaveFile) return;
  const ReplacePlan plan = PlanReplace(save.Path, save.BackupPending);
  if (plan.Method == ReplaceMethod::InPlace) {
    ShowMessage(program.Display, "The save file cannot be replaced: " + Reason(plan.ErrorNumber),
                "It is written in place: this directory gives no atomic save.", kAttrAlert);
  } else if (plan.Method == ReplaceMethod::Impossible) {
    // Said here once; the saves after each step then fail without a box.
    save.FailureShown = true;
    ShowMessage(program.Display, SaveProblemText(plan.Failure, plan.ErrorNumber),
                plan.Failure == ReplaceFailure::Write
                    ? "Nothing will be saved until the cause is fixed."
                    : "The faulty save file will not be overwritten.",
                kAttrAlert);
  }
}

void SaveAfterChange(Program& program) {
  // The player sees the step before the disk is touched.
  PresentScreen(program.Display);
  SaveFileState& save = program.Save;
  if (!save.HasSaveFile) return;
  const std::string text = SaveFileText(program.History, program.Rules);
  if (text == save.Written) return;
  ReplaceResult result;
  if (Write(program, text, result) || save.FailureShown) return;
  save.FailureShown = true;
  ShowMessage(program.Display, SaveProblemText(result.Failure, result.ErrorNumber),
              "Play goes on; the next step tries again. F10 tells if it still fails.", kAttrAlert);
}

std::string SaveProblemText(ReplaceFailure failure, int errorNumber) {
  switch (failure) {
    case ReplaceFailure::Backup:
      return "Cannot back up the save file: " + Reason(errorNumber);
    case ReplaceFailure::BackupIsTheFile:
      return "The save file is a link to its own backup: it is not written";
    case ReplaceFailure::None:
    case ReplaceFailure::Write:
      break;
  }
  return "Cannot write the save file: " + Reason(errorNumber);
}

bool SaveNow(Program& program, SaveProblem& problem) {
  if (!program.Save.HasSaveFile) return true;
  ReplaceResult result;
  if (Write(program, SaveFileText(program.History, program.Rules), result)) return true;
  problem.ErrorNumber = ExitCodeFor(result.ErrorNumber);
  problem.Box = SaveProblemText(result.Failure, problem.ErrorNumber);
  problem.Stop = StopText(program.Save, result.Failure, problem.ErrorNumber);
  return false;
}

void SaveOrStop(Program& program) {
  const SaveFileState& save = program.Save;
  if (!save.HasSaveFile) return;
  ReplaceResult result;
  if (Write(program, SaveFileText(program.History, program.Rules), result)) return;
  const int code = ExitCodeFor(result.ErrorNumber);
  throw FatalStop{StopText(save, result.Failure, code), code};
}

}  // namespace bw
