#pragma once
// One research step: the step's block at the right end of the strip, the
// keys the player presses in it, and the action it ends with.
#include <cstddef>
#include <string>
#include <string_view>

#include "app/program.h"

namespace bw {

inline constexpr std::string_view kExitQuestion = "Exit?  Y/N";
inline constexpr std::string_view kNoSaveFileLine = "No save file: the history will not be kept.";
inline constexpr std::string_view kFreeRefusedFirst =
    "If you want to change number of free advances";
inline constexpr std::string_view kFreeRefusedSecond = "then go back to the start first";
// A block the strip has no room for; in full mode a second line says where
// there is room.
inline constexpr std::string_view kStripFullMessage = "Lack of memory";
inline constexpr std::string_view kStripFullBriefHint = "F5: brief mode needs less room";

// "Discard the N steps taken back?  Y/N", asked before "+" or "-" forgets them.
std::string DiscardQuestion(std::size_t steps);

// The "Lack of memory" box, with the hint in full mode.
void ShowStripFull(Program& program);

// Runs the step until a key ends it, and tells the main loop what to do.
// Changes the history only through HistoryChoose.
ActionCode RunStep(Program& program);

}  // namespace bw
