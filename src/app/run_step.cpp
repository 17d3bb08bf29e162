#include "app/run_step.h"

#include <optional>
#include <string>

#include "app/goal_hooks.h"
#include "app/save_file_hooks.h"
#include "app/start_up.h"
#include "base/fatal_error.h"
#include "game/candidates.h"
#include "planner/plan_report.h"
#include "terminal/cell.h"
#include "textui/key_names.h"
#include "textui/message_box.h"
#include "widgets/abbreviation_prompt.h"
#include "widgets/goal_editor.h"
#include "widgets/limit_messages.h"
#include "widgets/name_line.h"
#include "widgets/pick_grid.h"
#include "widgets/plan_window.h"
#include "widgets/step_strip.h"

namespace bw {

namespace {

// The state of one step's key loop.
struct StepState {
  Program& Prog;
  PickGrid Grid;
  StripLookBack LookBack;
  AdvanceSet Offered;
  ActionCode Result = ActionRedo;
  bool Running = true;
};

// The goal on row 1 and its marks in the step's block, for the history and
// the goal as they are now.
void ShowGoal(StepState& step) {
  Program& program = step.Prog;
  const GoalView& view = CurrentGoalView(program);
  DrawGoalStatus(program, view);
  if (!program.Goal.Targets.empty() || step.Grid.ShowsMarks)
    MarkPickCells(program.Display, step.Grid, view.Marked, view.BestFound);
}

void EndStep(StepState& step, ActionCode code) {
  EndLookBack(step.Prog.Display, step.LookBack);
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
    ShowStripFull(program);
    return;
  }
  AdvanceIndex next = 0;
  const bool redoesNext = HistoryPeekRedo(program.History, next) && next == advance;
  bool isNew = false;
  if (!HistoryChoose(program.History, advance, isNew)) {
    ShowLimitMessage(program.Display, program.Help, program.UndoRepeat);
    EndStep(step, ActionUndo);
  } else if (isNew) {
    // Any other advance replaced the redo stack.
    if (!redoesNext) program.StrandedSteps = 0;
    EndStep(step, ActionRedo);
  }
}

// "+" and "-" work only while no advance is recorded. They forget the steps
// waiting on the redo stack, so with any there the player is asked first.
void ChangeFreeAdvancesOrRefuse(StepState& step, ActionCode code) {
  const ResearchHistory& history = step.Prog.History;
  if (history.StepCount + history.FreeAdvanceCount != 1) {
    ShowMessage(step.Prog.Display, kFreeRefusedFirst, kFreeRefusedSecond, kAttrAlert);
    return;
  }
  const std::size_t waiting = history.Redo.Size;
  if (waiting > 0 && !AskYesNo(step.Prog.Display, DiscardQuestion(waiting), kAttrAlert)) return;
  EndStep(step, code);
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
  if (PromptAbbreviation(step.Prog.Display, step.Prog.Rules, step.Prog.History.Known, name,
                         advance))
    ChooseAdvance(step, advance);
}

// A click on a cell the cursor can reach moves it there; a click on the
// cursor's own cell chooses it as Enter does. Clicks elsewhere do nothing.
void Click(StepState& step, std::string_view) {
  Screen& screen = step.Prog.Display;
  const std::optional<PickTarget> target =
      PickCellAt(step.Grid, screen.LastMouseRow, screen.LastMouseColumn);
  if (!target) return;
  if (PickCursorAt(step.Grid, *target)) {
    ChoosePicked(step, {});
  } else {
    MovePickTo(screen, step.Grid, *target);
  }
}

void LookBack(StepState& step, LookBackMove move) {
  MoveLookBack(step.Prog.Display, step.Prog.Strip, step.LookBack, move);
}
void PageBack(StepState& step, std::string_view) { LookBack(step, LookBackMove::PageBack); }
void PageForward(StepState& step, std::string_view) { LookBack(step, LookBackMove::PageForward); }
void Oldest(StepState& step, std::string_view) { LookBack(step, LookBackMove::Oldest); }
void Newest(StepState& step, std::string_view) { LookBack(step, LookBackMove::Newest); }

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
  ShowPlanWindow(program.Display, GoalReport(program.Rules, CurrentGoalView(program)));
}

void SwitchMode(StepState& step, std::string_view) { EndStep(step, ActionSwitchMode); }

void AskExit(StepState& step, std::string_view) {
  const std::string_view warning = step.Prog.Save.HasSaveFile ? "" : kNoSaveFileLine;
  if (AskYesNo(step.Prog.Display, kExitQuestion, warning, kAttrAlert)) EndStep(step, ActionExit);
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
    {"LEFT", PickLeft},        {"RIGHT", PickRight},
    {"DN", PickDown},          {"UP", PickUp},
    {"ENTER", ChoosePicked},   {kAnyLetter, ChooseTyped},
    {"CTRL-LEFT", Undo},       {"BS", Undo},
    {"CTRL-RIGHT", Redo},      {"+", MoreFree},
    {"-", FewerFree},          {"F1", Help},
    {"F2", EditTheGoal},       {"F3", ShowThePlan},
    {"F5", SwitchMode},        {"F10", AskExit},
    {"CTRL-C", AskExit},       {"CTRL-Q", AskExit},
    {"CLICK", Click},          {"PGUP", PageBack},
    {"PGDN", PageForward},     {"HOME", Oldest},
    {"END", Newest},           {"WHEEL-UP", PageBack},
    {"WHEEL-DN", PageForward},
};

// The keys that move the view while looking back; any other ends it.
bool MovesLookBack(std::string_view name) {
  return name == "PGUP" || name == "PGDN" || name == "HOME" || name == "END" ||
         name == "WHEEL-UP" || name == "WHEEL-DN";
}

constexpr std::string_view kLookBackNote = "Looking back; any other key returns";

// The rule's name line: the advance under the cursor while the step's own
// block is in view, a note while looking back.
void ShowStepNameLine(StepState& step) {
  Program& program = step.Prog;
  std::string text;
  if (step.LookBack.Active) {
    text = kLookBackNote;
  } else if (PickHasSelection(step.Grid)) {
    text = NameLineText(program.Rules, PickSelection(step.Grid));
  }
  ShowNameLine(program.Display, kRuleRow, text);
}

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

std::string DiscardQuestion(std::size_t steps) {
  if (steps == 1) return "Discard the step taken back?  Y/N";
  return "Discard the " + std::to_string(steps) + " steps taken back?  Y/N";
}

void ShowStripFull(Program& program) {
  ShowMessage(program.Display, kStripFullMessage, program.BriefMode ? "" : kStripFullBriefHint,
              kAttrAlert);
}

ActionCode RunStep(Program& program) {
  ResearchHistory& history = program.History;
  AdvanceIndex preselected = program.Rules.NoIndex;
  HistoryPeekRedo(history, preselected);
  StepState step{program, PickGrid{}, StripLookBack{}, AdvanceSet{}};
  AdvanceSet researchable;
  ComputeCandidates(program.Rules, history, step.Offered, researchable);
  ShowDiscovered(program.Display, program.Discovered, program.Rules, history.Known);
  if (!InitPick(program.Display, step.Grid, program.Strip, program.Rules, program.BriefMode,
                program.CellWidth, step.Offered, researchable, history.StepCount, preselected)) {
    FatalError("Internal error (InitPick)");
  }
  MarkPickCurrent(program.Display, step.Grid);
  step.LookBack.LiveWidth = PickBlockWidth(step.Grid);
  ShowGoal(step);
  // The step is on the screen; now the history it shows goes to disk.
  SaveAfterChange(program);
  while (step.Running) {
    ShowStepNameLine(step);
    std::string name = ReadKeyName(program.Display);
    // Looking back ends at the first key that does not move the view; the key
    // is then handled as usual, but a click, aimed at the old blocks, only
    // brings the step back.
    if (step.LookBack.Active && !MovesLookBack(name)) {
      EndLookBack(program.Display, step.LookBack);
      if (name == "CLICK") continue;
    }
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
