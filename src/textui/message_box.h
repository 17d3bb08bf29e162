#pragma once
// Modal boxes in the middle of the screen that leave it exactly as it was.
#include <cstdint>
#include <string_view>

#include "textui/screen.h"

namespace bw {

// One or two lines (the second may be empty); returns after one key press.
void ShowMessage(Screen& screen, std::string_view first, std::string_view second,
                 std::uint8_t attr);
// True for Y, false for N or Esc. A second line, when not empty, goes under
// the question in a box one row taller.
bool AskYesNo(Screen& screen, std::string_view question, std::uint8_t attr);
bool AskYesNo(Screen& screen, std::string_view question, std::string_view second,
              std::uint8_t attr);

}  // namespace bw
