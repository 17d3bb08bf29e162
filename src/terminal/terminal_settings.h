#pragma once
// What the player chose for the terminal on the command line or in the
// environment, for whichever terminal the system has.
#include <string>

#include "text/themes.h"

namespace bw {

struct TerminalSettings {
  ThemeChoice Theme = ThemeChoice::Default;
  // Mouse reporting; off, the terminal's own selection works.
  bool Mouse = true;
  // A line under the exit question of the small-terminal notice: what quitting
  // means for this run (no save file keeps no history). Empty: none.
  std::string QuitNote;
};

}  // namespace bw
