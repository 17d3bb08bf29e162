#include "app/run_step.h"

#include <optional>
#include <string>

#include "app/start_up.h"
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

// The state of the key loop: the program, the step on the screen, and
// whether the player has quit.
struct StepState {
  Program& Prog;
  StepView& View;
  StepScreen& Screen;
  bool Quit = false;
};

// Enter or a typed abbreviation. A new advance is recorded as a step; a known
// one (the repeatable advance) is answered as the prompt answers it.
void ChooseAdvance(StepState& step, AdvanceIndex advance) {
  Program& program = step.Prog;
  const ChoiceResult choice = program.Game.Choose(advance);
  switch (choice.Outcome) {
    case ChoiceOutcome::StripFull:
      ShowStripFull(program);
      return;
    case ChoiceOutcome::AtLimit: {
      const int message = ShowLimitMessage(program.Display, program.Help);
      EndStep(step.Screen, program.Game.TakeBackAtLimit(message));
      return;
    }
    case ChoiceOutcome::Known:
      ShowPromptAnswer(program.Display, program.Game.Rules(), advance, kAlreadyKnown);
      return;
    case ChoiceOutcome::Recorded:
      EndStep(step.Screen, choice.Change);
      return;
  }
}

// "+" and "-" work only while no advance is recorded. They forget the steps
// waiting on the redo stack, so with any there the player is asked first.
void ChangeFreeAdvancesOrRefuse(StepState& step, int delta) {
  Program& program = step.Prog;
  if (!program.Game.FreeAdvancesCanChange()) {
    ShowMessage(program.Display, kFreeRefusedFirst, kFreeRefusedSecond, kAttrAlert);
    return;
  }
  const std::size_t waiting = program.Game.History().Redo().Size;
  if (waiting > 0 && !AskYesNo(program.Display, DiscardQuestion(waiting), kAttrAlert)) return;
  EndStep(step.Screen, program.Game.ChangeFreeAdvances(delta));
}

void PickLeft(StepState& step, std::string_view) {
  MovePickLeft(step.Prog.Display, step.View.Grid);
}
void PickRight(StepState& step, std::string_view) {
  MovePickRight(step.Prog.Display, step.View.Grid);
}
void PickDown(StepState& step, std::string_view) {
  MovePickDown(step.Prog.Display, step.View.Grid);
}
void PickUp(StepState& step, std::string_view) { MovePickUp(step.Prog.Display, step.View.Grid); }

void ChoosePicked(StepState& step, std::string_view) {
  // With nothing offered and nothing preselected there is nothing to choose.
  if (PickHasSelection(step.View.Grid)) ChooseAdvance(step, PickSelection(step.View.Grid));
}

void AskExit(StepState& step, std::string_view);

// A window closed by a key that asks to quit: the question follows, as in
// the step.
void AskExitIfQuit(StepState& step, EditEnd end) {
  if (end == EditEnd::Quit) AskExit(step, {});
}

void ChooseTyped(StepState& step, std::string_view name) {
  AdvanceIndex advance = 0;
  const Session& game = step.Prog.Game;
  const EditEnd end =
      PromptAbbreviation(step.Prog.Display, game.Rules(), game.History().Known(), name, advance);
  if (end == EditEnd::Accepted) ChooseAdvance(step, advance);
  AskExitIfQuit(step, end);
}

// A click on a cell the cursor can reach moves it there; a click on the
// cursor's own cell chooses it as Enter does. Clicks elsewhere do nothing.
void Click(StepState& step, std::string_view) {
  Screen& screen = step.Prog.Display;
  const std::optional<PickTarget> target =
      PickCellAt(step.View.Grid, screen.LastMouseRow, screen.LastMouseColumn);
  if (!target) return;
  if (PickCursorAt(step.View.Grid, *target)) {
    ChoosePicked(step, {});
  } else {
    MovePickTo(screen, step.View.Grid, *target);
  }
}

void LookBack(StepState& step, LookBackMove move) {
  MoveLookBack(step.Prog.Display, step.Prog.Strip, step.Prog.Game.Room(), step.View.LookBack,
               move);
}
void PageBack(StepState& step, std::string_view) { LookBack(step, LookBackMove::PageBack); }
void PageForward(StepState& step, std::string_view) { LookBack(step, LookBackMove::PageForward); }
void Oldest(StepState& step, std::string_view) { LookBack(step, LookBackMove::Oldest); }
void Newest(StepState& step, std::string_view) { LookBack(step, LookBackMove::Newest); }

void UndoKey(StepState& step, std::string_view) { EndStep(step.Screen, step.Prog.Game.Undo(1)); }
void RedoKey(StepState& step, std::string_view) { EndStep(step.Screen, step.Prog.Game.Redo()); }
void MoreFree(StepState& step, std::string_view) { ChangeFreeAdvancesOrRefuse(step, +1); }
void FewerFree(StepState& step, std::string_view) { ChangeFreeAdvancesOrRefuse(step, -1); }

// The pages one after the other; a key that asks to quit closes them and
// asks, as in the step.
void Help(StepState& step, std::string_view) {
  for (int page = 1; page <= kHelpPageCount; ++page) {
    if (IsQuitKey(ShowHelpPage(step.Prog.Display, step.Prog.Help, page))) {
      AskExit(step, {});
      return;
    }
  }
}

void EditTheGoal(StepState& step, std::string_view) {
  Program& program = step.Prog;
  Session& game = program.Game;
  std::vector<AdvanceIndex> targets;
  const EditEnd end = EditGoal(program.Display, game.Rules(), game.GoalTextToEdit(), targets);
  AskExitIfQuit(step, end);
  if (end != EditEnd::Accepted) return;
  if (const std::optional<SaveFailure> failure = game.SetGoal(targets)) {
    const BoxLines lines = GoalFileFailureLines(game, *failure);
    ShowMessage(program.Display, lines.First, lines.Second, kAttrAlert);
  }
  ShowGoal(program, step.View);
}

// The plan as the goal's view has it; a background proof that ends while the
// window is open changes it in place.
void ShowThePlan(StepState& step, std::string_view) {
  Session& game = step.Prog.Game;
  int shown = game.GoalVersion();
  auto proven = [&game, &shown]() -> std::optional<std::vector<std::string>> {
    game.TakeProof();
    if (game.GoalVersion() == shown) return std::nullopt;
    shown = game.GoalVersion();
    return GoalReport(game.Rules(), game.CurrentGoalView());
  };
  const std::string key =
      ShowPlanWindow(step.Prog.Display, GoalReport(game.Rules(), game.CurrentGoalView()), proven);
  if (IsQuitKey(key)) AskExit(step, {});
}

void SwitchModeKey(StepState& step, std::string_view) {
  EndStep(step.Screen, step.Prog.Game.SwitchMode());
}

// F10 answered with Y: the save file is written first. Should that fail, the
// player sees why and goes back to the step to fix the cause, unless a
// second answer quits without saving.
bool QuitAfterSaving(Program& program) {
  const std::optional<SaveFailure> failure = program.Game.SaveNow();
  if (!failure) return true;
  // Told now; back in the step the next tries stay quiet.
  program.Said.FailureShown = true;
  ShowMessage(program.Display, SaveFailureText(*failure), kSaveFailedHint, kAttrAlert);
  if (!AskYesNo(program.Display, kQuitUnsavedQuestion, kAttrAlert)) return false;
  program.QuitUnsaved = failure;
  return true;
}

void AskExit(StepState& step, std::string_view) {
  Program& program = step.Prog;
  const std::string_view warning = program.Game.HasSaveFile() ? "" : kNoSaveFileLine;
  if (!AskYesNo(program.Display, kExitQuestion, warning, kAttrAlert)) return;
  CloseStep(program, step.View);
  if (QuitAfterSaving(program)) {
    step.Quit = true;
  } else {
    EndStep(step.Screen, {});
  }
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
    {"CTRL-LEFT", UndoKey},    {"BS", UndoKey},
    {"CTRL-RIGHT", RedoKey},   {"+", MoreFree},
    {"-", FewerFree},          {"F1", Help},
    {"F2", EditTheGoal},       {"F3", ShowThePlan},
    {"F5", SwitchModeKey},     {"F10", AskExit},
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
  if (step.View.LookBack.Active) {
    text = kLookBackNote;
  } else if (PickHasSelection(step.View.Grid)) {
    // The goal's cost comes from the view the marks were drawn from: no
    // search of its own.
    Session& game = program.Game;
    const AdvanceIndex advance = PickSelection(step.View.Grid);
    const std::string cost = GoalCostText(game.CurrentGoalView(),
                                          step.View.Offered.Without(game.History().Known()), advance);
    text = NameLineText(game.Rules(), advance, cost);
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

// For as long as the key loop runs: a background proof's answer, taken on
// the terminal's wake-up, shows in place on row 1, in the marks and in the
// name line's cost.
class ProofWakeUps {
public:
  explicit ProofWakeUps(StepState& step) : Display(step.Prog.Display) {
    Display.OnWake = [&step] {
      step.Prog.Game.TakeProof();
      if (ShowChangedGoal(step.Prog, step.View)) ShowStepNameLine(step);
    };
  }
  ProofWakeUps(const ProofWakeUps&) = delete;
  ProofWakeUps& operator=(const ProofWakeUps&) = delete;
  ~ProofWakeUps() { Display.OnWake = nullptr; }

private:
  Screen& Display;
};

}  // namespace

std::string DiscardQuestion(std::size_t steps) {
  if (steps == 1) return "Discard the step taken back?  Y/N";
  return "Discard the " + std::to_string(steps) + " steps taken back?  Y/N";
}

void RunSteps(StepScreen& screen) {
  Program& program = screen.Prog;
  StepState step{program, screen.Step, screen};
  const ProofWakeUps wakeUps(step);
  while (!step.Quit) {
    ShowChangedGoal(program, step.View);
    ShowStepNameLine(step);
    std::string name = ReadKeyName(program.Display);
    // Looking back ends at the first key that does not move the view; the key
    // is then handled as usual, but a click, aimed at the old blocks, only
    // brings the step back.
    if (step.View.LookBack.Active && !MovesLookBack(name)) {
      EndLookBack(program.Display, step.View.LookBack);
      if (name == "CLICK") continue;
    }
    // The full name stays up until the next key, which is then handled as
    // usual; a second space bar only closes the window. An empty grid has no
    // name to show.
    if (name == " " && PickHasSelection(step.View.Grid)) {
      ShowPickName(program.Display, step.View.Grid);
      name = ReadKeyName(program.Display);
      HidePickName(program.Display, step.View.Grid);
    }
    Dispatch(step, name);
  }
}

}  // namespace bw
