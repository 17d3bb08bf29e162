#pragma once
// The main body after start-up: the two lasting windows, the save file and
// its replay, then one research step after another until the exit.
#include "app/program.h"

namespace bw {

// Runs until F10 is answered with Y; gives the exit code (0). Fatal stops and
// termination requests leave it as exceptions.
int RunMainBody(Program& program);

// Takes the last step back with its block; false when nothing is recorded.
bool UndoStep(Program& program);
// Records the top of the redo stack and stores its block in the strip; false
// when the redo stack is empty or the strip has no room ("Lack of memory").
bool RedoStep(Program& program);
// Carries out what a step asked for. False only for ActionExit, which the
// caller ends the run with.
bool CarryOut(Program& program, ActionCode code);

}  // namespace bw
