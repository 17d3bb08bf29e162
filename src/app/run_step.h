#pragma once
// The research steps: the keys the player presses in the current step's
// block, each handled by a row of one table, and the questions that follow
// them (the exit question, the free advances' question).
#include <cstddef>
#include <string>
#include <string_view>

#include "app/step_screen.h"

namespace bw {

inline constexpr std::string_view kExitQuestion = "Exit?  Y/N";
inline constexpr std::string_view kNoSaveFileLine = "No save file: the history will not be kept.";
inline constexpr std::string_view kFreeRefusedFirst =
    "If you want to change number of free advances";
inline constexpr std::string_view kFreeRefusedSecond = "then go back to the start first";
inline constexpr std::string_view kSaveFailedHint =
    "Fix the cause and press F10 again, or quit without saving.";
inline constexpr std::string_view kQuitUnsavedQuestion = "Quit without saving?  Y/N";

// "Discard the N steps taken back?  Y/N", asked before "+" or "-" forgets them.
std::string DiscardQuestion(std::size_t steps);

// The exit question of the research screen: on Y the history is saved and
// the run ends; should the save fail, the player is told and asked whether
// to quit without it.
void AskExit(EventLoop& loop, StepScreen& screen);

}  // namespace bw
