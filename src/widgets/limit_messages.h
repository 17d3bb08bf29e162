#pragma once
// The messages shown when a choice goes beyond the step limit; which one is
// drawn decides how many steps the session then takes back.
#include <functional>
#include <string_view>

#include "textui/event_loop.h"
#include "widgets/help_pages.h"

namespace bw {

inline constexpr int kLimitMessageCount = 10;
inline constexpr int kLimitHoldSteps = 3;

// The message for a choice beyond the limit: a new one drawn at random
// unless the last is still held, then held for three steps taken back.
std::string_view NextLimitMessage(HelpState& help);
// The next message in a box until a key is pressed; then `then` is told its
// number (1..kLimitMessageCount), for the session's TakeBackAtLimit.
void ShowLimitMessage(EventLoop& loop, HelpState& help,
                      std::function<void(EventLoop& loop, int message)> then);

// Called for every step taken back.
void NoteStepTakenBack(HelpState& help);

}  // namespace bw
