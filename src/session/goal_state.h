#pragma once
// The research goal of a session: set from the command line or read from the
// file beside the save file at start, changed by the player, written back
// when it changes, and its view worked out again only for a new history or
// goal.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "files/file_place.h"
#include "game/research_history.h"
#include "planner/goal_view.h"
#include "planner/planner.h"
#include "session/goal_proof.h"
#include "session/session_outcomes.h"
#include "session/save_file_state.h"

namespace bw {

// The goal of "game.sav" is kept in "game.sav.goal", so the save file keeps
// its format.
inline constexpr std::string_view kGoalFileSuffix = ".goal";

struct GoalState {
  std::vector<AdvanceIndex> Targets;  // empty: no goal
  // The buildings, wonders and units the goal was asked for by (TargetList).
  std::vector<ThingIndex> Things;
  // The advances the plan never chooses, and the things they were named by.
  AdvanceSet Avoided;
  std::vector<ThingIndex> AvoidedThings;
  // --goal: the goal to start with instead of the one in the file.
  std::optional<TargetList> FromCommandLine;
  bool HasFile = false;  // kept in File (a save file that is a file is named)
  FilePlace File;        // beside the save file's name, no link followed
  std::string FileName;  // as shown in messages
  std::string Written;   // what File holds, as far as this run knows
  // The goal file's text when it named nothing at the start: not used, but
  // offered in the editor for correction until a goal is set.
  std::string Unused;
};

// While a proof can follow, the first pass before the frame looks at no
// more states than this: well under 2 ms on the slowest states, so that no
// goal holds a frame up, and enough for every usual state, which it settles
// at once. A budget of states, not of time, gives the same view on every
// machine.
inline constexpr std::int64_t kFramePassNodeBudget = 500;

// The goal's view for the history it was last worked out for, so that a key
// that changes neither the history nor the goal costs no search. While a
// screen listens (ProofEnded set) the first pass is a short one, and a view
// it leaves unproven is proven further in the background; a new history or
// goal withdraws that proof without waiting for it.
class GoalViewMemo {
public:
  // `things` only names the goal in the view (GoalView::Things).
  const GoalView& ViewFor(const Catalogue& rules, const ResearchHistory& history,
                          const std::vector<AdvanceIndex>& targets,
                          const std::vector<ThingIndex>& things = {},
                          const AdvanceSet& avoided = {});
  int Searches() const { return SearchCount; }  // how often the view was worked out
  // Takes the answer of a background proof that has ended into the view;
  // true when the view changed (a new answer arrived).
  bool TakeProof();
  // The view is being proven further: its proof is under way, or has ended
  // and its answer is not taken yet. The screen says "proving".
  bool Proving() const { return Proof.Pending(); }
  // The proof's worker is searching now.
  bool ProofSearching() const { return Proof.Running(); }
  // Withdraws a background proof under way (the run ends, say).
  void StopProof();

  // Called on the proof's thread when a proof's answer is ready: it wakes
  // the screen's key loop, which then takes it. Unset: no proof runs.
  std::function<void()> ProofEnded;
  PlanLimits FirstLimits;  // the search before the frame when no proof can follow
  PlanLimits FrameLimits = FramePassLimits();  // the same while a proof can follow
  PlanLimits ProofLimits = bw::ProofLimits();  // the search in the background

private:
  static PlanLimits FramePassLimits() {
    PlanLimits limits;
    limits.NodeBudget = kFramePassNodeBudget;
    return limits;
  }

  GoalView View;
  bool Valid = false;
  AdvanceSet Known;
  int Step = 0;
  std::vector<AdvanceIndex> Targets;
  AdvanceSet Avoided;
  int SearchCount = 0;
  // Last: its worker ends before the rest goes.
  GoalProof Proof;
};

// The text of --goal, if given, taken for the goal to start with; false with
// the reason when it names no advance.
bool TakeGoalText(GoalState& goal, const Catalogue& rules,
                  const std::optional<std::string>& goalText, std::string& problem);

// After the save file's load: the goal of --goal, kept in the goal file, or
// else the goal read from that file. What the player must be told (a goal
// file that names nothing or cannot be read or written) is given back.
std::optional<StartNote> LoadGoal(GoalState& goal, const Catalogue& rules,
                                  const SaveFileState& save);

// Binds the goal file beside the save file, when that is a file of its own
// (no goal file goes beside a pipe or the null device).
void BindGoalFile(GoalState& goal, const SaveFileState& save);

// The goal kept in the bound file, taken as the goal. No file there (none
// yet, or a save file's name with no room for the suffix) is no goal and
// nothing to tell; a file that cannot be read, that is the save file or its
// backup, or that names nothing, is told and left as it is.
std::optional<StartNote> ReadKeptGoal(GoalState& goal, const Catalogue& rules,
                                      const SaveFileState& save);

// Sets the goal (empty: none) and keeps it in the goal file; a file that
// cannot be written is given back to be told, and the goal holds for the run.
std::optional<SaveFailure> SetGoal(GoalState& goal, const Catalogue& rules,
                                   const SaveFileState& save,
                                   const std::vector<AdvanceIndex>& targets,
                                   const std::vector<ThingIndex>& things = {});
// The same for a goal as it was typed: its names and what it avoids.
std::optional<SaveFailure> SetGoal(GoalState& goal, const Catalogue& rules,
                                   const SaveFileState& save, const TargetList& list);

// The goal in words for the editor and the file, as it was asked for:
// "Mon, Phi, Great Library".
std::string GoalText(const GoalState& goal, const Catalogue& rules);
// What the editor starts with: the goal's text, or while there is none the
// goal file's text that named nothing, to be corrected.
std::string GoalTextToEdit(const GoalState& goal, const Catalogue& rules);

}  // namespace bw
