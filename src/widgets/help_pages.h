#pragma once
// The two full-screen help pages, and the state the help module keeps for
// the whole run (its window and the limit-message choice).
#include <string>

#include "textui/screen.h"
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

// Shows page 1 or 2 until a key that has a name is pressed, then puts the
// screen back as it was, and gives the key's name. Other page numbers show
// nothing and give an empty name. The window follows the screen's height.
std::string ShowHelpPage(Screen& screen, HelpState& help, int page);

}  // namespace bw
