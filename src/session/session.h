#pragma once
// One research session: the game's rules, the player's history, the strip's
// room, the mode, the goal and the save file, with the operations a player
// has. An operation changes the state and says what changed; it never saves
// by itself, so that the screen can show the step first and then call
// SaveChanges: a step is on disk once it has been seen. The command-line
// modes open a session read-only: nothing is created or written.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_reader.h"
#include "game/research_history.h"
#include "game/strip_room.h"
#include "planner/goal_view.h"
#include "session/block_layout.h"
#include "session/goal_state.h"
#include "session/save_file_state.h"
#include "session/session_outcomes.h"
#include "session/taken_back_note.h"

namespace bw {

// A block that left the strip (a step taken back) or joined it (a step
// recorded), with what the screen needs to draw it.
struct StripEvent {
  bool Added = false;
  bool BriefMode = true;  // the mode the block is drawn in
  int Start = 1;          // the strip column the block begins at
  int Width = 0;
  // For an added block: its step label, the advance recorded in it, the
  // candidates of that step and their cells.
  int Number = 0;
  AdvanceIndex Chosen = 0;
  AdvanceSet Offered;
  AdvanceSet Researchable;
  BlockLayout Layout;
};

// What one operation changed, in order.
struct SessionChange {
  std::vector<StripEvent> Strip;
  bool FreeAdvancesReset = false;  // the history was reset to a new free-advance count
  // The block of a step to be redone that found no room in the strip: the
  // step stays on the redo stack ("Lack of memory").
  std::optional<StripEvent> Unfitted;
  int TakenBack = 0;  // steps taken back (their blocks are among Strip)
};

enum class ChoiceOutcome {
  Known,      // a known advance: nothing recorded, the step goes on
  Recorded,   // recorded as a new step (or left to redo when the strip is full)
  StripFull,  // refused before the history changed: the strip has no room
  AtLimit,    // the step limit is reached: nothing recorded (see TakeBackAtLimit)
};

struct ChoiceResult {
  ChoiceOutcome Outcome = ChoiceOutcome::Known;
  SessionChange Change;
};

// The message drawn at the step limit that takes back more than one step
// (its number among the limit messages), and how many.
inline constexpr int kBarbarianMessage = 1;
inline constexpr int kBarbarianStepsTakenBack = 52;

// The steps taken back after limit message `message` (numbered from 1).
int StepsTakenBackAtLimit(int message);

// The current step: the candidates, their cells and the block's width, the
// advance preselected (the next to redo, else the catalogue's NoIndex), and
// where in the strip the block opens.
struct StepBlockView {
  bool BriefMode = true;
  int Number = 0;
  AdvanceSet Offered;
  AdvanceSet Researchable;
  BlockLayout Layout;
  AdvanceIndex Preselected = 0;
  int Start = 1;
};

// A read-write open: the goal to start with instead of the kept one, and the
// budget of the goal's background proof.
struct OpenOptions {
  std::optional<std::string> GoalText;      // --goal
  std::optional<std::int64_t> ProofBudget;  // --budget
};

// What a read-write open has to tell, in the order the screen tells it.
struct StartReport {
  // --goal named no advance: why (nothing else was done).
  std::optional<std::string> GoalRefused;
  std::vector<StartNote> Loaded;  // the save file's, then the goal file's
  SessionChange Replayed;         // the blocks of the steps replayed
  // How the save file can be written and whether it is guarded against a
  // second run, told once the replay is shown.
  std::vector<StartNote> Checks;
};

// A read-only open (the command-line modes): the save file named, if any,
// read and replayed as the screen would start, and the goal kept beside it.
struct ReadOnlyOptions {
  std::filesystem::path Directory;  // relative names are taken from it
  std::optional<std::string> SaveFile;
  bool KeptGoal = false;  // the goal beside the save file taken as the goal
};

struct ReadOnlyReport {
  std::string Error;               // when the open failed: why, in the reading layer's words
  std::optional<int> StoppedAt;    // the step where the strip filled during the replay
  std::optional<StartNote> Goal;   // what the screen would tell of the kept goal
};

class Session {
public:
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // --- Opening. The screen's start: BindSaveFile (before anything is shown),
  // ReadRules, then Open. A read-only start: ReadRules, then OpenReadOnly.

  // Binds the save file to `name` (relative to `directory`), creates it,
  // empty, when nothing of that name exists and takes its lock (see
  // PrepareSaveFile: a failure ends the run).
  void BindSaveFile(const std::string& name, const std::filesystem::path& directory);
  // Reads the catalogue and its index groups; false with the message.
  bool ReadRules(const std::filesystem::path& file, std::string& error,
                 RulesEncoding encoding = RulesEncoding::Guess);
  // Plays by `rules` (their index groups built).
  void UseRules(const Catalogue& rules);
  // Loads the save file, takes the goal (--goal, else the kept one), replays
  // the saved steps and checks how the save file can be written.
  StartReport Open(const OpenOptions& options);
  // False with report.Error when the save file cannot be read.
  bool OpenReadOnly(const ReadOnlyOptions& options, ReadOnlyReport& report);
  // After a start that failed: the save file the start made, empty, removed
  // again (RemoveUnusedSaveFile).
  void RemoveUnusedSaveFile();
  // Gives the save file's lock back at the end of the run.
  void Close();

  // --- The state.
  const Catalogue& Rules() const { return RulesRead; }
  const ResearchHistory& History() const { return Steps; }
  const StripRoom& Room() const { return StripSpace; }
  bool BriefMode() const { return Brief; }
  // Steps a mode switch took back and could not redo for lack of room: they
  // lie on top of the redo stack until a redo, an undo or a new choice.
  int StrandedSteps() const { return Stranded; }
  const std::vector<AdvanceIndex>& GoalTargets() const { return Goal.Targets; }
  // The wonders, buildings and units the goal was asked for by.
  const std::vector<ThingIndex>& GoalThings() const { return Goal.Things; }
  const AdvanceSet& GoalAvoided() const { return Goal.Avoided; }
  // What the goal editor starts with (GoalTextToEdit).
  std::string GoalTextToEdit() const;
  bool HasSaveFile() const { return Save.HasSaveFile; }
  const std::string& SaveFileName() const { return Save.Name; }
  const std::string& GoalFileName() const { return Goal.FileName; }
  // True while no advance is recorded: only then may the free advances change.
  bool FreeAdvancesCanChange() const;
  // The current step's block, laid out.
  StepBlockView CurrentBlock() const;

  // --- The operations. None saves: SaveChanges follows once the step is shown.

  // The player chose `advance` at the current step.
  ChoiceResult Choose(AdvanceIndex advance);
  // After a choice at the step limit and limit message `message`: the steps
  // that message takes back (StepsTakenBackAtLimit).
  SessionChange TakeBackAtLimit(int message);
  // Takes back up to `steps` steps.
  SessionChange Undo(int steps);
  // Redoes the next step taken back, if any.
  SessionChange Redo();
  // Rebuilds every block in the other mode: the steps are taken back and
  // redone as far as they fit; those that do not stay stranded on the redo
  // stack and are redone, as far as they then fit, at the next switch.
  SessionChange SwitchMode();
  // One free advance more or fewer (within 0..120); the redo stack is forgotten.
  SessionChange ChangeFreeAdvances(int delta);
  // Sets the goal (empty: none) and keeps it in the goal file; a file that
  // cannot be written is given back, and the goal holds for the run.
  std::optional<SaveFailure> SetGoal(const std::vector<AdvanceIndex>& targets);
  // The same for a goal as typed (ParseGoal): its names and what it avoids.
  std::optional<SaveFailure> SetTypedGoal(const TargetList& goal);

  // --- Saving.

  // Writes the history if it changed since it was last written, then the
  // note of the steps taken back beside it.
  SaveReport SaveChanges();
  // Writes the history now (the end of the run); a failure gives the exit
  // code in its ErrorNumber.
  std::optional<SaveFailure> SaveNow();

  // --- The goal's view.

  // The goal's view for the history and goal as they are now.
  const GoalView& CurrentGoalView();
  int GoalSearches() const { return GoalMemo.Searches(); }
  // A background proof's answer that has arrived taken into the view; true
  // when the view changed.
  bool TakeProof() { return GoalMemo.TakeProof(); }
  // The goal's view is being proven further: it changes when the proof ends.
  bool GoalProving() const { return GoalMemo.Proving(); }
  // The proof's worker is searching now.
  bool ProofSearching() const { return GoalMemo.ProofSearching(); }
  // Proofs run in the background from now on; `ended` is called on the
  // proof's thread when an answer is ready. Unset: no proof runs.
  void ListenForProofs(std::function<void()> ended) { GoalMemo.ProofEnded = std::move(ended); }
  // Stops a background proof under way.
  void StopProof() { GoalMemo.StopProof(); }

private:
  bool RedoOne(SessionChange& change);
  bool UndoOne(SessionChange& change);
  bool FullStripRefuses(AdvanceIndex advance) const;
  StripEvent BlockFor(AdvanceIndex chosen) const;
  // Redoes the saved steps as far as the strip has room, but for the
  // `takenBack` newest, which the note said were taken back. False when the
  // strip filled first.
  bool ReplaySavedSteps(int takenBack, SessionChange& change);

  Catalogue RulesRead;
  ResearchHistory Steps;  // its free-advance count is the session's
  StripRoom StripSpace;
  bool Brief = true;  // brief: the offered advances; full: every researchable one
  int Stranded = 0;
  GoalState Goal;
  SaveFileState Save;
  TakenBackNote Note;
  // Last: a proof under way is stopped before the state it reads goes.
  GoalViewMemo GoalMemo;
};

}  // namespace bw
