#include "app/main_loop.h"

#include <functional>

#include "app/run_step.h"
#include "app/start_up.h"
#include "app/step_screen.h"
#include "base/fatal_error.h"
#include "terminal/cell.h"
#include "text/name_fit.h"
#include "textui/event_loop.h"
#include "textui/message_box.h"

namespace bw {

namespace {

// The start's notes in boxes, one after the other, then what follows them;
// without any, what follows at once.
void Tell(EventLoop& loop, Program& program, std::vector<StartNote> notes, std::size_t next,
          std::function<void(EventLoop&)> then) {
  if (next == notes.size()) {
    then(loop);
    return;
  }
  const BoxLines lines = StartNoteLines(program.Game, notes[next], program.Said);
  loop.Open<MessageBox>(
      FitNameInLine(lines.First, program.Game.SaveFileName(), kMessageLineWidth), lines.Second,
      kAttrAlert,
      [&program, notes = std::move(notes), next, then = std::move(then)](EventLoop& events) {
        Tell(events, program, notes, next + 1, then);
      });
}

// While the body runs, a background proof of the goal that ends wakes the
// loop (from the proof's thread), which takes its answer and draws the frame
// again; at the end, however it ends, a proof under way is stopped before
// the screen goes.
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

// The start, after the rules: the session opens (the save file, the goal,
// the replay of the saved steps and the checks of the save file); its notes
// are told in boxes, the save file's and the goal file's before the replay
// is shown and the checks' after it, then the first step.
void StartSession(EventLoop& loop, StepScreen& screen, const OpenOptions& options) {
  Program& program = screen.Prog;
  StartReport start = program.Game.Open(options);
  if (start.GoalRefused) FatalError("Error: --goal: " + *start.GoalRefused);
  Tell(loop, program, std::move(start.Loaded), 0,
       [&screen, replayed = std::move(start.Replayed),
        checks = std::move(start.Checks)](EventLoop& events) {
         screen.ShowChange(replayed);
         Tell(events, screen.Prog, checks, 0, [&screen](EventLoop&) { screen.EndStep({}); });
       });
}

}  // namespace

void SaveOrStop(Session& game) {
  if (const std::optional<SaveFailure> failure = game.SaveNow()) {
    throw ErrorNumberStop(SaveStopText(game.SaveFileName(), *failure), failure->ErrorNumber);
  }
}

int RunMainBody(Program& program, const OpenOptions& options) {
  Session& game = program.Game;
  InitDiscoveredWindow(program.Display, program.Discovered, program.ObtainableCount, kCellWidth);
  InitStrip(program.Display, program.Strip, game.Room());
  EventLoop loop(program.Display);
  StepScreen& screen = loop.Open<StepScreen>(program, loop);
  loop.OnWake = [&game] { game.TakeProof(); };
  loop.QuitQuestion = [&screen](EventLoop& events) { AskExit(events, screen); };
  const ProofShown proofs(program);
  StartSession(loop, screen, options);
  if (loop.Run() == LoopEnd::Quit) {
    // The exit question answered from the notice of a terminal too small for
    // the screen: the end of F10 Y, wherever the run was. No box can show
    // there, so a failed write ends the run with its error, as at a hang-up.
    SaveOrStop(game);
    return 0;
  }
  // Quitting unsaved ends as a failed write does, so a script sees it.
  if (const std::optional<SaveFailure> failure = program.QuitUnsaved) {
    throw ErrorNumberStop(SaveStopText(game.SaveFileName(), *failure), failure->ErrorNumber);
  }
  return 0;
}

}  // namespace bw
