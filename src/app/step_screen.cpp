#include "app/step_screen.h"

#include "app/start_up.h"
#include "base/fatal_error.h"
#include "terminal/cell.h"
#include "text/name_fit.h"
#include "textui/message_box.h"
#include "widgets/goal_line.h"
#include "widgets/limit_messages.h"
#include "widgets/name_line.h"

namespace bw {
namespace {

constexpr std::string_view kLookBackNote = "Looking back; any other key returns";

PickGridOptions BlockOptions(const StripEvent& block) {
  return {.BriefMode = block.BriefMode,
          .Offered = block.Offered,
          .Researchable = block.Researchable,
          .Number = block.Number,
          .Selected = block.Chosen,
          .Start = block.Start,
          .Layout = block.Layout};
}

// Every block is drawn by InitPick.
void DrawBlock(Program& program, PickGrid& grid, const PickGridOptions& options) {
  if (!InitPick(program.Display, grid, program.Strip, program.Game.Rules(), options)) {
    FatalError("Internal error (InitPick)");
  }
}

// A recorded step's block, drawn and copied into the strip.
void StoreBlock(Program& program, const StripEvent& block) {
  PickGrid grid;
  DrawBlock(program, grid, BlockOptions(block));
  if (!StoreStripBlock(program.Display, program.Strip, block.Start, block.Width)) {
    FatalError("Internal error (StoreStripBlock)");
  }
  DonePick(program.Display, grid);
}

// A step that found no room: its block shows under the message until a key
// closes both.
class UnfittedBlock : public MessageBox {
public:
  UnfittedBlock(Program& program, const StripEvent& block)
      : MessageBox(kStripFullMessage, program.Game.BriefMode() ? "" : kStripFullBriefHint,
                   kAttrAlert),
        Prog(program),
        Options(BlockOptions(block)) {}
  void Draw(Screen& screen) override {
    DrawBlock(Prog, Grid, Options);
    MessageBox::Draw(screen);
  }
  void OnClose(EventLoop& loop, Reply how) override {
    DonePick(Prog.Display, Grid);
    MessageBox::OnClose(loop, how);
  }

private:
  Program& Prog;
  PickGridOptions Options;
  PickGrid Grid;
};

// Row 1: the free-advance status and, right of it, the goal and the steps
// left; without a goal, the row as the status line alone draws it.
void DrawGoalStatus(Program& program, const GoalView& view) {
  const std::string status = FreeAdvancesStatusLine(program.Game.History().FreeAdvanceCount());
  DrawGoalRow(program.Display, program.Game.Rules(), view,
              {.Row = kFreeAdvancesRow, .StatusColumn = kFreeAdvancesColumn, .Status = status},
              program.Game.GoalProving());
}

// The rule's name line: the advance under the cursor while the step's own
// block is in view, a note while looking back.
std::string NameLineOf(Program& program, const StepView& step) {
  if (step.LookBack.Active) return std::string(kLookBackNote);
  if (!PickHasSelection(step.Grid)) return {};
  // The goal's cost comes from the view the marks were drawn from: no
  // search of its own.
  Session& game = program.Game;
  const AdvanceIndex advance = PickSelection(step.Grid);
  const std::string cost = GoalCostText(game.CurrentGoalView(),
                                        step.Offered.Without(game.History().Known()), advance);
  return NameLineText(game.Rules(), advance, cost, ChoicesLeftText(game.History().StepCount()));
}

// The current step's block in its colours, with the goal's marks.
void DrawCurrentBlock(Program& program, StepView& step, const GoalView& view) {
  Screen& screen = program.Display;
  if (!DrawPick(screen, step.Grid, program.Strip)) FatalError("Internal error (InitPick)");
  MarkPickCurrent(screen, step.Grid);
  if (!program.Game.GoalTargets().empty() || step.Grid.Marks.Shown)
    MarkPickCells(screen, step.Grid, view.Marked, view.BestFound);
}

}  // namespace

void ShowStripFull(EventLoop& loop, const Session& game) {
  loop.Open<MessageBox>(kStripFullMessage, game.BriefMode() ? "" : kStripFullBriefHint,
                        kAttrAlert);
}

void DrawFreeAdvancesStatus(Program& program) {
  WriteOnScreen(program.Display, FreeAdvancesStatusLine(program.Game.History().FreeAdvanceCount()),
                kFreeAdvancesRow, kFreeAdvancesColumn, kAttrLabel);
}

void StepScreen::ShowChange(const SessionChange& change) {
  // The old step's block and looking back end with the change.
  EndLookBack(Prog.Display, Step.LookBack);
  DonePick(Prog.Display, Step.Grid);
  Step.NameShown = false;
  for (const StripEvent& block : change.Strip) {
    if (block.Added) {
      StoreBlock(Prog, block);
    } else {
      DropStripBlock(Prog.Display, Prog.Strip, block.Start, block.Width);
      NoteStepTakenBack(Prog.Help);
    }
  }
  if (Step.Phase == StepPhase::Loading) Step.Phase = StepPhase::Replayed;
  if (change.Unfitted) Loop.Open<UnfittedBlock>(Prog, *change.Unfitted);
}

void StepScreen::PresentStep() {
  const Session& game = Prog.Game;
  const StepBlockView block = game.CurrentBlock();
  Step.Phase = StepPhase::Running;
  Step.Closed = false;
  Step.LookBack.First = 1;
  Step.Offered = block.Offered;
  BuildPick(Step.Grid, game.Rules(),
            {.BriefMode = block.BriefMode,
             .Offered = block.Offered,
             .Researchable = block.Researchable,
             .Number = block.Number,
             .Selected = block.Preselected,
             .Start = block.Start,
             .Layout = block.Layout});
  Step.LookBack.LiveWidth = PickBlockWidth(Step.Grid);
  // The player sees the step, whole, before the disk is touched.
  Loop.DrawFrame();
  PresentScreen(Prog.Display);
}

void StepScreen::EndStep(const SessionChange& change) {
  ShowChange(change);
  PresentStep();
  TellSaves(Prog.Game.SaveChanges());
}

void StepScreen::TellSaves(const SaveReport& report) {
  Session& game = Prog.Game;
  for (const BoxLines& lines : SaveReportLines(game, report, Prog.Said)) {
    Loop.Open<MessageBox>(FitNameInLine(lines.First, game.SaveFileName(), kMessageLineWidth),
                          lines.Second, kAttrAlert);
  }
}

void StepScreen::Draw(Screen& screen) {
  DrawBackground(screen);
  if (Step.Phase != StepPhase::Running) {
    DrawFreeAdvancesStatus(Prog);
    if (Step.Phase == StepPhase::Replayed) ShowStrip(screen, Prog.Strip, Prog.Game.Room().NextColumn);
    return;
  }
  const GoalView& view = Prog.Game.CurrentGoalView();
  DrawGoalStatus(Prog, view);
  ShowNameLine(screen, kRuleRow, NameLineOf(Prog, Step));
  InitDiscoveredWindow(screen, Prog.Discovered, Prog.ObtainableCount, kCellWidth);
  ShowDiscovered(screen, Prog.Discovered, Prog.Game.Rules(), Prog.Game.History().Known());
  if (Step.Closed) {
    ShowStrip(screen, Prog.Strip, Step.Grid.Block.Start + PickBlockWidth(Step.Grid));
    return;
  }
  DrawCurrentBlock(Prog, Step, view);
  DrawLookBack(screen, Prog.Strip, Step.LookBack);
  if (Step.NameShown) {
    HidePickName(screen, Step.Grid);  // made again for this frame
    ShowPickName(screen, Step.Grid);
  }
}

}  // namespace bw
