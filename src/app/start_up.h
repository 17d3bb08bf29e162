#pragma once
// Start-up: the banner, the checks of the rules file and the command line,
// the catalogue, and the fixed background of the screen.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"

namespace bw {

inline constexpr std::string_view kBannerLine =
    "This program helps to plan the research of advances for the game Civilization II";
inline constexpr std::string_view kHelpHint = "F1 = help";
inline constexpr int kRuleRow = 17;

// Writes the banner to `out`, finds rules.txt (at `rules`, or in `directory`
// when it is empty; see LocateRulesFile), checks the parameter count, reads
// the catalogue (in `encoding`, --encoding) and draws the background.
// Every failure ends the run through FatalError.
void StartUp(Program& program, const std::vector<std::string>& params, std::ostream& out,
             const std::filesystem::path& directory, const std::filesystem::path& rules = {},
             RulesEncoding encoding = RulesEncoding::Guess);

// A light-grey screen with the rule on row 17 and "F1 = help" at the
// bottom right; also hides the cursor.
void DrawBackground(Screen& screen);
// The background below the rule for the screen's height now, "F1 = help" on
// its bottom row: all that changes beneath the windows with the height.
void RedrawBackgroundBelowRule(Screen& screen);

}  // namespace bw
