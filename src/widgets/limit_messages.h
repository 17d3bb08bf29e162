#pragma once
// The messages shown when a choice goes beyond the step limit. One of them
// takes back 52 steps instead of one.
#include <functional>
#include <string_view>

#include "textui/event_loop.h"
#include "widgets/help_pages.h"

namespace bw {

inline constexpr int kLimitMessageCount = 10;
inline constexpr int kLimitHoldSteps = 3;
inline constexpr int kBarbarianUndoRepeat = 52;

// The message for a choice beyond the limit: a new one drawn at random
// unless the last is still held, then held for three steps taken back.
std::string_view NextLimitMessage(HelpState& help);
// The steps the limit takes back after the message last chosen.
int LimitUndoSteps(const HelpState& help);
// The next message in a box until a key is pressed; then `then` is told the
// steps the limit takes back.
void ShowLimitMessage(EventLoop& loop, HelpState& help,
                      std::function<void(EventLoop& loop, int steps)> then);

// Called for every step taken back.
void NoteStepTakenBack(HelpState& help);

}  // namespace bw
