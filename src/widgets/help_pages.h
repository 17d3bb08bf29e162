#pragma once
// The two full-screen help pages, and the state the help module keeps for
// the whole run (its window and the limit-message choice).
#include <string>

#include "textui/event_loop.h"
#include "widgets/random_source.h"

namespace bw {

inline constexpr int kHelpPageCount = 2;

// Owned by the caller for the whole run; must not move while a page is shown.
struct HelpState {
  Window HelpWindow;
  int LimitIndex = 1;  // number of the limit message shown last, 1..10
  int LimitHold = 0;   // while above 0 the next limit message repeats the last one
  RandomSource* Random = nullptr;
};

// Makes the full-screen help window (not shown yet) and takes the random
// source the limit messages draw from; `random` must outlive `help`.
void InitHelp(Screen& screen, HelpState& help, RandomSource& random);

// One page over the whole screen, as high as the screen is, until a key
// that has a name (not a turn of the wheel); then the next page, if any, is
// opened. A key that asks to quit closes it and asks.
class HelpPage : public Handler {
public:
  HelpPage(HelpState& help, int page) : Help(help), Page(page) {}
  Reply OnKey(EventLoop& loop, const Key& key) override;
  void Draw(Screen& screen) override;
  void OnClose(EventLoop& loop, Reply how) override;

private:
  HelpState& Help;
  int Page;
};

// Page 1, then page 2; nothing while the help window could not be made.
void ShowHelpPages(EventLoop& loop, HelpState& help);

}  // namespace bw
