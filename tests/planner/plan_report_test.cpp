// The plan and the goal in words: what --plan prints and the plan window
// shows.
#include "planner/plan_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hand_catalogue.h"

namespace bw {
namespace {

using test::kNeedsNo;

// 0 Alp, 1 Sec (needs "no"), 2 Spy (needs Sec), 3 "..." Future Technology,
// 4 Bro, 5 Cer.
Catalogue Named() {
  Catalogue catalogue =
      test::MakeCatalogue({{"Alp"}, {"Sec", kNeedsNo}, {"Spy", 1}, {"...", 0}, {"Bro"}, {"Cer"}});
  // Entry i names record i, so the order must follow the catalogue built above. Full names differ
  // from the abbreviations, which lets a test tell which of the two was printed: record 1 reads
  // "Secret (Sec)".
  const char* names[] = {"Alphabet",          "Secret",         "Spying",
                         "Future Technology", "Bronze Working", "Ceremonial Burial"};
  for (std::size_t i = 0; i < 6; ++i) catalogue.Records[i].Name = names[i];
  catalogue.RepeatableIndex = 3;
  return catalogue;
}

TEST(PlanReport, AnAdvanceThatNeedsNoCanNeverBeResearched) {
  const Catalogue catalogue = Named();
  struct Case {
    AdvanceIndex Target;
    AdvanceIndex Blocker;
    std::string Line;
  };
  // In the first row the target is its own blocker. In the second, Spy (2) is held up by its
  // prerequisite Sec (1), so the line has to name both.
  const Case cases[] = {
      {1, 1, "Secret (Sec) can never be researched under these rules"},
      {2, 1,
       "Spying (Spy) cannot be reached: it needs Secret (Sec), which can never be researched "
       "under these rules"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    // Filled in by hand, without running the planner, so only the wording is under test here.
    ResearchPlan plan;
    plan.Outcome = PlanOutcome::NeedsNo;
    plan.BlockedTarget = c.Target;
    plan.Blocker = c.Blocker;
    EXPECT_EQ(PlanReport(catalogue, plan, test::SetOf({c.Target})),
              std::vector<std::string>{c.Line});
  }
}

// "..." would read as a text cut short wherever the goal is shown.
TEST(PlanReport, FutureTechnologyGoesByItsNameAlone) {
  const Catalogue catalogue = Named();
  EXPECT_EQ(DescribeAdvance(catalogue, 3), "Future Technology");
  EXPECT_EQ(DescribeAdvances(catalogue, test::SetOf({0, 3})),
            "Alphabet (Alp) and Future Technology");
  ResearchPlan plan;
  plan.Outcome = PlanOutcome::Planned;
  // Step 2 takes the repeatable advance: its abbreviation column stays blank, but the name still
  // lines up with "Alphabet" in the row above.
  plan.Steps = {PlanStep{1, 0}, PlanStep{2, 3}};
  EXPECT_EQ(PlanReport(catalogue, plan, test::SetOf({3})),
            (std::vector<std::string>{"2 steps to Future Technology", "   1  Alp  Alphabet",
                                      "   2       Future Technology"}));
}

// Builds a two-step view whose goal is always advance 5. `marked` must not be empty, because its
// lowest member becomes step 1: {0, 3, 5} gives the steps 0, 5. With {5} both steps name advance
// 5, which does no harm as the steps are only printed.
GoalView Planned(const AdvanceSet& marked, const AdvanceSet& needed) {
  GoalView view;
  view.Status = GoalStatus::Planned;
  view.Targets = {5};
  view.Plan.Outcome = PlanOutcome::Planned;
  view.Plan.Steps = {PlanStep{1, static_cast<AdvanceIndex>(marked.Lowest())}, PlanStep{2, 5}};
  view.Marked = marked;
  view.Needed = needed;
  return view;
}

TEST(GoalReport, SaysWhatTheMarksMeanAndNamesTheMarkedDetours) {
  const Catalogue catalogue = Named();
  const std::string meaning = "Each marked advance begins a shortest plan: ";
  const std::string why =
      "A plan may need a detour: the game hides one group of advances at each choice.";
  struct Case {
    const char* What;
    AdvanceSet Marked;
    AdvanceSet Needed;
    std::vector<std::string> Tail;  // the lines after the plan's
  };
  // The detour line lists the marked advances that are not needed: {0, 3, 5} without {5} leaves
  // Alp and Future Technology. In the first row nothing is left, so the line is absent.
  const Case cases[] = {
      {"all needed", test::SetOf({5}), test::SetOf({5}), {"", meaning + "Cer.", why}},
      {"some not needed",
       test::SetOf({0, 3, 5}),
       test::SetOf({5}),
       {"", meaning + "Alp, Future Technology, Cer.",
        "Marked, not needed by the goal (detours): Alp, Future Technology.", why}},
      {"only detours",
       test::SetOf({4}),
       test::SetOf({5}),
       {"", meaning + "Bro.", "Marked, not needed by the goal (detours): Bro.", why}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const GoalView view = Planned(c.Marked, c.Needed);
    const std::vector<std::string> lines = GoalReport(catalogue, view);
    const std::vector<std::string> plan = PlanReport(catalogue, view.Plan, test::SetOf({5}));
    // Must stop the test on a mismatch: with fewer lines than the plan has, the iterator ranges
    // below would run past the end.
    ASSERT_EQ(lines.size(), plan.size() + c.Tail.size());
    EXPECT_EQ(
        std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(plan.size())),
        plan);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(plan.size()), lines.end()),
              c.Tail);
  }
  // Nothing marked (no plan, or none proven): no word about marks.
  GoalView none = Planned(test::SetOf({5}), test::SetOf({5}));
  // Cleared only after the view is built, since the helper takes its first step from the marked
  // set.
  none.Marked.Clear();
  EXPECT_TRUE(MarkLines(catalogue, none).empty());
}

}  // namespace
}  // namespace bw
