#pragma once
// What the session has to tell the player: two lines for a message box.
#include <string>

namespace bw {

struct Notice {
  std::string First;
  std::string Second;
};

}  // namespace bw
