#include "app/step_screen.h"

#include "base/fatal_error.h"
#include "terminal/cell.h"
#include "textui/message_box.h"
#include "widgets/goal_line.h"
#include "widgets/limit_messages.h"

namespace bw {
namespace {

// Every block, the current step's and the recorded ones, is built here.
void DrawStepBlock(Program& program, PickGrid& grid, const PickGridOptions& options) {
  if (!InitPick(program.Display, grid, program.Strip, program.Game.Rules(), options)) {
    FatalError("Internal error (InitPick)");
  }
}

PickGridOptions BlockOptions(const StripEvent& block) {
  return {.BriefMode = block.BriefMode,
          .Offered = block.Offered,
          .Researchable = block.Researchable,
          .Number = block.Number,
          .Selected = block.Chosen,
          .Start = block.Start,
          .Layout = block.Layout};
}

// A recorded step's block, drawn and copied into the strip.
void StoreBlock(Program& program, const StripEvent& block) {
  PickGrid grid;
  DrawStepBlock(program, grid, BlockOptions(block));
  if (!StoreStripBlock(program.Display, program.Strip, block.Start, block.Width)) {
    FatalError("Internal error (StoreStripBlock)");
  }
  DonePick(program.Display, grid);
}

// A step that found no room: its block is shown under the message, then
// taken away again.
void ShowUnfitted(Program& program, const StripEvent& block) {
  PickGrid grid;
  DrawStepBlock(program, grid, BlockOptions(block));
  ShowStripFull(program);
  DonePick(program.Display, grid);
}

// Row 1: the free-advance status and, right of it, the goal and the steps
// left; without a goal, the row as the status line alone draws it.
void DrawGoalStatus(Program& program, const GoalView& view) {
  const std::string status = FreeAdvancesStatusLine(program.Game.History().FreeAdvanceCount());
  DrawGoalRow(program.Display, program.Game.Rules(), view,
              {.Row = kFreeAdvancesRow, .StatusColumn = kFreeAdvancesColumn, .Status = status});
}

}  // namespace

void CloseStep(Program& program, StepView& step) {
  EndLookBack(program.Display, step.LookBack);
  DonePick(program.Display, step.Grid);
}

void ShowGoal(Program& program, StepView& step) {
  const GoalView& view = program.Game.CurrentGoalView();
  DrawGoalStatus(program, view);
  if (!program.Game.GoalTargets().empty() || step.Grid.ShowsMarks)
    MarkPickCells(program.Display, step.Grid, view.Marked, view.BestFound);
  step.GoalShown = program.Game.GoalVersion();
}

bool ShowChangedGoal(Program& program, StepView& step) {
  if (step.GoalShown == program.Game.GoalVersion()) return false;
  if (CurrentWindow(program.Display) != &step.Grid.BlockWindow || step.LookBack.Active) {
    return false;
  }
  ShowGoal(program, step);
  return true;
}

void ShowStripFull(Program& program) {
  ShowMessage(program.Display, kStripFullMessage, program.Game.BriefMode() ? "" : kStripFullBriefHint,
              kAttrAlert);
}

void DrawFreeAdvancesStatus(Program& program) {
  WriteOnScreen(program.Display, FreeAdvancesStatusLine(program.Game.History().FreeAdvanceCount()),
                kFreeAdvancesRow, kFreeAdvancesColumn, kAttrLabel);
}

void StepScreen::ShowChange(const SessionChange& change) {
  CloseStep(Prog, Step);
  for (const StripEvent& block : change.Strip) {
    if (block.Added) {
      StoreBlock(Prog, block);
    } else {
      DropStripBlock(Prog.Display, Prog.Strip, block.Start, block.Width);
      NoteStepTakenBack(Prog.Help);
    }
  }
  if (change.FreeAdvancesReset) DrawFreeAdvancesStatus(Prog);
  if (change.Unfitted) ShowUnfitted(Prog, *change.Unfitted);
}

void StepScreen::PresentStep() {
  const Session& game = Prog.Game;
  const StepBlockView block = game.CurrentBlock();
  // Looking back ended with the last step (CloseStep).
  Step.LookBack.First = 1;
  Step.Offered = block.Offered;
  ShowDiscovered(Prog.Display, Prog.Discovered, game.Rules(), game.History().Known());
  DrawStepBlock(Prog, Step.Grid,
                {.BriefMode = block.BriefMode,
                 .Offered = block.Offered,
                 .Researchable = block.Researchable,
                 .Number = block.Number,
                 .Selected = block.Preselected,
                 .Start = block.Start,
                 .Layout = block.Layout});
  MarkPickCurrent(Prog.Display, Step.Grid);
  Step.LookBack.LiveWidth = PickBlockWidth(Step.Grid);
  ShowGoal(Prog, Step);
  // The player sees the step before the disk is touched.
  PresentScreen(Prog.Display);
}

void EndStep(StepScreen& screen, const SessionChange& change) {
  screen.ShowChange(change);
  // The player sees the step before the disk is touched.
  screen.PresentStep();
  Program& program = screen.Prog;
  const SaveReport report = program.Game.SaveChanges();
  for (const BoxLines& lines : SaveReportLines(program.Game, report, program.Said)) {
    ShowMessage(program.Display, lines.First, lines.Second, kAttrAlert);
  }
}

}  // namespace bw
