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

// The pages one after the other, over the whole screen, as high as the
// screen is: a key that has a name (not a turn of the wheel) turns to the
// next page, and after the last closes them; a key that asks to quit closes
// them and asks. Pushed only while the help window could be made.
class HelpPages : public Handler {
public:
  explicit HelpPages(HelpState& help) : Help(help) {}
  Reply OnKey(EventLoop& loop, const Key& key) override;
  void Draw(Screen& screen) override;
  int Page() const { return Shown; }

private:
  HelpState& Help;
  int Shown = 1;
};

// True when the pages can be shown (the help window was made).
bool HelpCanShow(const HelpState& help);

}  // namespace bw
