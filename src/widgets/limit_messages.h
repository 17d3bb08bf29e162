#pragma once
// The messages shown when a choice goes beyond the step limit; which one is
// drawn decides how many steps the session then takes back.
#include "widgets/help_pages.h"

namespace bw {

inline constexpr int kLimitMessageCount = 10;
inline constexpr int kLimitHoldSteps = 3;

// Shows a limit message until a key is pressed: a new one drawn at random
// unless the last is still held, then holds it for three steps taken back.
// Gives its number (1..kLimitMessageCount), for the session's
// TakeBackAtLimit.
int ShowLimitMessage(Screen& screen, HelpState& help);

// Called by the main loop for every step it takes back.
void NoteStepTakenBack(HelpState& help);

}  // namespace bw
