#include "app/run_step.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planner/advance_facts.h"
#include "planner/plan_report.h"
#include "terminal/cell.h"
#include "text/cell_text.h"
#include "text/name_fit.h"
#include "textui/message_box.h"
#include "widgets/abbreviation_prompt.h"
#include "widgets/goal_editor.h"
#include "widgets/help_pages.h"
#include "widgets/limit_messages.h"
#include "widgets/pick_grid.h"
#include "widgets/plan_window.h"
#include "widgets/step_strip.h"

namespace bw {

namespace {

// A key's work in a step.
using StepAction = void (*)(StepScreen& screen, EventLoop& loop, const Key& key);

// Enter or a typed abbreviation. A new advance is recorded as a step; a known
// one (the repeatable advance) is answered as the prompt answers it.
void ChooseAdvance(StepScreen& screen, EventLoop& loop, AdvanceIndex advance) {
  Program& program = screen.Prog;
  const ChoiceResult choice = program.Game.Choose(advance);
  switch (choice.Outcome) {
    case ChoiceOutcome::StripFull:
      ShowStripFull(loop, program.Game);
      return;
    case ChoiceOutcome::AtLimit:
      // The limit's message, then the steps the session takes back for it.
      ShowLimitMessage(loop, program.Help, [&screen](EventLoop&, int message) {
        screen.EndStep(screen.Prog.Game.TakeBackAtLimit(message));
      });
      return;
    case ChoiceOutcome::Known:
      loop.Open<PromptAnswer>(program.Game.Rules(), advance, kAlreadyKnown);
      return;
    case ChoiceOutcome::Recorded:
      screen.EndStep(choice.Change);
      return;
  }
}

// "+" and "-" work only while no advance is recorded. They forget the steps
// waiting on the redo stack, so with any there the player is asked first.
void ChangeFreeAdvancesOrRefuse(StepScreen& screen, EventLoop& loop, int delta) {
  Session& game = screen.Prog.Game;
  if (!game.FreeAdvancesCanChange()) {
    loop.Open<MessageBox>(kFreeRefusedFirst, kFreeRefusedSecond, kAttrAlert);
    return;
  }
  const std::size_t waiting = game.History().Redo().Size;
  if (waiting == 0) {
    screen.EndStep(game.ChangeFreeAdvances(delta));
    return;
  }
  loop.Open<YesNoQuestion>(DiscardQuestion(waiting),
                           QuestionOptions{.Attr = kAttrAlert, .QuitKeysAnswerNo = true},
                           [&screen, delta](EventLoop&, bool yes) {
                             if (yes) screen.EndStep(screen.Prog.Game.ChangeFreeAdvances(delta));
                           });
}

void PickLeft(StepScreen& screen, EventLoop& loop, const Key&) {
  MovePickLeft(loop.Display(), screen.Step.Grid);
}
void PickRight(StepScreen& screen, EventLoop& loop, const Key&) {
  MovePickRight(loop.Display(), screen.Step.Grid);
}
void PickDown(StepScreen& screen, EventLoop& loop, const Key&) {
  MovePickDown(loop.Display(), screen.Step.Grid);
}
void PickUp(StepScreen& screen, EventLoop& loop, const Key&) {
  MovePickUp(loop.Display(), screen.Step.Grid);
}

void ChoosePicked(StepScreen& screen, EventLoop& loop, const Key&) {
  // With nothing offered and nothing preselected there is nothing to choose.
  const PickGrid& grid = screen.Step.Grid;
  if (PickHasSelection(grid)) ChooseAdvance(screen, loop, PickSelection(grid));
}

void ChooseTyped(StepScreen& screen, EventLoop& loop, const Key& key) {
  const Session& game = screen.Prog.Game;
  loop.Open<AbbreviationPrompt>(game.Rules(), game.History().Known(), DosGlyph(key.Char),
                                [&screen](EventLoop& events, AdvanceIndex advance) {
                                  ChooseAdvance(screen, events, advance);
                                });
}

// A click on a cell the cursor can reach moves it there; a second click on
// that cell, with no other key between, chooses it as Enter does. Clicks
// elsewhere do nothing. So a click that only brings the window to the front
// records nothing, wherever the cursor stood.
void Click(StepScreen& screen, EventLoop& loop, const Key& key, std::optional<PickTarget> before) {
  PickGrid& grid = screen.Step.Grid;
  const std::optional<PickTarget> target = PickCellAt(grid, key.Row, key.Column);
  if (!target) return;
  const bool again = before && before->Column == target->Column && before->Row == target->Row;
  if (again && PickCursorAt(grid, *target)) {
    ChoosePicked(screen, loop, key);
    return;
  }
  MovePickTo(loop.Display(), grid, *target);
  screen.Step.Clicked = target;
}

void LookBack(StepScreen& screen, EventLoop& loop, LookBackMove move) {
  Program& program = screen.Prog;
  MoveLookBack(loop.Display(), program.Strip, program.Game.Room(), screen.Step.LookBack, move);
}
void PageBack(StepScreen& screen, EventLoop& loop, const Key&) {
  LookBack(screen, loop, LookBackMove::PageBack);
}
void PageForward(StepScreen& screen, EventLoop& loop, const Key&) {
  LookBack(screen, loop, LookBackMove::PageForward);
}
void Oldest(StepScreen& screen, EventLoop& loop, const Key&) {
  LookBack(screen, loop, LookBackMove::Oldest);
}
void Newest(StepScreen& screen, EventLoop& loop, const Key&) {
  LookBack(screen, loop, LookBackMove::Newest);
}

void UndoKey(StepScreen& screen, EventLoop&, const Key&) {
  screen.EndStep(screen.Prog.Game.Undo(1));
}
void RedoKey(StepScreen& screen, EventLoop&, const Key&) { screen.EndStep(screen.Prog.Game.Redo()); }
void MoreFree(StepScreen& screen, EventLoop& loop, const Key&) {
  ChangeFreeAdvancesOrRefuse(screen, loop, +1);
}
void FewerFree(StepScreen& screen, EventLoop& loop, const Key&) {
  ChangeFreeAdvancesOrRefuse(screen, loop, -1);
}

void Help(StepScreen& screen, EventLoop& loop, const Key&) {
  ShowHelpPages(loop, screen.Prog.Help);
}

void EditTheGoal(StepScreen& screen, EventLoop& loop, const Key&) {
  Session& game = screen.Prog.Game;
  loop.Open<GoalEditor>(game.Rules(), game.GoalTextToEdit(),
                        [&game](EventLoop& events, const TargetList& goal) {
                          const std::optional<SaveFailure> failure = game.SetTypedGoal(goal);
                          if (!failure) return;
                          const BoxLines lines = GoalFileFailureLines(game, *failure);
                          events.Open<MessageBox>(
                              FitNameInLine(lines.First, game.SaveFileName(), kMessageLineWidth),
                              lines.Second, kAttrAlert);
                        });
}

// The plan as the goal's view has it; a background proof that ends while the
// window is open changes it in place.
void ShowThePlan(StepScreen& screen, EventLoop& loop, const Key&) {
  Session& game = screen.Prog.Game;
  // The advance under the cursor too: what it needs and brings.
  const std::optional<AdvanceIndex> cursor =
      PickHasSelection(screen.Step.Grid) ? std::optional(PickSelection(screen.Step.Grid))
                                         : std::nullopt;
  loop.Open<PlanWindow>([&game, cursor] {
    std::vector<std::string> lines =
        GoalReport(game.Rules(), game.CurrentGoalView(), game.GoalProving());
    if (cursor) {
      for (std::string& line : AdvanceReport(game.Rules(), *cursor)) lines.push_back(std::move(line));
    }
    return lines;
  });
}

void SwitchModeKey(StepScreen& screen, EventLoop&, const Key&) {
  screen.EndStep(screen.Prog.Game.SwitchMode());
}

void ExitKey(StepScreen& screen, EventLoop& loop, const Key&) { AskExit(loop, screen); }

// Takes the current step's block (and looking back) off the screen.
void CloseStep(StepScreen& screen) {
  StepView& step = screen.Step;
  EndLookBack(screen.Prog.Display, step.LookBack);
  DonePick(screen.Prog.Display, step.Grid);
  step.NameShown = false;
  step.Closed = true;
}

// F10 answered with Y: the save file is written first. Should that fail, the
// player sees why and goes back to the step to fix the cause, unless a
// second answer quits without saving.
void QuitAfterSaving(EventLoop& loop, StepScreen& screen) {
  Program& program = screen.Prog;
  const std::optional<SaveFailure> failure = program.Game.SaveNow();
  if (!failure) {
    loop.End();
    return;
  }
  // Told now; back in the step the next tries stay quiet.
  program.Said.FailureShown = true;
  const auto askToQuitUnsaved = [&screen, failure](EventLoop& events) {
    events.Open<YesNoQuestion>(kQuitUnsavedQuestion, QuestionOptions{.Attr = kAttrAlert},
                               [&screen, failure](EventLoop& answered, bool yes) {
                                 if (!yes) {
                                   screen.EndStep({});
                                   return;
                                 }
                                 screen.Prog.QuitUnsaved = failure;
                                 answered.End();
                               });
  };
  loop.Open<MessageBox>(SaveFailureText(*failure), kSaveFailedHint, kAttrAlert, askToQuitUnsaved);
}

// A key and what it does in a step. Letters (IsLetter) have a row of their
// own, which opens the abbreviation prompt with that letter.
struct StepKey {
  Key Match;
  StepAction Act;
};

// The first row that matches a key handles it; a key no row matches does
// nothing.
const StepKey kStepKeys[] = {
    {Plain(KeyCode::Left), PickLeft},
    {Plain(KeyCode::Right), PickRight},
    {Plain(KeyCode::Down), PickDown},
    {Plain(KeyCode::Up), PickUp},
    {Plain(KeyCode::Enter), ChoosePicked},
    {WithCtrl(KeyCode::Left), UndoKey},
    {Plain(KeyCode::Backspace), UndoKey},
    {WithCtrl(KeyCode::Right), RedoKey},
    {Typed('+'), MoreFree},
    {Typed('-'), FewerFree},
    {Plain(KeyCode::F1), Help},
    {Plain(KeyCode::F2), EditTheGoal},
    {Plain(KeyCode::F3), ShowThePlan},
    {Plain(KeyCode::F5), SwitchModeKey},
    {Plain(KeyCode::F10), ExitKey},
    {Typed(3), ExitKey},   // Ctrl+C
    {Typed(17), ExitKey},  // Ctrl+Q
    {Plain(KeyCode::PgUp), PageBack},
    {Plain(KeyCode::PgDn), PageForward},
    {Plain(KeyCode::Home), Oldest},
    {Plain(KeyCode::End), Newest},
    {Plain(KeyCode::WheelUp), PageBack},
    {Plain(KeyCode::WheelDown), PageForward},
};

// The keys that move the view while looking back; any other ends it.
bool MovesLookBack(const Key& key) {
  if (key.Mods != 0) return false;
  switch (key.Code) {
    case KeyCode::PgUp:
    case KeyCode::PgDn:
    case KeyCode::Home:
    case KeyCode::End:
    case KeyCode::WheelUp:
    case KeyCode::WheelDown:
      return true;
    default:
      return false;
  }
}

bool IsSpace(const Key& key) { return key.Code == KeyCode::Char && key.Char == ' '; }

void Dispatch(StepScreen& screen, EventLoop& loop, const Key& key) {
  if (IsLetter(key)) {
    ChooseTyped(screen, loop, key);
    return;
  }
  for (const StepKey& row : kStepKeys) {
    if (SameKey(row.Match, key)) {
      row.Act(screen, loop, key);
      return;
    }
  }
}

}  // namespace

std::string DiscardQuestion(std::size_t steps) {
  if (steps == 1) return "Discard the step taken back?  Y/N";
  return "Discard the " + std::to_string(steps) + " steps taken back?  Y/N";
}

void AskExit(EventLoop& loop, StepScreen& screen) {
  const std::string_view warning = screen.Prog.Game.HasSaveFile() ? "" : kNoSaveFileLine;
  loop.Open<YesNoQuestion>(kExitQuestion, QuestionOptions{.Second = warning, .Attr = kAttrAlert},
                           [&screen](EventLoop& events, bool yes) {
                             if (!yes) return;
                             CloseStep(screen);
                             QuitAfterSaving(events, screen);
                           });
}

Reply StepScreen::OnKey(EventLoop& loop, const Key& key) {
  // Keys that type nothing and have no name do nothing here.
  if (!HasKeyName(key)) return Reply::Handled;
  const std::optional<PickTarget> clicked = std::exchange(Step.Clicked, std::nullopt);
  if (Step.NameShown) {
    // The full name stays up until the next key, which is then handled as
    // usual; a second space bar only closes the window.
    Step.NameShown = false;
    HidePickName(loop.Display(), Step.Grid);
    if (IsSpace(key)) return Reply::Handled;
  } else {
    // Looking back ends at the first key that does not move the view; the
    // key is then handled as usual, but a click, aimed at the old blocks,
    // only brings the step back.
    if (Step.LookBack.Active && !MovesLookBack(key)) {
      EndLookBack(loop.Display(), Step.LookBack);
      if (key.Code == KeyCode::Click) return Reply::Handled;
    }
    // An empty grid has no name to show.
    if (IsSpace(key)) {
      if (PickHasSelection(Step.Grid)) Step.NameShown = true;
      return Reply::Handled;
    }
  }
  if (key.Code == KeyCode::Click) {
    Click(*this, loop, key, clicked);
  } else {
    Dispatch(*this, loop, key);
  }
  return Reply::Handled;
}

}  // namespace bw
