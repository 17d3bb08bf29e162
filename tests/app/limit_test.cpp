// The step limit reached through a long history: the limit messages, the
// steps taken back after them, and which message comes next.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_fixture.h"

namespace bw::test {
namespace {

// 141 saved copies of C00 bring the step count to 142, where no new advance
// can be chosen; one advance (C01) is offered at every step, so every block
// is one column wide and the current one stands at columns 77..80.
HeadlessSetup AtTheLimit(std::vector<KeyPress> keys, std::vector<int> draws) {
  std::string saved = "0\r\n";
  for (int i = 0; i < 141; ++i) saved += "C00\r\n";
  HeadlessSetup setup = Game(ChainRules(20), {"g.sav"}, std::move(keys));
  setup.SaveText = saved;
  setup.Draws = std::move(draws);
  return setup;
}

// The last label of the strip: the current step's.
std::string CurrentLabel(const ScreenModel& model) {
  const std::string labels = Labels(model);
  return labels.substr(labels.rfind(' ') + 1);
}

bool MessageShown(const ScreenModel& model, const std::string& text) {
  return RowText(model, 12).find(text) != std::string::npos;
}

TEST(StepLimit, TheHistoryReachesTheLimit) {
  const HeadlessResult run = RunHeadless(AtTheLimit({}, {}));
  ASSERT_TRUE(run.KeysRanOut);
  // Three digits fill a block of one column: the "=" goes, the number stays whole.
  EXPECT_EQ(TextAt(run.Screen, 2, 76, 5), " 142 ");
  EXPECT_EQ(CursorText(run.Screen), "C01");
}

// Fewer than ten research choices before the limit: the name line counts
// them after the advance's name ("8 choices left"); row 1 stays as it is.
TEST(StepLimit, TheNameLineCountsTheChoicesLeftNearIt) {
  const auto nearTheLimit = [](int saved, std::vector<KeyPress> keys) {
    HeadlessSetup setup = AtTheLimit(std::move(keys), {});
    setup.SaveText = "0\r\n";
    for (int i = 0; i < saved; ++i) *setup.SaveText += "C00\r\n";
    return RunHeadless(setup);
  };
  const struct {
    int Saved;
    std::vector<KeyPress> Keys;
    const char* Line;
  } cases[] = {
      {141, {}, "C01 \xFA no choice left \xFA opens: C02"},
      {140, {}, "C01 \xFA 1 choice left \xFA opens: C02"},
      {133, {}, "C01 \xFA 8 choices left \xFA opens: C02"},
      // The cursor on the advance taken back.
      {133, Script({"BS"}), "C00 \xFA 9 choices left \xFA opens: C01"},
      {133, Script({"BS", "BS"}), "C00 \xFA opens: C01"},
  };
  const std::string row1 = RowText(nearTheLimit(0, {}).Screen, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    const HeadlessResult run = nearTheLimit(c.Saved, c.Keys);
    EXPECT_EQ(NameLine(run.Screen), c.Line) << DumpScreen(run.Screen);
    EXPECT_EQ(RowText(run.Screen, 1), row1);
  }
}

TEST(StepLimit, TheBarbarianMessageTakesBackFiftyTwoSteps) {
  HeadlessResult run = RunHeadless(AtTheLimit(Script({"ENTER"}), {0}));
  EXPECT_TRUE(MessageShown(run.Screen, "You have unleashed a horde of barbarians!"))
      << DumpScreen(run.Screen);
  EXPECT_EQ(run.DrawsAsked, (std::vector<int>{3}));

  run = RunHeadless(AtTheLimit(Script({"ENTER", "x"}), {0}));
  EXPECT_EQ(CurrentLabel(run.Screen), "=90");
  // The next undo takes back one step only.
  run = RunHeadless(AtTheLimit(Script({"ENTER", "x", "BS"}), {0}));
  EXPECT_EQ(CurrentLabel(run.Screen), "=89");
}

TEST(StepLimit, AnotherMessageTakesBackOneStepAndIsHeldForThreeSteps) {
  // Draws 1 then 3: message 5.
  const std::vector<int> draws = {1, 3, 2, 0};
  HeadlessResult run = RunHeadless(AtTheLimit(Script({"ENTER"}), draws));
  EXPECT_TRUE(MessageShown(run.Screen, "Press any key to continue..."));
  run = RunHeadless(AtTheLimit(Script({"ENTER", "x"}), draws));
  EXPECT_EQ(CurrentLabel(run.Screen), "141");
  EXPECT_EQ(CursorText(run.Screen), "C00");

  // Forward again and refused at once: the same message, nothing drawn.
  run = RunHeadless(AtTheLimit(Script({"ENTER", "x", "CTRL-RIGHT", "ENTER"}), draws));
  EXPECT_TRUE(MessageShown(run.Screen, "Press any key to continue..."));
  EXPECT_EQ(run.DrawsAsked, (std::vector<int>{3, 9}));

  // Two more steps back by the player (three with the automatic one): the
  // next refusal draws a new message (2, then 0: message 2).
  run = RunHeadless(AtTheLimit(
      Script({"ENTER", "x", "BS", "BS", "CTRL-RIGHT", "CTRL-RIGHT", "CTRL-RIGHT", "ENTER"}),
      draws));
  EXPECT_TRUE(MessageShown(run.Screen, "It is enough!")) << DumpScreen(run.Screen);
  EXPECT_EQ(run.DrawsAsked, (std::vector<int>{3, 9, 3, 9}));
}

TEST(StepLimit, AKnownAdvanceIsNoChoiceAndPassesTheLimit) {
  // C00 is known: typing it at the limit records nothing; the prompt says so
  // and Esc leaves the step as it was.
  const HeadlessResult before = RunHeadless(AtTheLimit({}, {0}));
  const HeadlessResult run = RunHeadless(AtTheLimit(Script({"c", "0", "0", "ENTER", "ESC"}), {0}));
  EXPECT_TRUE(run.DrawsAsked.empty());
  EXPECT_EQ(Differences(before.Screen, run.Screen), "");
}

}  // namespace
}  // namespace bw::test
