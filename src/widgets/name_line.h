#pragma once
// The name line: on the rule below the strip, while a step's grid is up, the
// full name of the advance under the cursor, what choosing it costs the goal
// and the advances it opens (those it is a prerequisite of). It takes the
// rule's width, and near the game's step limit says how many research
// choices are left.
#include <string>
#include <string_view>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "planner/goal_view.h"
#include "textui/screen.h"

namespace bw {

// Columns of the rule the name line may use, from column 1: all of them.
inline constexpr int kNameLineColumns = kScreenColumns;

// Below this many research choices before the step limit the name line
// counts them.
inline constexpr int kChoicesLeftShown = 10;

// What choosing `advance` costs the goal, from the view the marks come from:
// "goal 7 steps, +2" (two more than the shortest), "goal 5 steps, +0" (it is
// marked), "goal: no plan found"; without the comparison while the shortest
// is not proven. Empty without a goal to head for, and for an
// advance not among `choices` (the offered advances not known).
std::string GoalCostText(const GoalView& view, const AdvanceSet& choices, AdvanceIndex advance);

// How many research choices are left at `stepCount` before the step limit,
// when fewer than kChoicesLeftShown: "3 choices left"; else empty.
std::string ChoicesLeftText(int stepCount);

// "Bronze Working · goal 7 steps, +2 · 3 choices left · opens: Cur, Mon"
// (the dot is CP437's middle dot); without the goal's part when
// `goalCost` is empty, the count when `choicesLeft` is, and the last part
// for an advance that opens nothing.
std::string NameLineText(const Catalogue& catalogue, AdvanceIndex advance,
                         std::string_view goalCost = {}, std::string_view choicesLeft = {});

// Draws `text` on the rule at screen row `row`, between rule characters; a
// text too long for the name line's columns names fewer of the advances its
// last part opens, whole, and how many more ("opens: Cur, Mon and 3 more"),
// so no cut stands after a figure.
void ShowNameLine(Screen& screen, int row, std::string_view text);
// The plain rule again in the name line's columns.
void ClearNameLine(Screen& screen, int row);

}  // namespace bw
