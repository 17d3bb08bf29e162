#include "app/goal_hooks.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "app/save_file_hooks.h"
#include "base/fatal_error.h"
#include "files/dos_text_reader.h"
#include "files/file_access.h"
#include "files/replace_file.h"
#include "terminal/cell.h"
#include "textui/message_box.h"
#include "widgets/goal_line.h"

namespace bw {
namespace {

// A goal is a line of a few names; anything longer is not a goal file.
constexpr std::size_t kGoalFileBytes = 4096;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void ShowGoalFileFailure(Program& program, int errorNumber) {
  ShowMessage(program.Display,
              "Cannot write the goal file " + program.Goal.FileName + ": " + Reason(errorNumber),
              "The goal holds for this run only.", kAttrAlert);
}

// Keeps the goal in its file: the text written over it, or the file removed
// when the goal is cleared.
void WriteGoalFile(Program& program) {
  GoalState& goal = program.Goal;
  if (!goal.HasFile) return;
  const std::string text = goal.Targets.empty() ? "" : GoalText(program) + "\n";
  if (text == goal.Written) return;
  if (text.empty()) {
    std::error_code error;
    std::filesystem::remove(goal.File, error);
    if (error) {
      ShowGoalFileFailure(program, error.value());
      return;
    }
  } else {
    ReplaceResult result;
    if (!ReplaceFile(goal.File, text, ReplaceOptions{}, result)) {
      ShowGoalFileFailure(program, result.ErrorNumber);
      return;
    }
  }
  goal.Written = text;
}

}  // namespace

bool ReadGoalFile(const std::filesystem::path& file, std::string& line, int* errorNumber) {
  const std::unique_ptr<std::FILE, FileCloser> handle(OpenForReading(file));
  if (!handle) {
    if (errorNumber != nullptr) *errorNumber = errno;
    return false;
  }
  DosTextReader reader(handle.get(), kMaxLineLength, kGoalFileBytes);
  reader.ReadLine(line);
  return true;
}

std::string GoalText(const Program& program) {
  return TargetAbbreviations(program.Rules, program.Goal.Targets, ", ");
}

void TakeGoalText(Program& program, const std::optional<std::string>& goalText) {
  if (!goalText) return;
  const TargetList list = ParseGoal(program.Rules, *goalText);
  if (!list.Ok) FatalError("Error: --goal: " + list.Problem);
  program.Goal.FromCommandLine = list.Targets;
}

void LoadGoal(Program& program) {
  GoalState& goal = program.Goal;
  goal.HasFile = program.Save.HasSaveFile;
  if (goal.HasFile) {
    goal.File = program.Save.Path;
    goal.File += kGoalFileSuffix;
    goal.FileName = program.Save.Name + std::string(kGoalFileSuffix);
    // Holding the save file's lock, no other run writes beside it either.
    RemoveStaleTemporaries(goal.File);
  }
  if (goal.FromCommandLine) {
    std::string line;
    if (goal.HasFile && ReadGoalFile(goal.File, line)) goal.Written = line + "\n";
    SetGoal(program, *goal.FromCommandLine);
    return;
  }
  std::string line;
  if (!goal.HasFile) return;
  int errorNumber = 0;
  if (!ReadGoalFile(goal.File, line, &errorNumber)) {
    // No file yet is the usual case; one that is there but unreadable is said.
    if (errorNumber != ENOENT) {
      ShowMessage(program.Display,
                  "Cannot read the goal file " + goal.FileName + ": " + Reason(errorNumber),
                  "F2 sets a new goal.", kAttrAlert);
    }
    return;
  }
  goal.Written = line + "\n";
  const TargetList list = ParseGoal(program.Rules, line);
  if (!list.Ok) {
    // Kept as it is until the player sets another: rules.txt may be the
    // wrong one today.
    // The reason gets a line of its own: it names the word at fault.
    ShowMessage(program.Display,
                "The goal in " + goal.FileName + " is not used; F2 sets a new goal:", list.Problem,
                kAttrAlert);
    return;
  }
  goal.Targets = list.Targets;
}

void SetGoal(Program& program, const std::vector<AdvanceIndex>& targets) {
  program.Goal.Targets = targets;
  WriteGoalFile(program);
}

void DrawGoalStatus(Program& program, const GoalView& view) {
  const std::string status = FreeAdvancesStatusLine(program.FreeAdvances);
  const std::size_t shown = status.find_last_not_of(' ') + 1;
  // One blank after the count, then the field up to the end of the row.
  const int first = kFreeAdvancesColumn + static_cast<int>(shown) + 1;
  WriteOnScreen(program.Display, RepeatChar(' ', kScreenColumns - first + 1), kFreeAdvancesRow,
                first, kAttrBackground);
  // The status line's own blanks come back under the field, as it draws them.
  WriteOnScreen(program.Display, status, kFreeAdvancesRow, kFreeAdvancesColumn, kAttrLabel);
  DrawGoalLine(program.Display, program.Rules, view, first);
}

const GoalView& CurrentGoalView(Program& program) {
  GoalState& goal = program.Goal;
  const ResearchHistory& history = program.History;
  if (!goal.ViewValid || goal.ViewKnown != history.Known() ||
      goal.ViewStep != history.StepCount() || goal.ViewTargets != goal.Targets) {
    goal.View = ViewGoal(program.Rules, history.Known(), history.StepCount(), goal.Targets);
    goal.ViewValid = true;
    goal.ViewKnown = history.Known();
    goal.ViewStep = history.StepCount();
    goal.ViewTargets = goal.Targets;
    ++goal.Searches;
  }
  return goal.View;
}

}  // namespace bw
