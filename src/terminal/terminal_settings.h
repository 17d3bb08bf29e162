#pragma once
// What the player chose for the terminal on the command line or in the
// environment, for whichever terminal the system has.
#include "text/themes.h"

namespace bw {

struct TerminalSettings {
  ThemeChoice Theme = ThemeChoice::Default;
  // Mouse reporting; off, the terminal's own selection works.
  bool Mouse = true;
};

}  // namespace bw
