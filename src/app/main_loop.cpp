#include "app/main_loop.h"

#include "app/run_step.h"
#include "app/start_up.h"
#include "app/step_screen.h"
#include "base/fatal_error.h"
#include "session/session_loading.h"
#include "terminal/cell.h"
#include "textui/message_box.h"

namespace bw {

namespace {

void Tell(Program& program, const std::optional<Notice>& notice) {
  if (notice) ShowMessage(program.Display, notice->First, notice->Second, kAttrAlert);
}

// The session tells this screen for as long as the body runs, and no longer.
struct ScreenAttached {
  Session& Game;
  ScreenAttached(Session& game, SessionScreen& screen) : Game(game) { Game.Screen = &screen; }
  ~ScreenAttached() { Game.Screen = nullptr; }
  ScreenAttached(const ScreenAttached&) = delete;
  ScreenAttached& operator=(const ScreenAttached&) = delete;
};

// While the body runs, a background proof of the goal that ends wakes the
// key loop (from the proof's thread), which shows it in place (RunSteps); at
// the end, however it ends, a proof under way is stopped before the screen
// goes.
struct ProofShown {
  Program& Prog;
  explicit ProofShown(Program& program) : Prog(program) {
    Terminal* terminal = program.Display.Term;
    program.Game.GoalMemo.ProofEnded = [terminal] { terminal->Wake(); };
  }
  ~ProofShown() {
    Prog.Game.GoalMemo.ProofEnded = nullptr;
    Prog.Game.GoalMemo.StopProof();
  }
  ProofShown(const ProofShown&) = delete;
  ProofShown& operator=(const ProofShown&) = delete;
};

}  // namespace

int RunMainBody(Program& program) {
  Session& game = program.Game;
  // A resize between 24 and 25 rows lays the screen out afresh wherever the
  // run waits for a key.
  program.Display.Relayout = [&program] { RedrawBackgroundBelowRule(program.Display); };
  InitDiscoveredWindow(program.Display, program.Discovered, program.ObtainableCount, kCellWidth);
  InitStrip(program.Display, program.Strip, game.Room);
  StepScreen screen(program);
  const ScreenAttached attached(game, screen);
  const ProofShown proofs(program);
  game.BriefMode = true;
  const std::optional<Notice> saveNotice = LoadSaveFile(game);
  DrawFreeAdvancesStatus(program);
  Tell(program, saveNotice);
  Tell(program, LoadGoal(game.Goal, game.Rules, game.Save));
  ReplaySavedSteps(game);
  Tell(program, CheckSaveFile(game.Save));
  ShowStepAgain(game);
  RunSteps(screen);
  // Quitting unsaved ends as a failed write does, so a script sees it.
  if (const int code = game.Save.QuitUnsaved; code != 0) {
    throw ErrorNumberStop(game.Save.QuitUnsavedText, code);
  }
  return 0;
}

}  // namespace bw
