#include "app/main_loop.h"

#include "app/run_step.h"
#include "app/start_up.h"
#include "app/step_screen.h"
#include "base/fatal_error.h"
#include "terminal/cell.h"
#include "textui/message_box.h"

namespace bw {

namespace {

void Tell(Program& program, const StartNote& note) {
  const BoxLines lines = StartNoteLines(program.Game, note, program.Said);
  ShowMessage(program.Display, lines.First, lines.Second, kAttrAlert);
}

// While the body runs, a background proof of the goal that ends wakes the
// key loop (from the proof's thread), which shows it in place (RunSteps); at
// the end, however it ends, a proof under way is stopped before the screen
// goes.
struct ProofShown {
  Program& Prog;
  explicit ProofShown(Program& program) : Prog(program) {
    Terminal* terminal = program.Display.Term;
    program.Game.ListenForProofs([terminal] { terminal->Wake(); });
  }
  ~ProofShown() {
    Prog.Game.ListenForProofs(nullptr);
    Prog.Game.StopProof();
  }
  ProofShown(const ProofShown&) = delete;
  ProofShown& operator=(const ProofShown&) = delete;
};

}  // namespace

int RunMainBody(Program& program, const OpenOptions& options) {
  Session& game = program.Game;
  // A resize between 24 and 25 rows lays the screen out afresh wherever the
  // run waits for a key.
  program.Display.Relayout = [&program] { RedrawBackgroundBelowRule(program.Display); };
  InitDiscoveredWindow(program.Display, program.Discovered, program.ObtainableCount, kCellWidth);
  InitStrip(program.Display, program.Strip, game.Room());
  StepScreen screen(program);
  const ProofShown proofs(program);
  const StartReport start = game.Open(options);
  if (start.GoalRefused) FatalError("Error: --goal: " + *start.GoalRefused);
  DrawFreeAdvancesStatus(program);
  for (const StartNote& note : start.Loaded) Tell(program, note);
  screen.ShowChange(start.Replayed);
  if (start.SaveCheck) Tell(program, *start.SaveCheck);
  EndStep(screen, {});
  RunSteps(screen);
  // Quitting unsaved ends as a failed write does, so a script sees it.
  if (const std::optional<SaveFailure> failure = program.QuitUnsaved) {
    throw FatalStop{SaveStopText(game.SaveFileName(), *failure), failure->ErrorNumber};
  }
  return 0;
}

}  // namespace bw
