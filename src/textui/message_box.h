#pragma once
// Modal boxes in the middle of the screen that leave it exactly as it was.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "textui/screen.h"

namespace bw {

// The widest line a box can hold: a frame column, a blank on each side and
// the frame again, with the box's rounding, leave 74 of the 80 columns. A
// longer line is cut and marked as cut.
inline constexpr std::size_t kMessageLineWidth = kScreenColumns - 6;

// One or two lines (the second may be empty); returns after one key press.
void ShowMessage(Screen& screen, std::string_view first, std::string_view second,
                 std::uint8_t attr);
// True for Y, false for N or Esc. A second line, when not empty, goes under
// the question in a box one row taller.
bool AskYesNo(Screen& screen, std::string_view question, std::uint8_t attr);
bool AskYesNo(Screen& screen, std::string_view question, std::string_view second,
              std::uint8_t attr);

}  // namespace bw
