#include <csignal>
#include <memory>
#include <ostream>

#include "app/main_loop.h"
#include "app/program.h"
#include "app/run_step.h"
#include "app/start_up.h"
#include "base/fatal_error.h"
#include "text/plain_text.h"
#include "widgets/help_pages.h"

namespace bw {

namespace {

// The terminal gives the screen back before the message, so the message
// stays readable in the shell after the run.
int StopWith(ProgramEnvironment& env, const FatalStop& stop) {
  env.terminal.Restore();
  env.err << OneLine(stop.Message) << '\n';
  for (const std::string& line : stop.MoreLines) env.err << OneLine(line) << '\n';
  env.err << std::flush;
  return stop.ExitCode;
}

// SIGHUP and SIGTERM save the history as the exit does; SIGINT is the
// player's own "stop now" and writes nothing.
int EndOnSignal(Program& program, ProgramEnvironment& env, int signal) {
  if (signal != SIGINT) {
    try {
      SaveOrStop(program.Game);
    } catch (const FatalStop& stop) {
      return StopWith(env, stop);
    }
  }
  env.terminal.Restore();
  return 128 + signal;
}

}  // namespace

int RunProgram(const std::vector<std::string>& params, ProgramEnvironment& env) {
  // On the heap: the catalogue and the strip are large, and windows inside
  // the program must keep their addresses for the window stack.
  auto program = std::make_unique<Program>(env.terminal);
  return RunProgramOn(*program, params, env);
}

int RunProgramOn(Program& program, const std::vector<std::string>& params,
                 ProgramEnvironment& env) {
  // The lock on the save file goes with the run, however it ends.
  struct LockGuard {
    Session& Game;
    ~LockGuard() { Game.Close(); }
  } const lockGuard{program.Game};
  // Quitting from the small-terminal notice says what the exit box says.
  if (params.empty()) program.Display.Notice.QuitNote = std::string(kNoSaveFileLine);
  try {
    InitHelp(program.Display, program.Help, env.random);
    // With exactly one parameter: the save file, bound before anything is shown.
    if (params.size() == 1) program.Game.BindSaveFile(params.front(), env.directory);
    StartUp(program, params, env.out, env.directory, env.rules, env.rulesEncoding);
    const int code =
        RunMainBody(program, {.GoalText = env.goalText, .ProofBudget = env.proofBudget});
    env.terminal.Restore();
    return code;
  } catch (const FatalStop& stop) {
    program.Game.RemoveUnusedSaveFile();
    return StopWith(env, stop);
  } catch (const TerminationRequested& request) {
    return EndOnSignal(program, env, request.Signal);
  }
}

}  // namespace bw
