#pragma once
// The messages shown when a choice goes beyond the step limit. One of them
// makes the main loop take back 52 steps instead of one.
#include "widgets/help_pages.h"

namespace bw {

inline constexpr int kLimitMessageCount = 10;
inline constexpr int kLimitHoldSteps = 3;
inline constexpr int kBarbarianUndoRepeat = 52;

// Shows a limit message until a key is pressed: a new one drawn at random
// unless the last is still held, then holds it for three steps taken back.
// Message 1 sets `undoRepeat` to 52; otherwise `undoRepeat` is left alone.
void ShowLimitMessage(Screen& screen, HelpState& help, int& undoRepeat);

// Called by the main loop for every step it takes back.
void NoteStepTakenBack(HelpState& help);

}  // namespace bw
