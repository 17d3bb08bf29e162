#include "app/run_step.h"

#include <string>

#include "app/save_file_hooks.h"
#include "base/fatal_error.h"
#include "research/candidates.h"
#include "terminal/cell.h"
#include "textui/key_names.h"
#include "textui/message_box.h"
#include "widgets/abbreviation_prompt.h"
#include "widgets/limit_messages.h"
#include "widgets/pick_grid.h"
#include "widgets/step_strip.h"

namespace bw {

namespace {

// The state of one step's key loop.
struct StepState {
  Program& Prog;
  PickGrid Grid;
  ActionCode Result = ActionRedo;
  bool Running = true;
};

void EndStep(StepState& step, ActionCode code) {
  DonePick(step.Prog.Display, step.Grid);
  step.Result = code;
  step.Running = false;
}

// On a full strip a new advance cannot be recorded, yet choosing one other
// than the next to redo would empty the redo stack: the steps waiting there
// (a saved history longer than the strip, the rest of a mode switch) would be
// lost for a step that is never taken. Such a choice is refused before the
// history changes, with the message the redo would give. The step limit, when
// reached, answers first.
bool FullStripRefuses(const Program& program, AdvanceIndex advance) {
  const ResearchHistory& history = program.History;
  if (StripHasRoom(program.Strip) || history.Known.Contains(advance)) return false;
  if (history.StepCount >= kStepLimit) return false;
  AdvanceIndex next = 0;
  return HistoryPeekRedo(history, next) && next != advance;
}

// Enter or a typed abbreviation. A new advance ends the step for the main
// loop to commit; a known one (the repeatable advance included) does nothing.
void ChooseAdvance(StepState& step, AdvanceIndex advance) {
  Program& program = step.Prog;
  if (FullStripRefuses(program, advance)) {
    ShowMessage(program.Display, kStripFullMessage, "", kAttrAlert);
    return;
  }
  bool isNew = false;
  if (!HistoryChoose(program.History, advance, isNew)) {
    ShowLimitMessage(program.Display, program.Help, program.UndoRepeat);
    EndStep(step, ActionUndo);
  } else if (isNew) {
    EndStep(step, ActionRedo);
  }
}

// "+" and "-" work only while no advance is recorded.
void ChangeFreeAdvancesOrRefuse(StepState& step, ActionCode code) {
  const ResearchHistory& history = step.Prog.History;
  if (history.StepCount + history.FreeAdvanceCount == 1) {
    EndStep(step, code);
  } else {
    ShowMessage(step.Prog.Display, kFreeRefusedFirst, kFreeRefusedSecond, kAttrAlert);
  }
}

void Dispatch(StepState& step, const std::string& name) {
  Program& program = step.Prog;
  Screen& screen = program.Display;
  if (name == "LEFT") {
    MovePickLeft(screen, step.Grid);
  } else if (name == "RIGHT") {
    MovePickRight(screen, step.Grid);
  } else if (name == "DN") {
    MovePickDown(screen, step.Grid);
  } else if (name == "UP") {
    MovePickUp(screen, step.Grid);
  } else if (name == "ENTER") {
    // With nothing offered and nothing preselected there is nothing to choose.
    if (PickHasSelection(step.Grid)) ChooseAdvance(step, PickSelection(step.Grid));
  } else if (IsLetterKey(name)) {
    AdvanceIndex advance = 0;
    if (PromptAbbreviation(screen, program.Rules, name, advance)) ChooseAdvance(step, advance);
  } else if (name == "CTRL-LEFT" || name == "BS") {
    EndStep(step, ActionUndo);
  } else if (name == "CTRL-RIGHT") {
    EndStep(step, ActionRedo);
  } else if (name == "+") {
    ChangeFreeAdvancesOrRefuse(step, ActionMoreFree);
  } else if (name == "-") {
    ChangeFreeAdvancesOrRefuse(step, ActionFewerFree);
  } else if (name == "F1") {
    ShowHelpPage(screen, program.Help, 1);
    ShowHelpPage(screen, program.Help, 2);
  } else if (name == "F5") {
    EndStep(step, ActionSwitchMode);
  } else if (name == "F10") {
    if (AskYesNo(screen, kExitQuestion, kAttrAlert)) EndStep(step, ActionExit);
  }
  // Every other name does nothing.
}

}  // namespace

ActionCode RunStep(Program& program) {
  ResearchHistory& history = program.History;
  AdvanceIndex preselected = program.Rules.NoIndex;
  HistoryPeekRedo(history, preselected);
  AdvanceSet offered;
  AdvanceSet researchable;
  ComputeCandidates(program.Rules, history, offered, researchable);
  ShowDiscovered(program.Display, program.Discovered, program.Rules, history.Known);
  StepState step{program, PickGrid{}};
  if (!InitPick(program.Display, step.Grid, program.Strip, program.Rules, program.BriefMode,
                program.CellWidth, offered, researchable, history.StepCount, preselected)) {
    FatalError("Internal error (InitPick)");
  }
  // The step is on the screen; now the history it shows goes to disk.
  SaveAfterChange(program);
  while (step.Running) {
    std::string name = ReadKeyName(program.Display);
    // The full name stays up until the next key, which is then handled as
    // usual; a second space bar only closes the window. An empty grid has no
    // name to show.
    if (name == " " && PickHasSelection(step.Grid)) {
      ShowPickName(program.Display, step.Grid);
      name = ReadKeyName(program.Display);
      HidePickName(program.Display, step.Grid);
    }
    Dispatch(step, name);
  }
  return step.Result;
}

}  // namespace bw
