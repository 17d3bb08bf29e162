#include "session/session.h"

#include "base/fatal_error.h"
#include "game/candidates.h"
#include "game/game_rules.h"
#include "game/save_file.h"
#include "session/block_layout.h"
#include "session/session_loading.h"

namespace bw {

int StepsTakenBackAtLimit(int message) {
  return message == kBarbarianMessage ? kBarbarianStepsTakenBack : 1;
}

// --- Opening.

void Session::BindSaveFile(const std::string& name, const std::filesystem::path& directory) {
  PrepareSaveFile(Save, name, directory);
}

bool Session::ReadRules(const std::filesystem::path& file, std::string& error,
                        RulesEncoding encoding) {
  return bw::ReadRules(file, RulesRead, error, encoding);
}

void Session::UseRules(const Catalogue& rules) {
  RulesRead = rules;
  BuildGroupSets(RulesRead);
}

StartReport Session::Open(const OpenOptions& options) {
  StartReport report;
  std::string problem;
  if (!TakeGoalText(Goal, RulesRead, options.GoalText, problem)) {
    report.GoalRefused = problem;
    return report;
  }
  if (options.ProofBudget) GoalMemo.ProofLimits = BudgetLimits(*options.ProofBudget);
  int takenBack = 0;
  if (std::optional<StartNote> note = LoadSaveFile(Save, Note, Steps, RulesRead, takenBack)) {
    report.Loaded.push_back(*note);
  }
  if (std::optional<StartNote> note = LoadGoal(Goal, RulesRead, Save)) {
    report.Loaded.push_back(*note);
  }
  ReplaySavedSteps(takenBack, report.Replayed);
  if (std::optional<StartNote> note = CheckSaveFile(Save)) report.Checks.push_back(*note);
  if (std::optional<StartNote> note = UnguardedNote(Save)) report.Checks.push_back(*note);
  return report;
}

bool Session::OpenReadOnly(const ReadOnlyOptions& options, ReadOnlyReport& report) {
  if (!options.SaveFile) {
    SetFreeAdvances(Steps, 0);
    return true;
  }
  int takenBack = 0;
  if (!PeekSaveFile(Steps, RulesRead, *options.SaveFile, options.Directory, report.Error,
                    takenBack)) {
    return false;
  }
  SessionChange replayed;
  if (!ReplaySavedSteps(takenBack, replayed)) report.StoppedAt = Steps.StepCount();
  if (options.KeptGoal) {
    report.Goal = PeekKeptGoal(Goal, RulesRead, *options.SaveFile, options.Directory);
  }
  return true;
}

void Session::RemoveUnusedSaveFile() { bw::RemoveUnusedSaveFile(Save); }

void Session::Close() { ReleaseLock(Save.Lock); }

// --- The state.

std::string Session::GoalTextToEdit() const { return bw::GoalTextToEdit(Goal, RulesRead); }

bool Session::FreeAdvancesCanChange() const {
  return Steps.StepCount() + Steps.FreeAdvanceCount() == 1;
}

StepBlockView Session::CurrentBlock() const {
  StepBlockView view;
  view.BriefMode = Brief;
  view.Number = Steps.StepCount();
  ComputeCandidates(RulesRead, Steps, view.Offered, view.Researchable);
  view.Layout = LayOutBlock(RulesRead, Brief, view.Offered, view.Researchable, view.Number);
  view.Preselected = RulesRead.NoIndex;
  HistoryPeekRedo(Steps, view.Preselected);
  view.Start = StripSpace.NextColumn;
  return view;
}

// --- The steps.

// The block of the step the history stands at, with `chosen` recorded in it.
StripEvent Session::BlockFor(AdvanceIndex chosen) const {
  const StepBlockView view = CurrentBlock();
  StripEvent block;
  block.Added = true;
  block.BriefMode = view.BriefMode;
  block.Chosen = chosen;
  block.Number = view.Number;
  block.Offered = view.Offered;
  block.Researchable = view.Researchable;
  block.Layout = view.Layout;
  block.Width = view.Layout.Width;
  block.Start = view.Start;
  return block;
}

// The next step taken back, recorded again with a block of its own. False,
// with nothing changed, when there is none, or no room for it (then said).
bool Session::RedoOne(SessionChange& change) {
  AdvanceIndex advance = 0;
  if (!HistoryPeekRedo(Steps, advance)) return false;
  // The history is still the one before the advance is recorded, so the block
  // shows the candidates of the step whose number it carries.
  const StripEvent block = BlockFor(advance);
  if (!StripCanOpen(StripSpace, block.Width, kStripShownColumns)) {
    FatalError("Internal error (InitPick)");
  }
  bool recorded = false;
  if (StripHasRoom(StripSpace) && TakeStripRoom(StripSpace, block.Width)) {
    recorded = HistoryRedo(Steps);
    // The strip holds one block per recorded step, never more.
    if (!recorded) GiveBackStripRoom(StripSpace);
  }
  if (!recorded) {
    change.Unfitted = block;
    return false;
  }
  change.Strip.push_back(block);
  return true;
}

bool Session::UndoOne(SessionChange& change) {
  AdvanceIndex advance = 0;
  if (!HistoryUndo(Steps, advance)) return false;
  StripEvent block;
  block.Width = GiveBackStripRoom(StripSpace);
  block.Start = StripSpace.NextColumn;
  change.Strip.push_back(block);
  ++change.TakenBack;
  return true;
}

// On a full strip a new advance cannot be recorded, yet choosing one other
// than the next to redo would empty the redo stack: the steps waiting there
// (a saved history longer than the strip, the rest of a mode switch) would be
// lost for a step that is never taken. Such a choice is refused before the
// history changes. The step limit, when reached, answers first.
bool Session::FullStripRefuses(AdvanceIndex advance) const {
  if (StripHasRoom(StripSpace) || Steps.Known().Contains(advance)) return false;
  if (Steps.StepCount() >= kStepLimit) return false;
  AdvanceIndex next = 0;
  return HistoryPeekRedo(Steps, next) && next != advance;
}

ChoiceResult Session::Choose(AdvanceIndex advance) {
  ChoiceResult result;
  if (FullStripRefuses(advance)) {
    result.Outcome = ChoiceOutcome::StripFull;
    return result;
  }
  AdvanceIndex next = 0;
  const bool redoesNext = HistoryPeekRedo(Steps, next) && next == advance;
  bool isNew = false;
  if (!HistoryChoose(Steps, advance, isNew)) {
    result.Outcome = ChoiceOutcome::AtLimit;
    return result;
  }
  if (!isNew) {
    result.Outcome = ChoiceOutcome::Known;
    return result;
  }
  // Any other advance replaced the redo stack.
  if (!redoesNext) Stranded = 0;
  if (RedoOne(result.Change) && Stranded > 0) --Stranded;
  result.Outcome = ChoiceOutcome::Recorded;
  return result;
}

SessionChange Session::TakeBackAtLimit(int message) {
  return Undo(StepsTakenBackAtLimit(message));
}

SessionChange Session::Undo(int steps) {
  SessionChange change;
  // Steps beyond the recorded ones are not there to take back.
  for (int i = 0; i < steps; ++i) {
    // A step taken back lies above the stranded ones: they are no longer next.
    if (UndoOne(change)) Stranded = 0;
  }
  return change;
}

SessionChange Session::Redo() {
  SessionChange change;
  if (RedoOne(change) && Stranded > 0) --Stranded;
  return change;
}

SessionChange Session::SwitchMode() {
  SessionChange change;
  // The advances taken back here go on the redo stack above those that were
  // there already, so those stay redoable below the re-recorded ones.
  int taken = 0;
  while (UndoOne(change)) ++taken;
  Brief = !Brief;
  const int wanted = taken + Stranded;
  int redone = 0;
  while (redone < wanted && RedoOne(change)) ++redone;
  Stranded = wanted - redone;
  return change;
}

SessionChange Session::ChangeFreeAdvances(int delta) {
  int count = Steps.FreeAdvanceCount();
  const int wanted = count + delta;
  if (wanted >= 0 && wanted <= kMaxFreeAdvances) count = wanted;
  // Also when the count stayed: the reset forgets the redo stack either way.
  SetFreeAdvances(Steps, count);
  Stranded = 0;
  SessionChange change;
  change.FreeAdvancesReset = true;
  return change;
}

std::optional<SaveFailure> Session::SetGoal(const std::vector<AdvanceIndex>& targets) {
  return bw::SetGoal(Goal, RulesRead, Save, targets);
}

std::optional<SaveFailure> Session::SetTypedGoal(const TargetList& goal) {
  return bw::SetGoal(Goal, RulesRead, Save, goal);
}

bool Session::ReplaySavedSteps(int takenBack, SessionChange& change) {
  // The steps the player had taken back stay to be redone.
  const auto left = static_cast<std::size_t>(takenBack);
  while (Steps.Redo().Size > left && RedoOne(change)) {
  }
  return Steps.Redo().Size <= left;
}

// --- Saving.

SaveReport Session::SaveChanges() {
  SaveReport report;
  report.History = SaveIfChanged(Save, Steps, RulesRead, report.Failure);
  // Where the player stands goes beside it, once the file holds this history.
  if (Save.Written != SaveFileText(Steps, RulesRead)) return report;
  const auto takenBack = static_cast<int>(Steps.Redo().Size);
  report.Note = WriteTakenBackNote(Note, Save, takenBack, report.NoteFailure);
  if (report.Note == WriteResult::Failed) report.NoteStillTakesBack = NoteTakesBack(Note, Save);
  return report;
}

std::optional<SaveFailure> Session::SaveNow() {
  SaveFailure failure;
  if (bw::SaveNow(Save, Steps, RulesRead, failure)) return std::nullopt;
  return failure;
}

// --- The goal's view.

const GoalView& Session::CurrentGoalView() {
  return GoalMemo.ViewFor(RulesRead, Steps, Goal.Targets, Goal.Things, Goal.Avoided);
}

}  // namespace bw
