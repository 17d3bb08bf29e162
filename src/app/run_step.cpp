#include "app/run_step.h"

#include <string>

#include "app/goal_hooks.h"
#include "app/save_file_hooks.h"
#include "base/fatal_error.h"
#include "research/candidates.h"
#include "research/plan_report.h"
#include "terminal/cell.h"
#include "textui/key_names.h"
#include "textui/message_box.h"
#include "widgets/abbreviation_prompt.h"
#include "widgets/goal_editor.h"
#include "widgets/limit_messages.h"
#include "widgets/pick_grid.h"
#include "widgets/plan_window.h"
#include "widgets/step_strip.h"

namespace bw {

namespace {

// The state of one step's key loop.
struct StepState {
  Program& Prog;
  PickGrid Grid;
  AdvanceSet Offered;
  ActionCode Result = ActionRedo;
  bool Running = true;
};

// The goal on row 1 and its marks in the step's block, for the history and
// the goal as they are now.
void ShowGoal(StepState& step) {
  Program& program = step.Prog;
  const GoalView& view = CurrentGoalView(program, step.Offered);
  DrawGoalStatus(program, view);
  if (!program.Goal.Targets.empty() || step.Grid.ShowsMarks)
    MarkPickCells(program.Display, step.Grid, view.Marked);
}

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

void PickLeft(StepState& step, std::string_view) { MovePickLeft(step.Prog.Display, step.Grid); }
void PickRight(StepState& step, std::string_view) { MovePickRight(step.Prog.Display, step.Grid); }
void PickDown(StepState& step, std::string_view) { MovePickDown(step.Prog.Display, step.Grid); }
void PickUp(StepState& step, std::string_view) { MovePickUp(step.Prog.Display, step.Grid); }

void ChoosePicked(StepState& step, std::string_view) {
  // With nothing offered and nothing preselected there is nothing to choose.
  if (PickHasSelection(step.Grid)) ChooseAdvance(step, PickSelection(step.Grid));
}

void ChooseTyped(StepState& step, std::string_view name) {
  AdvanceIndex advance = 0;
  if (PromptAbbreviation(step.Prog.Display, step.Prog.Rules, name, advance))
    ChooseAdvance(step, advance);
}

void Undo(StepState& step, std::string_view) { EndStep(step, ActionUndo); }
void Redo(StepState& step, std::string_view) { EndStep(step, ActionRedo); }
void MoreFree(StepState& step, std::string_view) {
  ChangeFreeAdvancesOrRefuse(step, ActionMoreFree);
}
void FewerFree(StepState& step, std::string_view) {
  ChangeFreeAdvancesOrRefuse(step, ActionFewerFree);
}

void Help(StepState& step, std::string_view) {
  ShowHelpPage(step.Prog.Display, step.Prog.Help, 1);
  ShowHelpPage(step.Prog.Display, step.Prog.Help, 2);
}

void EditTheGoal(StepState& step, std::string_view) {
  Program& program = step.Prog;
  std::vector<AdvanceIndex> targets;
  if (!EditGoal(program.Display, program.Rules, GoalText(program), targets)) return;
  SetGoal(program, targets);
  ShowGoal(step);
}

void ShowThePlan(StepState& step, std::string_view) {
  Program& program = step.Prog;
  ShowPlanWindow(program.Display,
                 GoalReport(program.Rules, CurrentGoalView(program, step.Offered)));
}

void SwitchMode(StepState& step, std::string_view) { EndStep(step, ActionSwitchMode); }

void AskExit(StepState& step, std::string_view) {
  if (AskYesNo(step.Prog.Display, kExitQuestion, kAttrAlert)) EndStep(step, ActionExit);
}

// A key name and what it does in a step. kAnyLetter stands for every letter
// key (IsLetterKey), which opens the abbreviation prompt with that letter.
struct StepKey {
  std::string_view Name;
  void (*Handle)(StepState& step, std::string_view name);
};

constexpr std::string_view kAnyLetter = "(letter)";

// The first row that matches a key handles it; a key no row matches does
// nothing.
constexpr StepKey kStepKeys[] = {
    {"LEFT", PickLeft},      {"RIGHT", PickRight},      {"DN", PickDown},    {"UP", PickUp},
    {"ENTER", ChoosePicked}, {kAnyLetter, ChooseTyped}, {"CTRL-LEFT", Undo}, {"BS", Undo},
    {"CTRL-RIGHT", Redo},    {"+", MoreFree},           {"-", FewerFree},    {"F1", Help},
    {"F2", EditTheGoal},     {"F3", ShowThePlan},       {"F5", SwitchMode},  {"F10", AskExit},
};

bool Matches(const StepKey& key, std::string_view name) {
  return key.Name == kAnyLetter ? IsLetterKey(name) : key.Name == name;
}

void Dispatch(StepState& step, std::string_view name) {
  for (const StepKey& key : kStepKeys) {
    if (Matches(key, name)) {
      key.Handle(step, name);
      return;
    }
  }
}

}  // namespace

ActionCode RunStep(Program& program) {
  ResearchHistory& history = program.History;
  AdvanceIndex preselected = program.Rules.NoIndex;
  HistoryPeekRedo(history, preselected);
  StepState step{program, PickGrid{}, AdvanceSet{}};
  AdvanceSet researchable;
  ComputeCandidates(program.Rules, history, step.Offered, researchable);
  ShowDiscovered(program.Display, program.Discovered, program.Rules, history.Known);
  if (!InitPick(program.Display, step.Grid, program.Strip, program.Rules, program.BriefMode,
                program.CellWidth, step.Offered, researchable, history.StepCount, preselected)) {
    FatalError("Internal error (InitPick)");
  }
  ShowGoal(step);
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
