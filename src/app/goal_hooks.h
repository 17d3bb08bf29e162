#pragma once
// Where the program body meets the research goal: set from the command line
// or read from the file beside the save file at start, changed with F2,
// written back when it changes, and worked out again for each new history.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"

namespace bw {

// The goal of "game.sav" is kept in "game.sav.goal", so the save file keeps
// its format.
inline constexpr std::string_view kGoalFileSuffix = ".goal";

// Right after start-up (the catalogue read): the text of --goal, if given,
// taken for the goal to start with; one that names no advance ends the run
// with the reason.
void TakeGoalText(Program& program, const std::optional<std::string>& goalText);

// After the save file's load: the goal of --goal, kept in the goal file, or
// else the goal read from that file. A goal file that names nothing is
// reported in a box and left as it is.
void LoadGoal(Program& program);

// Sets the goal (empty: none) and keeps it in the goal file; a file that
// cannot be written is reported in a box, and the goal holds for the run.
void SetGoal(Program& program, const std::vector<AdvanceIndex>& targets);

// The goal's view for the history as it is now, worked out again only when
// the history or the goal changed since the last time.
const GoalView& CurrentGoalView(Program& program);

// Row 1 right of the free-advance status: the goal and the steps left;
// without a goal, the row as the status line alone draws it.
void DrawGoalStatus(Program& program, const GoalView& view);

// The first line of a goal file; false when there is no file to read (none
// yet, a directory, unreadable), with the system's error number when asked.
bool ReadGoalFile(const std::filesystem::path& file, std::string& line, int* errorNumber = nullptr);

// The goal in words for the editor and the file: "Mon, Phi".
std::string GoalText(const Program& program);

}  // namespace bw
