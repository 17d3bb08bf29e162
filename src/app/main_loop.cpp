#include "app/main_loop.h"

#include <functional>

#include "app/run_step.h"
#include "app/start_up.h"
#include "app/step_screen.h"
#include "base/fatal_error.h"
#include "session/session_loading.h"
#include "terminal/cell.h"
#include "text/name_fit.h"
#include "textui/event_loop.h"
#include "textui/message_box.h"

namespace bw {

namespace {

// A notice in a box, then what follows it; without one, what follows at once.
void Tell(EventLoop& loop, const Session& game, const std::optional<Notice>& notice,
          const std::function<void(EventLoop&)>& then) {
  if (notice) {
    loop.Open<MessageBox>(FitNameInLine(notice->First, game.Save.Name, kMessageLineWidth),
                          notice->Second, kAttrAlert, then);
  } else {
    then(loop);
  }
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
// loop (from the proof's thread), which takes its answer and draws the frame
// again; at the end, however it ends, a proof under way is stopped before
// the screen goes.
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

// The start, after the rules: the save file and what it says, the goal, the
// replay of the saved steps and the check of the save file, each note told
// in a box before the start goes on, then the first step.
void ReplayAndCheck(EventLoop& loop, Session& game) {
  ReplaySavedSteps(game);
  Tell(loop, game, CheckSaveFile(game.Save), [&game](EventLoop& events) {
    Tell(events, game, UnguardedNotice(game.Save), [&game](EventLoop&) { ShowStepAgain(game); });
  });
}

void StartSession(EventLoop& loop, Session& game) {
  game.BriefMode = true;
  const std::optional<Notice> saveNotice = LoadSaveFile(game);
  Tell(loop, game, saveNotice, [&game](EventLoop& events) {
    Tell(events, game, LoadGoal(game.Goal, game.Rules, game.Save),
         [&game](EventLoop& next) { ReplayAndCheck(next, game); });
  });
}

}  // namespace

int RunMainBody(Program& program) {
  Session& game = program.Game;
  InitDiscoveredWindow(program.Display, program.Discovered, program.ObtainableCount, kCellWidth);
  InitStrip(program.Display, program.Strip, game.Room);
  EventLoop loop(program.Display);
  StepScreen& screen = loop.Open<StepScreen>(program, loop);
  loop.OnWake = [&game] { TakeGoalProof(game); };
  loop.QuitQuestion = [&screen](EventLoop& events) { AskExit(events, screen); };
  const ScreenAttached attached(game, screen);
  const ProofShown proofs(program);
  StartSession(loop, game);
  if (loop.Run() == LoopEnd::Quit) {
    // The exit question answered from the notice of a terminal too small for
    // the screen: the end of F10 Y, wherever the run was. No box can show
    // there, so a failed write ends the run with its error, as at a hang-up.
    SaveOrStop(game.Save, game.History, game.Rules);
    return 0;
  }
  // Quitting unsaved ends as a failed write does, so a script sees it.
  if (const int code = game.Save.QuitUnsaved; code != 0) {
    throw ErrorNumberStop(game.Save.QuitUnsavedText, code);
  }
  return 0;
}

}  // namespace bw
