#include "app/main_loop.h"

#include "app/goal_hooks.h"
#include "app/run_step.h"
#include "app/save_file_hooks.h"
#include "base/fatal_error.h"
#include "game/candidates.h"
#include "terminal/cell.h"
#include "textui/message_box.h"
#include "widgets/limit_messages.h"
#include "widgets/pick_grid.h"

namespace bw {

namespace {

void UndoRepeatedly(Program& program) {
  // Calls beyond the recorded steps do nothing.
  for (int i = 0; i < program.UndoRepeat; ++i) {
    // A step taken back lies above the stranded ones: they are no longer next.
    if (UndoStep(program)) program.StrandedSteps = 0;
  }
  program.UndoRepeat = 1;
}

// Every block is rebuilt in the other mode. The advances taken back here go
// on the redo stack above those that were there already, so those stay
// redoable below the re-recorded ones. Steps an earlier switch could not redo
// (full mode filled the strip) are redone too as far as they now fit.
void SwitchMode(Program& program) {
  int taken = 0;
  while (UndoStep(program)) ++taken;
  program.BriefMode = !program.BriefMode;
  const int wanted = taken + program.StrandedSteps;
  int redone = 0;
  while (redone < wanted && RedoStep(program)) ++redone;
  program.StrandedSteps = wanted - redone;
}

void ChangeFreeAdvances(Program& program, int delta) {
  const int wanted = program.FreeAdvances + delta;
  if (wanted >= 0 && wanted <= kMaxFreeAdvances) program.FreeAdvances = wanted;
  // Also when the count stayed: the reset forgets the redo stack either way.
  ResetHistory(program, program.FreeAdvances);
  program.StrandedSteps = 0;
}

// F10 answered with Y: the save file is written first. Should that fail, the
// player sees why and goes back to the step to fix the cause, unless a
// second answer quits without saving.
bool QuitAfterSaving(Program& program) {
  SaveProblem problem;
  if (SaveNow(program, problem)) return true;
  // Told now; back in the step the next tries stay quiet.
  program.Save.FailureShown = true;
  ShowMessage(program.Display, problem.Box, kSaveFailedHint, kAttrAlert);
  if (!AskYesNo(program.Display, kQuitUnsavedQuestion, kAttrAlert)) return false;
  program.Save.QuitUnsaved = problem.ErrorNumber;
  program.Save.QuitUnsavedText = problem.Stop;
  return true;
}

}  // namespace

bool UndoStep(Program& program) {
  AdvanceIndex advance = 0;
  if (!HistoryUndo(program.History, advance)) return false;
  DropStripBlock(program.Display, program.Strip);
  NoteStepTakenBack(program.Help);
  return true;
}

bool RedoStep(Program& program) {
  AdvanceIndex advance = 0;
  if (!HistoryPeekRedo(program.History, advance)) return false;
  AdvanceSet offered;
  AdvanceSet researchable;
  // The history is still the one before the advance is recorded, so the block
  // shows the candidates of the step whose number it carries.
  ComputeCandidates(program.Rules, program.History, offered, researchable);
  PickGrid grid;
  if (!InitPick(program.Display, grid, program.Strip, program.Rules, program.BriefMode,
                program.CellWidth, offered, researchable, program.History.StepCount, advance)) {
    FatalError("Internal error (InitPick)");
  }
  bool recorded = false;
  if (StripHasRoom(program.Strip) &&
      StoreStripBlock(program.Display, program.Strip, PickBlockWidth(grid))) {
    recorded = HistoryRedo(program.History);
    // The strip holds one block per recorded step, never more.
    if (!recorded) DropStripBlock(program.Display, program.Strip);
  }
  if (!recorded) ShowStripFull(program);
  DonePick(program.Display, grid);
  return recorded;
}

bool ReplaySavedSteps(Program& program) {
  // A full strip stops it with one message, shown by RedoStep.
  while (RedoStep(program)) {
  }
  return StackEmpty(program.History.Redo);
}

bool CarryOut(Program& program, ActionCode code) {
  switch (code) {
    case ActionUndo:
      UndoRepeatedly(program);
      return true;
    case ActionRedo:
      if (RedoStep(program) && program.StrandedSteps > 0) --program.StrandedSteps;
      return true;
    case ActionMoreFree:
      ChangeFreeAdvances(program, +1);
      return true;
    case ActionFewerFree:
      ChangeFreeAdvances(program, -1);
      return true;
    case ActionSwitchMode:
      SwitchMode(program);
      return true;
    case ActionExit:
      return !QuitAfterSaving(program);
  }
  return true;
}

int RunMainBody(Program& program) {
  InitDiscoveredWindow(program.Display, program.Discovered, program.ObtainableCount,
                       program.CellWidth);
  InitStrip(program.Display, program.Strip);
  program.BriefMode = true;
  LoadSaveFile(program);
  LoadGoal(program);
  ReplaySavedSteps(program);
  CheckSaveFile(program);
  while (CarryOut(program, RunStep(program))) {
  }
  // Quitting unsaved ends as a failed write does, so a script sees it.
  if (const int code = program.Save.QuitUnsaved; code != 0) {
    throw FatalStop{program.Save.QuitUnsavedText, code};
  }
  return 0;
}

}  // namespace bw
