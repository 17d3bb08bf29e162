#pragma once
// The main body after start-up: the two lasting windows, the save file and
// its replay, then the research steps until the exit.
#include "app/program.h"

namespace bw {

// Gives the exit code of the normal end (0); quitting without the save ends
// as the failed write would.

// Writes the save file; a failure ends the run with the system's error
// number (for the ends nobody can answer: SIGHUP, SIGTERM, quitting from the
// notice of a terminal too small).
void SaveOrStop(Session& game);

int RunMainBody(Program& program, const OpenOptions& options);

}  // namespace bw
