#pragma once
// The research screen: the strip, row 1 and the current step's block follow
// every change of the session, and the step is presented before the session
// saves it.
#include <string_view>

#include "app/program.h"
#include "widgets/pick_grid.h"

namespace bw {

inline constexpr int kFreeAdvancesRow = 1;
inline constexpr int kFreeAdvancesColumn = 25;

// A block the strip has no room for; in full mode a second line says where
// there is room.
inline constexpr std::string_view kStripFullMessage = "Lack of memory";
inline constexpr std::string_view kStripFullBriefHint = "F5: brief mode needs less room";

// The current step on the screen: its block with the cursor, and looking
// back over the older blocks.
struct StepView {
  PickGrid Grid;
  StripLookBack LookBack;
  AdvanceSet Offered;
  int GoalShown = -1;  // the version of the goal's view that row 1 and the marks show
};

class StepScreen {
public:
  explicit StepScreen(Program& program) : Prog(program) {}
  // The strip and row 1 follow the change (a full strip is said here).
  void ShowChange(const SessionChange& change);
  // The step the history stands at, presented.
  void PresentStep();

  Program& Prog;
  StepView Step;
};

// The end of every operation that ends a step: the change and the new step
// shown and presented, then the session saves; what the saves call for is
// told.
void EndStep(StepScreen& screen, const SessionChange& change);

// Takes the current step's block (and looking back) off the screen.
void CloseStep(Program& program, StepView& step);
// The goal on row 1 and its marks in the step's block, for the history and
// the goal as they are now.
void ShowGoal(Program& program, StepView& step);
// Row 1 and the marks follow a goal view that changed since they were drawn
// (a background proof's answer, taken on the terminal's wake-up), unless a
// window covers the step's block or the player looks back: a later call
// then shows it.
// True when it drew them.
bool ShowChangedGoal(Program& program, StepView& step);
// The "Lack of memory" box, with the hint in full mode.
void ShowStripFull(Program& program);
// The free-advance status line on row 1.
void DrawFreeAdvancesStatus(Program& program);

}  // namespace bw
