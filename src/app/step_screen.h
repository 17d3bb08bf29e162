#pragma once
// The research screen: the window at the bottom of the stack. It draws the
// whole step from the session's state (the strip, row 1, the current step's
// block with its marks, the name line, the known advances), takes the
// step's keys (run_step.cpp), and shows the session's changes.
#include <optional>
#include <string_view>

#include "app/program.h"
#include "textui/event_loop.h"
#include "widgets/pick_grid.h"

namespace bw {

inline constexpr int kFreeAdvancesRow = 1;
inline constexpr int kFreeAdvancesColumn = 25;

// A block the strip has no room for; in full mode a second line says where
// there is room.
inline constexpr std::string_view kStripFullMessage = "Lack of memory";
inline constexpr std::string_view kStripFullBriefHint = "F5: brief mode needs less room";

// How far the start has come: the background with row 1's status while the
// save file's notes are told, the strip once its steps are replayed, then
// the step.
enum class StepPhase : std::uint8_t { Loading, Replayed, Running };

// The current step on the screen: its block with the cursor, looking back
// over the older blocks, and the full name of the advance under the cursor.
struct StepView {
  StepPhase Phase = StepPhase::Loading;
  PickGrid Grid;
  // The cell the last key clicked, when it was a click: a click on that
  // cell again records it.
  std::optional<PickTarget> Clicked;
  StripLookBack LookBack;
  AdvanceSet Offered;
  bool NameShown = false;  // the full name over the cursor, until the next key
  bool Closed = false;     // the block taken off: the run is ending
};

class StepScreen : public Handler {
public:
  StepScreen(Program& program, EventLoop& loop) : Prog(program), Loop(loop) {}

  // The session's changes: the strip and row 1 follow the change (a full
  // strip is said here).
  void ShowChange(const SessionChange& change);
  // The step the history stands at, drawn whole and presented.
  void PresentStep();
  // The end of every operation that ends a step: the change shown, the step
  // presented, then the session saves; what the saves call for is told.
  void EndStep(const SessionChange& change);
  // The boxes the saves call for.
  void TellSaves(const SaveReport& report);

  // The window's.
  Reply OnKey(EventLoop& loop, const Key& key) override;  // run_step.cpp
  void Draw(Screen& screen) override;

  Program& Prog;
  EventLoop& Loop;
  StepView Step;
};

// The "Lack of memory" box, with the hint in full mode.
void ShowStripFull(EventLoop& loop, const Session& game);
// The free-advance status line on row 1.
void DrawFreeAdvancesStatus(Program& program);

}  // namespace bw
