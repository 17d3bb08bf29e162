#pragma once
// The DOS text attributes (background * 16 + foreground) the program draws
// in; the themes decide how each looks on a terminal.
#include <cstdint>

namespace bw {

// Attributes the program uses.
inline constexpr std::uint8_t kAttrBackground = 127;    // bright white on light grey
inline constexpr std::uint8_t kAttrLabel = 112;         // black on light grey
inline constexpr std::uint8_t kAttrAlert = 79;          // bright white on red
inline constexpr std::uint8_t kAttrHidden = 116;        // red on light grey
inline constexpr std::uint8_t kAttrCurrentLabel = 113;  // blue on light grey: the current step
inline constexpr std::uint8_t kAttrPromptText = 7;      // light grey on black
inline constexpr std::uint8_t kAttrPromptField = 15;    // bright white on black
inline constexpr std::uint8_t kAttrGoalMark = 47;       // bright white on green: toward the goal

}  // namespace bw
