#include "session/session.h"

#include "base/fatal_error.h"
#include "game/candidates.h"
#include "game/save_file.h"
#include "game/step_block.h"
#include "session/taken_back_note.h"

namespace bw {
namespace {

// The next step taken back, recorded again with a block of its own. False,
// with nothing changed, when there is none, or no room for it (then said).
bool RedoOne(Session& session, SessionChange& change) {
  AdvanceIndex advance = 0;
  if (!HistoryPeekRedo(session.History, advance)) return false;
  StripEvent block;
  block.Added = true;
  block.BriefMode = session.BriefMode;
  block.Chosen = advance;
  // The history is still the one before the advance is recorded, so the block
  // shows the candidates of the step whose number it carries.
  block.Number = session.History.StepCount();
  ComputeCandidates(session.Rules, session.History, block.Offered, block.Researchable);
  const StepBlock layout =
      LayOutStepBlock(session.Rules, session.BriefMode, block.Offered, block.Researchable);
  block.Width = StepBlockWidth(layout.ColumnsUsed, session.BriefMode, kCellWidth, block.Number);
  block.Start = session.Room.NextColumn;
  if (!StripCanOpen(session.Room, block.Width)) FatalError("Internal error (InitPick)");
  bool recorded = false;
  if (StripHasRoom(session.Room) && TakeStripRoom(session.Room, block.Width)) {
    recorded = HistoryRedo(session.History);
    // The strip holds one block per recorded step, never more.
    if (!recorded) GiveBackStripRoom(session.Room);
  }
  if (!recorded) {
    change.Unfitted = block;
    return false;
  }
  change.Strip.push_back(block);
  return true;
}

bool UndoOne(Session& session, SessionChange& change) {
  AdvanceIndex advance = 0;
  if (!HistoryUndo(session.History, advance)) return false;
  StripEvent block;
  block.Width = GiveBackStripRoom(session.Room);
  block.Start = session.Room.NextColumn;
  change.Strip.push_back(block);
  return true;
}

// The end of every operation that ends a step: the screen shows the change
// and the new step, then the history goes to disk.
void Commit(Session& session, const SessionChange& change) {
  if (session.Screen != nullptr) {
    session.Screen->ShowChange(change);
    session.Screen->PresentStep();
  }
  const std::optional<SaveProblem> problem =
      SaveIfChanged(session.Save, session.History, session.Rules);
  if (problem && session.Screen != nullptr) session.Screen->SaveFailed(*problem);
  // Where the player stands goes beside it, once the file holds this history.
  if (session.Save.Written != SaveFileText(session.History, session.Rules)) return;
  const auto takenBack = static_cast<int>(session.History.Redo().Size);
  const std::optional<Notice> note = WriteTakenBackNote(session.Save, takenBack);
  if (note && session.Screen != nullptr) {
    SaveProblem told;
    told.Box = note->First;
    told.Hint = note->Second;
    session.Screen->SaveFailed(told);
  }
}

// On a full strip a new advance cannot be recorded, yet choosing one other
// than the next to redo would empty the redo stack: the steps waiting there
// (a saved history longer than the strip, the rest of a mode switch) would be
// lost for a step that is never taken. Such a choice is refused before the
// history changes. The step limit, when reached, answers first.
bool FullStripRefuses(const Session& session, AdvanceIndex advance) {
  const ResearchHistory& history = session.History;
  if (StripHasRoom(session.Room) || history.Known().Contains(advance)) return false;
  if (history.StepCount() >= kStepLimit) return false;
  AdvanceIndex next = 0;
  return HistoryPeekRedo(history, next) && next != advance;
}

}  // namespace

ChoiceOutcome Choose(Session& session, AdvanceIndex advance) {
  if (FullStripRefuses(session, advance)) return ChoiceOutcome::StripFull;
  AdvanceIndex next = 0;
  const bool redoesNext = HistoryPeekRedo(session.History, next) && next == advance;
  bool isNew = false;
  if (!HistoryChoose(session.History, advance, isNew)) return ChoiceOutcome::AtLimit;
  if (!isNew) return ChoiceOutcome::Known;
  // Any other advance replaced the redo stack.
  if (!redoesNext) session.StrandedSteps = 0;
  SessionChange change;
  if (RedoOne(session, change) && session.StrandedSteps > 0) --session.StrandedSteps;
  Commit(session, change);
  return ChoiceOutcome::Recorded;
}

SessionChange Undo(Session& session, int steps) {
  SessionChange change;
  // Steps beyond the recorded ones are not there to take back.
  for (int i = 0; i < steps; ++i) {
    // A step taken back lies above the stranded ones: they are no longer next.
    if (UndoOne(session, change)) session.StrandedSteps = 0;
  }
  Commit(session, change);
  return change;
}

SessionChange Redo(Session& session) {
  SessionChange change;
  if (RedoOne(session, change) && session.StrandedSteps > 0) --session.StrandedSteps;
  Commit(session, change);
  return change;
}

SessionChange SwitchMode(Session& session) {
  SessionChange change;
  // The advances taken back here go on the redo stack above those that were
  // there already, so those stay redoable below the re-recorded ones.
  int taken = 0;
  while (UndoOne(session, change)) ++taken;
  session.BriefMode = !session.BriefMode;
  const int wanted = taken + session.StrandedSteps;
  int redone = 0;
  while (redone < wanted && RedoOne(session, change)) ++redone;
  session.StrandedSteps = wanted - redone;
  Commit(session, change);
  return change;
}

bool FreeAdvancesCanChange(const Session& session) {
  const ResearchHistory& history = session.History;
  return history.StepCount() + history.FreeAdvanceCount() == 1;
}

SessionChange ChangeFreeAdvances(Session& session, int delta) {
  int count = session.History.FreeAdvanceCount();
  const int wanted = count + delta;
  if (wanted >= 0 && wanted <= kMaxFreeAdvances) count = wanted;
  // Also when the count stayed: the reset forgets the redo stack either way.
  SetFreeAdvances(session.History, count);
  session.StrandedSteps = 0;
  SessionChange change;
  change.FreeAdvancesReset = true;
  Commit(session, change);
  return change;
}

void ShowStepAgain(Session& session) { Commit(session, SessionChange{}); }

std::optional<Notice> SetGoal(Session& session, const std::vector<AdvanceIndex>& targets,
                              const std::vector<ThingIndex>& things) {
  return SetGoal(session.Goal, session.Rules, session.Save, targets, things);
}

const GoalView& CurrentGoalView(Session& session) {
  return session.GoalMemo.ViewFor(session.Rules, session.History, session.Goal.Targets,
                                  session.Goal.Things);
}

bool TakeGoalProof(Session& session) { return session.GoalMemo.TakeProof(); }

bool GoalProving(const Session& session) { return session.GoalMemo.Proving(); }

bool ReplaySavedSteps(Session& session) {
  SessionChange change;
  // The steps the player had taken back stay to be redone.
  const auto left = static_cast<std::size_t>(session.Save.TakenBack);
  session.Save.TakenBack = 0;
  while (session.History.Redo().Size > left && RedoOne(session, change)) {
  }
  if (session.Screen != nullptr) session.Screen->ShowChange(change);
  return session.History.Redo().Size <= left;
}

}  // namespace bw
