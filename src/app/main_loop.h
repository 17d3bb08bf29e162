#pragma once
// The main body after start-up: the two lasting windows, the save file and
// its replay, then the research steps until the exit.
#include "app/program.h"

namespace bw {

// Gives the exit code of the normal end (0); quitting without the save ends
// as the failed write would.
int RunMainBody(Program& program, const OpenOptions& options);

}  // namespace bw
