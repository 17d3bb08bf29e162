#pragma once
// One research session: the game's rules, the player's history, the strip's
// room, the mode, the goal and the save file, with the operations a player
// has. Every operation that ends a step tells the screen (when there is one)
// what changed, lets it present the new step, and then saves: a step is on
// disk once it has been seen. The command-line modes use a session with no
// screen.
#include <optional>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "game/research_history.h"
#include "game/strip_room.h"
#include "planner/goal_view.h"
#include "session/goal_state.h"
#include "session/notice.h"
#include "session/save_file_state.h"

namespace bw {

// A block that left the strip (a step taken back) or joined it (a step
// recorded), with what the screen needs to draw it.
struct StripEvent {
  bool Added = false;
  bool BriefMode = true;  // the mode the block is drawn in
  int Start = 1;          // the strip column the block begins at
  int Width = 0;
  // For an added block: its step label, the advance recorded in it and the
  // candidates of that step.
  int Number = 0;
  AdvanceIndex Chosen = 0;
  AdvanceSet Offered;
  AdvanceSet Researchable;
};

// What one operation changed, in order.
struct SessionChange {
  std::vector<StripEvent> Strip;
  bool FreeAdvancesReset = false;  // the history was reset to a new free-advance count
  // The block of a step to be redone that found no room in the strip: the
  // step stays on the redo stack ("Lack of memory").
  std::optional<StripEvent> Unfitted;
};

// What the session tells the screen.
class SessionScreen {
public:
  virtual ~SessionScreen() = default;
  // The strip and row 1 follow the change (a full strip is said here).
  virtual void ShowChange(const SessionChange& change) = 0;
  // The step the history stands at, presented before it is saved.
  virtual void PresentStep() = 0;
  // The save after a change failed (said once until a save works again).
  virtual void SaveFailed(const SaveProblem& problem) = 0;
};

struct Session {
  Catalogue Rules;
  ResearchHistory History;  // its free-advance count is the session's
  StripRoom Room;
  bool BriefMode = true;  // brief: the offered advances; full: every researchable one
  // Steps a mode switch took back and could not redo for lack of room: they
  // lie on top of the redo stack until a redo, an undo or a new choice.
  int StrandedSteps = 0;
  GoalState Goal;
  GoalViewMemo GoalMemo;
  SaveFileState Save;
  SessionScreen* Screen = nullptr;  // none for the command-line modes
};

enum class ChoiceOutcome {
  Known,      // a known advance: nothing recorded, the step goes on
  Recorded,   // recorded as a new step (or left to redo when the strip is full)
  StripFull,  // refused before the history changed: the strip has no room
  AtLimit,    // the step limit is reached: nothing recorded
};

// The player chose `advance` at the current step.
ChoiceOutcome Choose(Session& session, AdvanceIndex advance);
// Takes back up to `steps` steps.
SessionChange Undo(Session& session, int steps);
// Redoes the next step taken back, if any.
SessionChange Redo(Session& session);
// Rebuilds every block in the other mode: the steps are taken back and
// redone as far as they fit; those that do not stay stranded on the redo
// stack and are redone, as far as they then fit, at the next switch.
SessionChange SwitchMode(Session& session);
// True while no advance is recorded: only then may the free advances change.
bool FreeAdvancesCanChange(const Session& session);
// One free advance more or fewer (within 0..120); the redo stack is forgotten.
SessionChange ChangeFreeAdvances(Session& session, int delta);
// The step is shown again with nothing changed (saved if it still needs it).
void ShowStepAgain(Session& session);

// Sets the goal; what the player must be told about its file is given back.
std::optional<Notice> SetGoal(Session& session, const std::vector<AdvanceIndex>& targets,
                              const std::vector<ThingIndex>& things = {});
// The goal's view for the history and goal as they are now.
const GoalView& CurrentGoalView(Session& session);
// Takes the answer of the goal's background proof into the view if a new one
// arrived (the proof's wake-up says one may have): true when the view changed.
bool TakeGoalProof(Session& session);
// The goal's view is being proven further: it changes when the proof ends.
bool GoalProving(const Session& session);

// Redoes every step on the redo stack as far as the strip has room, as a
// saved history is replayed at start, but for the steps the note beside the
// save file says were taken back: they stay to be redone. False when the
// strip filled first.
bool ReplaySavedSteps(Session& session);

}  // namespace bw
