#include "app/save_file_hooks.h"

#include <cerrno>

#include "base/fatal_error.h"
#include "files/system_error.h"
#include "research/save_file.h"
#include "terminal/cell.h"
#include "textui/message_box.h"

namespace bw {

namespace {

inline constexpr int kFreeAdvancesRow = 1;
inline constexpr int kFreeAdvancesColumn = 25;

// A failed save-file operation must never look like success to a script.
int ExitCodeFor(int errorNumber) { return errorNumber > 0 ? errorNumber : EIO; }

}  // namespace

std::string SaveFileFailure(std::string_view what, std::string_view name, int errorNumber) {
  std::string text = "Error: cannot ";
  text += what;
  text += " save file ";
  text += name;
  text += ": ";
  text += SystemErrorText(errorNumber);
  text += " (error " + std::to_string(errorNumber) + ")";
  return text;
}

void PrepareSaveFile(Program& program, const std::vector<std::string>& params,
                     const std::filesystem::path& directory) {
  SaveFileState& save = program.Save;
  save.HasSaveFile = params.size() == 1;
  if (!save.HasSaveFile) return;
  save.Name = params.front();
  save.Path = directory / save.Name;
  int errorNumber = 0;
  if (!PrepareSaveFile(save.Path, errorNumber)) {
    const int code = ExitCodeFor(errorNumber);
    throw FatalStop{SaveFileFailure("create", save.Name, code), code};
  }
}

void ResetHistory(Program& program, int freeAdvances) {
  SetFreeAdvances(program.History, freeAdvances);
  WriteOnScreen(program.Display, FreeAdvancesStatusLine(freeAdvances), kFreeAdvancesRow,
                kFreeAdvancesColumn, kAttrLabel);
}

void LoadSaveFile(Program& program) {
  bool reset = true;
  SaveFileState& save = program.Save;
  if (save.HasSaveFile) {
    const SaveFileContents contents = ReadSaveFile(save.Path, program.Rules);
    // A good first line counts even when a later line is faulty: the
    // advances before that line stay and are replayed.
    if (contents.HasCount) {
      program.FreeAdvances = contents.FreeAdvances;
      ResetHistory(program, contents.FreeAdvances);
      reset = false;
      for (const AdvanceIndex advance : contents.Advances) {
        StackPush(program.History.Redo, advance);
      }
    }
    if (contents.Error != SaveFileError::None) {
      save.ReadWithError = true;
      ShowMessage(program.Display, SaveFileErrorMessage(contents.Error, save.Name), "", kAttrAlert);
    }
  }
  if (reset) {
    program.FreeAdvances = 0;
    ResetHistory(program, 0);
  }
}

void WriteSaveFile(Program& program) {
  const SaveFileState& save = program.Save;
  if (!save.HasSaveFile) return;
  int errorNumber = 0;
  if (!WriteSaveFile(save.Path, program.History, program.Rules, save.ReadWithError, errorNumber)) {
    const int code = ExitCodeFor(errorNumber);
    throw FatalStop{SaveFileFailure("write", save.Name, code), code};
  }
}

}  // namespace bw
