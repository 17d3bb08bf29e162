// The goal's text on row 1 in the room the free-advance status leaves.
#include "widgets/goal_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hand_catalogue.h"

namespace bw {
namespace {

TEST(GoalLine, SaysTheStepsLeftAndGivesUpTheNamesFirstWhenShort) {
  const Catalogue catalogue =
      test::MakeCatalogue({{"Mon"}, {"Phi"}, {"San"}, {"Eco"}, {"The"}, {"RR"}});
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
      {GoalStatus::Planned, {0}, 140, true, 26, "Goal: 140 steps, detour"},
      {GoalStatus::Planned, {0, 1, 2, 3, 4}, 21, false, 27, "Goal: 21 steps"},
      {GoalStatus::Reached, {0}, 0, false, 25, "Goal reached"},
      {GoalStatus::Unreachable, {5}, 0, false, 27, "Goal RR cannot be reached"},
      {GoalStatus::Unreachable, {0, 1}, 0, false, 27, "Goal cannot be reached"},
      {GoalStatus::Unproven, {0}, 7, false, 29, "Goal Mon: 7 steps, not proven"},
      {GoalStatus::Unproven, {0}, 7, false, 25, "Goal: 7 steps, not proven"},
      // Beside a three-digit free count: a shorter word, not a cut one.
      {GoalStatus::Unproven, {0}, 12, false, 25, "Goal: 12 steps, unproven"},
      {GoalStatus::Unproven, {0}, 142, false, 25, "Goal: 142 steps, unproven"},
      {GoalStatus::Unproven, {0}, 0, false, 27, "Goal Mon: no plan proven"},
      // While the proof runs row 1 says so, in place of "not proven".
      {GoalStatus::Unproven, {0}, 7, false, 27, "Goal Mon: 7 steps, proving", true},
      {GoalStatus::Unproven, {0, 1, 2}, 15, false, 27, "Goal: 15 steps, proving", true},
      {GoalStatus::Unproven, {0}, 140, true, 32, "Goal: 140 steps, detour, proving", true},
      {GoalStatus::Unproven, {0}, 0, false, 27, "Goal Mon: proving", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    GoalView view;
    view.Status = c.Status;
    view.Targets = c.Targets;
    view.StepsLeft = c.Steps;
    view.Detour = c.Detour;
    view.Proving = c.Proving;
    const std::string text = GoalLineText(catalogue, view, c.Width);
    EXPECT_EQ(text, c.Text);
    EXPECT_LE(text.size(), static_cast<std::size_t>(c.Width));
  }
}

}  // namespace
}  // namespace bw
