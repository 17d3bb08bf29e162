// What choosing the advance under the cursor costs the goal, on the name line.
#include "widgets/name_line.h"

#include <gtest/gtest.h>

#include <string>

#include "base/code_pages.h"
#include "support/hand_catalogue.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"

namespace bw {
namespace {

GoalView ViewOf(GoalStatus status, int stepsLeft) {
  GoalView view;
  view.Status = status;
  view.Targets = {3};
  view.StepsLeft = stepsLeft;
  view.OfferPlan.fill(kNoPlan);
  view.OfferPlan[0] = 5;
  view.OfferPlan[1] = 7;
  view.OfferPlan[2] = 1;
  return view;
}

TEST(GoalCost, TheLengthWhenChosenAndTheDifferenceToTheShortest) {
  const AdvanceSet choices = test::SetOf({0, 1, 2, 4});
  struct Case {
    GoalStatus Status;
    int StepsLeft;
    AdvanceIndex Advance;
    std::string Text;
  };
  const Case cases[] = {
      {GoalStatus::Planned, 5, 0, "goal 5 steps, +0"},
      {GoalStatus::Planned, 5, 1, "goal 7 steps, +2"},
      {GoalStatus::Planned, 1, 2, "goal 1 step, +0"},
      {GoalStatus::Planned, 5, 4, "goal: no plan found"},
      // Not a choice now: hidden, or known already.
      {GoalStatus::Planned, 5, 5, ""},
      // While the shortest is not proven there is nothing to compare with.
      {GoalStatus::Unproven, 6, 1, "goal 7 steps"},
      {GoalStatus::Unproven, 6, 4, "goal: no plan found"},
      {GoalStatus::None, 0, 0, ""},
      {GoalStatus::Reached, 0, 0, ""},
      {GoalStatus::Unreachable, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(GoalCostText(ViewOf(c.Status, c.StepsLeft), choices, c.Advance), c.Text);
  }
}

// An offer the search did not settle costs at least its bound, whether the
// answer as a whole is proven (it takes longer than the shortest) or not:
// never "no plan".
TEST(GoalCost, AnOfferNotSettledIsAtLeastItsBound) {
  const AdvanceSet choices = test::SetOf({0, 1, 2, 4});
  for (const GoalStatus status : {GoalStatus::Planned, GoalStatus::Unproven}) {
    GoalView view = ViewOf(status, 5);
    view.OfferPlan[4] = 9;
    view.AtLeast.Insert(4);
    EXPECT_EQ(GoalCostText(view, choices, 4), "goal >=9 steps");
    EXPECT_EQ(GoalCostText(view, choices, 1), status == GoalStatus::Planned ? "goal 7 steps, +2"
                                                                            : "goal 7 steps");
  }
}

TEST(GoalCost, StandsAfterTheNameBeforeWhatTheAdvanceOpens) {
  Catalogue catalogue = test::MakeCatalogue({{"Alp"}, {"Wri", 0}});
  catalogue.Records[0].Name = "Alphabet";
  EXPECT_EQ(NameLineText(catalogue, 0, "goal 7 steps, +2"),
            "Alphabet \u00B7 goal 7 steps, +2 \u00B7 opens: Wri");
  EXPECT_EQ(NameLineText(catalogue, 0), "Alphabet \u00B7 opens: Wri");
  catalogue.Records[1].Name = "Writing";
  // What it opens names Future Technology in full: "..." would read as a cut.
  Catalogue future = test::MakeCatalogue({{"Env"}, {"...", 0}});
  future.Records[0].Name = "Environmentalism";
  future.Records[1].Name = "Future Technology";
  future.RepeatableIndex = 1;
  EXPECT_EQ(NameLineText(future, 0), "Environmentalism \u00B7 opens: Future Technology");
  EXPECT_EQ(NameLineText(catalogue, 1, "goal 1 step, +0"), "Writing \u00B7 goal 1 step, +0")
      << "an advance that opens nothing";
}

// A text too long for the name line (the rule's width, 75 columns between
// its ends) names fewer of the advances it opens, whole, and how many more;
// the name, the goal's cost and the count of choices stay whole, and no cut
// follows a figure.
TEST(NameLine, ALongTextNamesFewerOfWhatItOpensAndHowManyMore) {
  struct Case {
    std::string Text;
    std::string Shown;
  };
  std::string many = "Alphabet \xFA goal 6 steps, +0 \xFA opens: B10";
  for (int i = 11; i < 30; ++i) many += ", B" + std::to_string(i);
  const std::string counted = std::string(50, 'x') + " \xFA opens: Future Technology, Philosophy";
  const Case cases[] = {
      {many,
       "Alphabet \xFA goal 6 steps, +0 \xFA opens: B10, B11, B12, B13, B14 and 15 more"},
      {"Ceremonial Burial \xFA goal >=48 steps \xFA opens: Monarchy, Philosophy, Mysticism, "
       "Future Technology",
       "Ceremonial Burial \xFA goal >=48 steps \xFA opens: Monarchy and 3 more"},
      // The longest name, a cost and the count near the limit: how many it
      // opens still fits.
      {"Advanced Flight X123 \xFA goal 9 steps, +2 \xFA 3 choices left \xFA opens: "
       "Mon, Philosophy, Mysticism, Ast",
       "Advanced Flight X123 \xFA goal 9 steps, +2 \xFA 3 choices left \xFA opens 4 advances"},
      // Not even one name fits: how many.
      {counted, std::string(50, 'x') + " \xFA opens 2 advances"},
      {std::string(50, 'x') + " \xFA opens: Future Technology and Philosophy",
       std::string(50, 'x') + " \xFA opens 1 advance"},
      {"Alphabet \xFA opens: CoL", "Alphabet \xFA opens: CoL"},
      // Not even the count fits: the name and the cost alone, whole.
      {std::string(55, 'y') + " \xFA goal >=12 steps \xFA opens: Mon, Phi",
       std::string(55, 'y') + " \xFA goal >=12 steps"},
      // The columns past the old half rule are used.
      {"Ceremonial Burial \xFA goal 56 steps, +0 \xFA opens: Mon, Phi, Mys, Ast",
       "Ceremonial Burial \xFA goal 56 steps, +0 \xFA opens: Mon, Phi, Mys, Ast"},
      {std::string(90, 'x'), std::string(72, 'x') + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shown);
    ScriptedTerminal terminal;
    Screen screen{terminal};
    // The table is in the cells' code page 437, as the screen reads back.
    ShowNameLine(screen, 17, Utf8FromCodePage(CodePage::Dos437, c.Text));
    std::string shown = TextAt(screen.Model, 17, 4, kNameLineColumns - 3);
    shown.erase(shown.find_last_not_of(std::string(" \xC4", 2)) + 1);
    EXPECT_EQ(shown, c.Shown);
  }
}

// Fewer than ten research choices before the game's step limit: how many.
TEST(NameLine, CountsTheResearchChoicesLeftNearTheStepLimit) {
  const struct {
    int Step;
    const char* Text;
  } cases[] = {
      {1, ""},
      {kStepLimit - 10, ""},
      {kStepLimit - 9, "9 choices left"},
      {kStepLimit - 2, "2 choices left"},
      {kStepLimit - 1, "1 choice left"},
      {kStepLimit, "no choice left"},
  };
  for (const auto& c : cases) EXPECT_EQ(ChoicesLeftText(c.Step), c.Text) << c.Step;
  Catalogue catalogue = test::MakeCatalogue({{"Alp"}, {"Wri", 0}});
  catalogue.Records[0].Name = "Alphabet";
  EXPECT_EQ(NameLineText(catalogue, 0, "goal 7 steps, +2", "3 choices left"),
            "Alphabet \u00B7 goal 7 steps, +2 \u00B7 3 choices left \u00B7 opens: Wri");
  EXPECT_EQ(NameLineText(catalogue, 0, "", "1 choice left"),
            "Alphabet \u00B7 1 choice left \u00B7 opens: Wri");
}

}  // namespace
}  // namespace bw
