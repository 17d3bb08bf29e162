#include "widgets/limit_messages.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "terminal/cell.h"
#include "textui/message_box.h"


namespace bw {
namespace {

// Numbered from 1; the session knows which of them costs more than a step.
constexpr std::array<std::string_view, kLimitMessageCount> kLimitMessages = {
    "You have unleashed a horde of barbarians!",
    "It is enough!",
    "There is $100,000 at 143",
    "What do you expect here???",
    "Press any key to continue...",
    "Do you learn to count? 143,144,145,146,147...",
    "Did you get lost? 141 is the right direction.",
    ":-) You are the king of nosey parkers.",
    "We play a multiplayer game at 143. Come in!",
    "What are you looking for?",
};

// One in three for the barbarians, the other nine share the rest evenly.
int DrawLimitIndex(RandomSource& random) {
  if (random.Below(3) == 0) return 1;
  return 2 + random.Below(kLimitMessageCount - 1);
}

}  // namespace

std::string_view NextLimitMessage(HelpState& help) {
  if (help.LimitHold <= 0 && help.Random != nullptr) {
    help.LimitIndex = DrawLimitIndex(*help.Random);
  }
  // A source that strays out of range must not pick a message that is not there.
  help.LimitIndex = std::clamp(help.LimitIndex, 1, kLimitMessageCount);
  help.LimitHold = kLimitHoldSteps;
  return kLimitMessages[static_cast<std::size_t>(help.LimitIndex - 1)];
}

void ShowLimitMessage(EventLoop& loop, HelpState& help,
                      std::function<void(EventLoop& loop, int message)> then) {
  loop.Open<MessageBox>(NextLimitMessage(help), "", kAttrAlert,
                        [&help, then = std::move(then)](EventLoop& closed) {
                          if (then) then(closed, help.LimitIndex);
                        });
}

void NoteStepTakenBack(HelpState& help) {
  if (help.LimitHold > 0) --help.LimitHold;
}

}  // namespace bw
