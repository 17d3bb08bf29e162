#include "session/goal_state.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "base/fatal_error.h"
#include "files/dos_text_reader.h"
#include "files/file_access.h"
#include "files/replace_file.h"

namespace bw {
namespace {

// A goal is a line of names, every advance by its abbreviation at the most;
// anything longer is not a goal file. The line is read whole: a goal cut
// short would name other advances than those written.
constexpr std::size_t kGoalFileBytes = 4096;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

Notice GoalFileFailure(const GoalState& goal, int errorNumber) {
  return {"Cannot write the goal file " + goal.FileName + ": " + Reason(errorNumber),
          "The goal holds for this run only."};
}

// The goal file's line ends as the save file's beside it, CR LF on every
// system; a file read with either counts as written.
constexpr std::string_view kLineEnd = "\r\n";

// Keeps the goal in its file: the text written over it, or the file removed
// when the goal is cleared.
std::optional<Notice> WriteGoalFile(GoalState& goal, const Catalogue& rules) {
  if (!goal.HasFile) return std::nullopt;
  const std::string text =
      goal.Targets.empty() ? "" : GoalText(goal, rules) + std::string(kLineEnd);
  if (text == goal.Written) return std::nullopt;
  if (text.empty()) {
    std::error_code error;
    std::filesystem::remove(goal.File, error);
    if (error) return GoalFileFailure(goal, error.value());
  } else {
    ReplaceResult result;
    if (!ReplaceFile(goal.File, text, ReplaceOptions{}, result)) {
      return GoalFileFailure(goal, result.ErrorNumber);
    }
  }
  goal.Written = text;
  return std::nullopt;
}

}  // namespace

const GoalView& GoalViewMemo::ViewFor(const Catalogue& rules, const ResearchHistory& history,
                                      const std::vector<AdvanceIndex>& targets) {
  if (!Valid || Known != history.Known() || Step != history.StepCount() || Targets != targets) {
    Proof.Stop();
    View = ViewGoal(rules, history.Known(), history.StepCount(), targets, FirstLimits);
    Valid = true;
    Known = history.Known();
    Step = history.StepCount();
    Targets = targets;
    ++SearchCount;
    ++ViewVersion;
    if (View.Status == GoalStatus::Unproven && ProofEnded) {
      Proof.Start(rules, {Known, Step, Targets}, ProofLimits, ProofEnded);
      View.Proving = true;
    }
  }
  return View;
}

bool GoalViewMemo::TakeProof() {
  std::optional<GoalView> proven = Proof.Take();
  if (!proven) return false;
  View = std::move(*proven);
  ++ViewVersion;
  return true;
}

void GoalViewMemo::StopProof() {
  if (!Proof.Pending()) return;
  Proof.Stop();
  // What the view says must not promise a proof that no longer runs.
  View.Proving = false;
  ++ViewVersion;
}

bool ReadGoalFile(const std::filesystem::path& file, std::string& line, int* errorNumber) {
  const std::unique_ptr<std::FILE, FileCloser> handle(OpenForReading(file));
  if (!handle) {
    if (errorNumber != nullptr) *errorNumber = errno;
    return false;
  }
  DosTextReader reader(handle.get(), kGoalFileBytes, kGoalFileBytes);
  reader.ReadLine(line);
  return true;
}

std::string GoalText(const GoalState& goal, const Catalogue& rules) {
  return TargetAbbreviations(rules, goal.Targets, ", ");
}

std::string GoalTextToEdit(const GoalState& goal, const Catalogue& rules) {
  if (goal.Targets.empty()) return goal.Unused;
  return GoalText(goal, rules);
}

void TakeGoalText(GoalState& goal, const Catalogue& rules,
                  const std::optional<std::string>& goalText) {
  if (!goalText) return;
  const TargetList list = ParseGoal(rules, *goalText);
  if (!list.Ok) FatalError("Error: --goal: " + list.Problem);
  goal.FromCommandLine = list.Targets;
}

std::optional<Notice> LoadGoal(GoalState& goal, const Catalogue& rules, const SaveFileState& save) {
  goal.HasFile = save.HasSaveFile;
  if (goal.HasFile) {
    goal.File = save.Path;
    goal.File += kGoalFileSuffix;
    goal.FileName = save.Name + std::string(kGoalFileSuffix);
    // Holding the save file's lock, no other run writes beside it either.
    RemoveStaleTemporaries(goal.File);
  }
  if (goal.FromCommandLine) {
    std::string line;
    if (goal.HasFile && ReadGoalFile(goal.File, line)) goal.Written = line + std::string(kLineEnd);
    return SetGoal(goal, rules, *goal.FromCommandLine);
  }
  std::string line;
  if (!goal.HasFile) return std::nullopt;
  int errorNumber = 0;
  if (!ReadGoalFile(goal.File, line, &errorNumber)) {
    // No file yet is the usual case; one that is there but unreadable is said.
    if (errorNumber == ENOENT) return std::nullopt;
    return Notice{"Cannot read the goal file " + goal.FileName + ": " + Reason(errorNumber),
                  "F2 sets a new goal."};
  }
  goal.Written = line + std::string(kLineEnd);
  const TargetList list = ParseGoal(rules, line);
  if (!list.Ok) {
    // Kept as it is until the player sets another: rules.txt may be the
    // wrong one today. The reason gets a line of its own: it names the word
    // at fault.
    goal.Unused = line;
    return Notice{"The goal in " + goal.FileName + " is not used; F2 shows it to correct:",
                  list.Problem};
  }
  goal.Targets = list.Targets;
  return std::nullopt;
}

std::optional<Notice> SetGoal(GoalState& goal, const Catalogue& rules,
                              const std::vector<AdvanceIndex>& targets) {
  goal.Targets = targets;
  goal.Unused.clear();
  return WriteGoalFile(goal, rules);
}

}  // namespace bw
