#pragma once
// The research goal on row 1, right of the free-advance status: the goal and
// the steps left to it ("Goal Mon: 5 steps"), "detour" when the next step
// must be one, "Goal reached", "Goal Mon cannot be reached".
#include <string>

#include "catalogue/catalogue.h"
#include "planner/goal_view.h"
#include "textui/screen.h"

namespace bw {

// The text for a field of `width` columns; empty without a goal. The
// abbreviations give way first when the field is short, so the count stays.
std::string GoalLineText(const Catalogue& catalogue, const GoalView& view, int width);

// Writes the text for columns `firstColumn`..80 of row 1, ending at column
// 80; the caller blanks the field first.
void DrawGoalLine(Screen& screen, const Catalogue& catalogue, const GoalView& view,
                  int firstColumn);

}  // namespace bw
