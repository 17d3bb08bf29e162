// The goal's text on row 1 in the room the free-advance status leaves.
#include "widgets/goal_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hand_catalogue.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"

namespace bw {
namespace {

Catalogue Catalogue7() {
  Catalogue catalogue =
      test::MakeCatalogue({{"Mon"}, {"Phi"}, {"San"}, {"Eco"}, {"The"}, {"RR"}, {"..."}});
  catalogue.Records[6].Name = "Future Technology";
  catalogue.RepeatableIndex = 6;
  return catalogue;
}

GoalView ViewOf(GoalStatus status, std::vector<AdvanceIndex> targets, int steps, bool detour) {
  GoalView view;
  view.Status = status;
  view.Targets = std::move(targets);
  view.StepsLeft = steps;
  view.Detour = detour;
  return view;
}

TEST(GoalLine, NamesTheGoalInEveryFormAndGivesUpNamesBeforeTheCount) {
  const Catalogue catalogue = Catalogue7();
  struct Case {
    GoalStatus Status;
    std::vector<AdvanceIndex> Targets;
    int Steps;
    bool Detour;
    int Width;
    std::string Text;
    bool Proving = false;  // a proof of the view is under way
  };
  const Case cases[] = {
      {GoalStatus::None, {}, 0, false, 27, ""},
      {GoalStatus::Planned, {0}, 5, false, 27, "Goal Mon: 5 steps"},
      {GoalStatus::Planned, {0}, 1, false, 27, "Goal Mon: 1 step"},
      {GoalStatus::Planned, {0, 1}, 9, false, 27, "Goal Mon+Phi: 9 steps"},
      {GoalStatus::Planned, {0}, 140, true, 27, "Goal Mon: 140 steps, detour"},
      {GoalStatus::Planned, {0, 1, 2, 3, 4}, 29, false, 29, "Goal Mon+Phi+3 more: 29 steps"},
      {GoalStatus::Planned, {0, 1, 2, 3, 4}, 21, false, 26, "Goal Mon+4 more: 21 steps"},
      {GoalStatus::Planned,
       {0, 1, 2, 3, 4, 5},
       56,
       true,
       60,
       "Goal Mon+Phi+San+Eco+The+RR: 56 steps, detour"},
      {GoalStatus::Planned,
       {0, 1, 2, 3, 4, 5},
       56,
       true,
       37,
       "Goal Mon+Phi+4 more: 56 steps, detour"},
      // Too long for the room: the shortest form, still naming the goal.
      {GoalStatus::Planned, {0, 1, 2, 3, 4, 5}, 56, true, 27, "Goal Mon+5 more: 56 steps, detour"},
      // "+1 more" is no shorter than the name it stands for.
      {GoalStatus::Planned, {0, 1}, 12, true, 27, "Goal Mon+Phi: 12 steps, detour"},
      {GoalStatus::Reached, {0}, 0, false, 25, "Goal reached: Mon"},
      {GoalStatus::Reached, {0, 1}, 0, false, 25, "Goal reached: Mon+Phi"},
      {GoalStatus::Reached, {0, 1, 2, 3, 4}, 0, false, 25, "Goal reached: Mon+4 more"},
      {GoalStatus::Unreachable, {5}, 0, false, 27, "Goal RR cannot be reached"},
      {GoalStatus::Unreachable, {0, 1}, 0, false, 27, "Goal Mon+Phi cannot be reached"},
      {GoalStatus::Unproven, {0}, 7, false, 29, "Goal Mon: 7 steps, not proven"},
      // The same words without the unit, not a cut one.
      {GoalStatus::Unproven, {0}, 12, false, 28, "Goal Mon: 12, not proven"},
      {GoalStatus::Unproven, {0}, 12, true, 36, "Goal Mon: 12, detour, not proven"},
      {GoalStatus::Unproven, {0}, 0, false, 27, "Goal Mon: no plan proven"},
      // Future Technology by its name: "..." would read as a cut.
      {GoalStatus::Planned, {6}, 42, false, 60, "Goal Future Technology: 42 steps"},
      {GoalStatus::Planned, {1, 6, 5}, 42, false, 60, "Goal Phi+Future Technology+RR: 42 steps"},
      // While the proof runs row 1 says so, in place of "not proven".
      {GoalStatus::Unproven, {0}, 7, false, 27, "Goal Mon: 7 steps, proving", true},
      {GoalStatus::Unproven, {0, 1, 2}, 15, false, 27, "Goal Mon+2 more: 15 steps, proving", true},
      {GoalStatus::Unproven, {0}, 140, true, 35, "Goal Mon: 140 steps, detour, proving", true},
      {GoalStatus::Unproven, {0}, 0, false, 27, "Goal Mon: proving", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const GoalView view = ViewOf(c.Status, c.Targets, c.Steps, c.Detour);
    const std::string text = GoalLineText(catalogue, view, c.Width, c.Proving);
    EXPECT_EQ(text, c.Text);
  }
}

// The row as the step draws it: the status at column 25 when the goal fits
// right of it, moved left only as far as a goal that does not fit needs.
TEST(GoalLine, TheStatusMovesLeftOnlyForAGoalThatDoesNotFitBesideIt) {
  const Catalogue catalogue = Catalogue7();
  const std::string status = " Number of free advances:  0   ";
  struct Case {
    GoalView View;
    int StatusColumn;
    std::string Goal;
  };
  const Case cases[] = {
      {ViewOf(GoalStatus::None, {}, 0, false), 25, ""},
      {ViewOf(GoalStatus::Planned, {0}, 5, false), 25, "Goal Mon: 5 steps"},
      {ViewOf(GoalStatus::Planned, {0, 1}, 12, true), 22, "Goal Mon+Phi: 12 steps, detour"},
      {ViewOf(GoalStatus::Planned, {0, 1, 2, 3, 4, 5}, 56, true), 19,
       "Goal Mon+5 more: 56 steps, detour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Goal);
    ScriptedTerminal terminal;
    Screen screen{terminal};
    // What an earlier draw left on the row goes.
    WriteOnScreen(screen, std::string(kScreenColumns, 'x'), 1, 1, 7);
    DrawGoalRow(screen, catalogue, c.View, {.Row = 1, .StatusColumn = 25, .Status = status}, false);
    const std::string row = TextAt(screen.Model, 1, 1, kScreenColumns);
    EXPECT_EQ(row.find("Number"), static_cast<std::size_t>(c.StatusColumn)) << row;
    EXPECT_EQ(row.substr(static_cast<std::size_t>(kScreenColumns) - c.Goal.size()), c.Goal) << row;
    EXPECT_EQ(row.substr(0, static_cast<std::size_t>(c.StatusColumn) - 1),
              std::string(static_cast<std::size_t>(c.StatusColumn) - 1, ' '));
    EXPECT_EQ(AttrAt(screen.Model, 1, 1), kAttrBackground);
    if (!c.Goal.empty()) {
      EXPECT_EQ(AttrAt(screen.Model, 1, kScreenColumns), kAttrLabel);
    }
    if (c.StatusColumn != 25) {
      // Moved: one blank between the status and the goal.
      EXPECT_EQ(row[static_cast<std::size_t>(kScreenColumns) - c.Goal.size() - 1], ' ');
      EXPECT_NE(row[static_cast<std::size_t>(kScreenColumns) - c.Goal.size() - 2], ' ');
    }
  }
}

}  // namespace
}  // namespace bw
