#pragma once
// The main body after start-up: the two lasting windows, the save file and
// its replay, then one research step after another until the exit.
#include <string_view>

#include "app/program.h"

namespace bw {

inline constexpr std::string_view kSaveFailedHint =
    "Fix the cause and press F10 again, or quit without saving.";
inline constexpr std::string_view kQuitUnsavedQuestion = "Quit without saving?  Y/N";

// Runs until F10 is answered with Y and the save file is written; gives the
// exit code (0). Fatal stops, quitting without saving and termination
// requests leave it as exceptions.
int RunMainBody(Program& program);

// Takes the last step back with its block; false when nothing is recorded.
bool UndoStep(Program& program);
// Records the top of the redo stack and stores its block in the strip; false
// when the redo stack is empty or the strip has no room ("Lack of memory").
bool RedoStep(Program& program);
// The replay of the saved advances at start, for the screen and the
// command-line modes alike: the redo stack, oldest first, each step with its
// block in the strip, until the stack is empty or the strip is full ("Lack
// of memory", the rest staying on the redo stack). False in the second case.
bool ReplaySavedSteps(Program& program);
// Carries out what a step asked for. False only for ActionExit once the save
// file is written (or the player chose to quit without it), which the caller
// ends the run with.
bool CarryOut(Program& program, ActionCode code);

}  // namespace bw
