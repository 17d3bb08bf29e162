#include "session/goal_state.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "base/utf8.h"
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

SaveFailure Failure(const ReplaceResult& result) { return {result.Failure, result.ErrorNumber}; }

// The goal file's line ends as the save file's beside it, CR LF on every
// system; a file read with either counts as written.
constexpr std::string_view kLineEnd = "\r\n";

// Keeps the goal in its file: the text written over it, or the file removed
// when the goal is cleared.
std::optional<SaveFailure> WriteGoalFile(GoalState& goal, const Catalogue& rules,
                                         const SaveFileState& save) {
  if (!goal.HasFile) return std::nullopt;
  const std::string text =
      goal.Targets.empty() ? "" : GoalText(goal, rules) + std::string(kLineEnd);
  if (text == goal.Written) return std::nullopt;
  ReplaceResult result;
  if (text.empty()) {
    if (!RemoveBeside(goal.File, save.Place, result)) return Failure(result);
  } else {
    ReplaceOptions options;
    options.SaveFile = &save.Place;
    if (!ReplaceFile(goal.File, text, options, result)) return Failure(result);
  }
  goal.Written = text;
  return std::nullopt;
}

// The first line of the goal file; false when it cannot be read, with why.
bool ReadGoalLine(const GoalState& goal, const SaveFileState& save, std::string& line,
                  ReadFailure& failure) {
  const std::unique_ptr<std::FILE, FileCloser> handle(
      OpenForReading(goal.File, &failure, &save.Place));
  if (!handle) return false;
  DosTextReader reader(handle.get(), kGoalFileBytes, kGoalFileBytes);
  reader.ReadLine(line);
  if (line.starts_with(kUtf8ByteOrderMark)) line.erase(0, kUtf8ByteOrderMark.size());
  return true;
}

}  // namespace

const GoalView& GoalViewMemo::ViewFor(const Catalogue& rules, const ResearchHistory& history,
                                      const std::vector<AdvanceIndex>& targets,
                                      const std::vector<ThingIndex>& things,
                                      const AdvanceSet& avoided) {
  if (View.Things != things) View.Things = things;
  if (!Valid || Known != history.Known() || Step != history.StepCount() || Targets != targets ||
      Avoided != avoided) {
    Proof.Stop();
    const bool proofCanFollow = static_cast<bool>(ProofEnded);
    PlanLimits limits = proofCanFollow ? FrameLimits : FirstLimits;
    limits.Avoided = avoided;
    View = ViewGoal(rules, history.Known(), history.StepCount(), targets, limits);
    View.Things = things;
    Valid = true;
    Known = history.Known();
    Step = history.StepCount();
    Targets = targets;
    Avoided = avoided;
    ++SearchCount;
    if (LeftToProve(View) && proofCanFollow) {
      PlanLimits proof = ProofLimits;
      proof.Avoided = avoided;
      Proof.Start(rules, {Known, Step, Targets}, proof, ProofEnded);
    }
  }
  return View;
}

bool GoalViewMemo::TakeProof() {
  std::optional<GoalView> proven = Proof.Take();
  if (!proven) return false;
  std::vector<ThingIndex> things = std::move(View.Things);
  View = std::move(*proven);
  View.Things = std::move(things);
  return true;
}

void GoalViewMemo::StopProof() {
  if (!Proof.Pending()) return;
  Proof.Stop();
}

std::string GoalText(const GoalState& goal, const Catalogue& rules) {
  std::vector<std::string> names = GoalNames(rules, goal.Targets, goal.Things);
  for (std::string& name : AvoidedNames(rules, goal.Avoided, goal.AvoidedThings)) {
    names.push_back(std::move(name));
  }
  return JoinedNames(names, ", ");
}

std::string GoalTextToEdit(const GoalState& goal, const Catalogue& rules) {
  if (goal.Targets.empty()) return goal.Unused;
  return GoalText(goal, rules);
}

bool TakeGoalText(GoalState& goal, const Catalogue& rules,
                  const std::optional<std::string>& goalText, std::string& problem) {
  if (!goalText) return true;
  const TargetList list = ParseGoal(rules, *goalText);
  if (!list.Ok) {
    problem = list.Problem;
    return false;
  }
  goal.FromCommandLine = list;
  return true;
}

void BindGoalFile(GoalState& goal, const SaveFileState& save) {
  int errorNumber = 0;
  goal.HasFile = save.HasSaveFile && save.IsFile &&
                 PlaceBeside(save.Place, kGoalFileSuffix, goal.File, errorNumber);
  goal.FileName = save.Name + std::string(kGoalFileSuffix);
}

std::optional<StartNote> ReadKeptGoal(GoalState& goal, const Catalogue& rules,
                                      const SaveFileState& save) {
  if (!goal.HasFile) return std::nullopt;
  std::string line;
  ReadFailure failure;
  if (!ReadGoalLine(goal, save, line, failure)) {
    // No file yet is the usual case, and a name too long to take the suffix
    // never had one; one that is there but cannot be read is said.
    if (failure.ErrorNumber == ENOENT || failure.ErrorNumber == ENAMETOOLONG) return std::nullopt;
    StartNote note;
    note.Kind = StartNoteKind::GoalFileUnreadable;
    note.Read = failure;
    return note;
  }
  goal.Written = line + std::string(kLineEnd);
  const TargetList list = ParseGoal(rules, line);
  if (!list.Ok) {
    // Kept as it is until the player sets another: rules.txt may be the
    // wrong one today. The reason gets a line of its own: it names the word
    // at fault.
    goal.Unused = line;
    StartNote note;
    note.Kind = StartNoteKind::GoalNamesNothing;
    note.Problem = list.Problem;
    return note;
  }
  goal.Targets = list.Targets;
  goal.Things = list.Things;
  goal.Avoided = list.Avoided;
  goal.AvoidedThings = list.AvoidedThings;
  return std::nullopt;
}

std::optional<StartNote> LoadGoal(GoalState& goal, const Catalogue& rules,
                                  const SaveFileState& save) {
  BindGoalFile(goal, save);
  // Holding the save file's lock, no other run writes beside it either.
  if (goal.HasFile) RemoveStaleTemporaries(goal.File);
  if (goal.FromCommandLine) {
    std::string line;
    ReadFailure failure;
    if (goal.HasFile && ReadGoalLine(goal, save, line, failure)) {
      goal.Written = line + std::string(kLineEnd);
    }
    const std::optional<SaveFailure> unwritten =
        SetGoal(goal, rules, save, *goal.FromCommandLine);
    if (!unwritten) return std::nullopt;
    StartNote note;
    note.Kind = StartNoteKind::GoalFileUnwritable;
    note.Failure = *unwritten;
    return note;
  }
  return ReadKeptGoal(goal, rules, save);
}

std::optional<SaveFailure> SetGoal(GoalState& goal, const Catalogue& rules,
                                   const SaveFileState& save,
                                   const std::vector<AdvanceIndex>& targets,
                                   const std::vector<ThingIndex>& things) {
  TargetList list;
  list.Targets = targets;
  list.Things = things;
  return SetGoal(goal, rules, save, list);
}

std::optional<SaveFailure> SetGoal(GoalState& goal, const Catalogue& rules,
                                   const SaveFileState& save, const TargetList& list) {
  goal.Targets = list.Targets;
  goal.Things = list.Things;
  goal.Avoided = list.Avoided;
  goal.AvoidedThings = list.AvoidedThings;
  goal.Unused.clear();
  return WriteGoalFile(goal, rules, save);
}

}  // namespace bw
