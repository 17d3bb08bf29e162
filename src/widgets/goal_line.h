#pragma once
// The research goal on row 1, right of the free-advance status: the goal and
// the steps left to it ("Goal Mon+Phi: 5 steps"), "detour" when the next step
// must be one, "Goal reached: Mon", "Goal Mon cannot be reached".
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "planner/goal_view.h"
#include "textui/screen.h"

namespace bw {

// The line for a field of `width` columns; empty without a goal. The goal is
// always named: when all its names do not fit, the first ones and "+N more".
// When no form fits, the shortest one, longer than `width`. An unproven view
// whose proof is under way (`proving`, as its session tells) says "proving".
std::string GoalLineText(const Catalogue& catalogue, const GoalView& view, int width,
                         bool proving = false);

// Where the free-advance status stands on its row.
struct StatusRow {
  int Row = 1;
  int StatusColumn = 1;
  std::string_view Status = {};
};

// Draws the row: the status, then the goal's line ending at column 80. A
// goal whose shortest form does not fit right of the status moves the status
// left as far as it needs; without a goal the row is the status alone.
void DrawGoalRow(Screen& screen, const Catalogue& catalogue, const GoalView& view,
                 const StatusRow& row, bool proving);

}  // namespace bw
