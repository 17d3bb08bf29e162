/*
 * Provokes the messages shown at the limit and checks which one is picked, how long it is held and
 * how many steps it takes back. Show scripts the random numbers, runs the message until one key
 * answers it and returns the text read out of the box. The state carried from one message to the
 * next is in help: while LimitHold is above 0 the same message returns without a draw, and
 * NoteStepTakenBack counts the hold down.
 */
#include "widgets/limit_messages.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "session/session.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"

namespace bw {
namespace {

// Hands out the scripted numbers and remembers the ranges asked for.
struct ScriptedRandom : RandomSource {
  // The bound is noted even when no number is left, so a surplus draw both fails the test and
  // appears in Asked. The scripted number is returned unchecked, which lets a test hand out values
  // beyond the bound.
  int Below(int n) override {
    Asked.push_back(n);
    if (Numbers.empty()) {
      ADD_FAILURE() << "a number was drawn that the test did not expect";
      return 0;
    }
    const int next = Numbers.front();
    Numbers.pop_front();
    return next;
  }
  std::deque<int> Numbers;
  std::vector<int> Asked;
};

class LimitMessagesTest : public ::testing::Test {
protected:
  LimitMessagesTest() : screen(terminal) { InitHelp(screen, help, random); }

  // Shows one limit message (answered with a key) and gives its text as boxed.
  std::string Show(std::vector<int> numbers) {
    // An empty list means that no draw is expected: one would be reported by Below, and a number
    // left unused is reported after the run.
    random.Numbers.assign(numbers.begin(), numbers.end());
    random.Asked.clear();
    terminal.Feed(Keys({"x"}));
    EventLoop loop(screen);
    ShowLimitMessage(loop, help, [this](EventLoop&, int message) {
      undoRepeat = StepsTakenBackAtLimit(message);
    });
    loop.Run();
    EXPECT_EQ(terminal.KeysLeft(), 0u) << "the message waits for one key";
    EXPECT_TRUE(random.Numbers.empty()) << "every scripted number is drawn";
    return BoxedText();
  }

  // The one-line box on row 12 of the last screen presented: the text between
  // the frame sides, in white on red.
  std::string BoxedText() {
    const ScreenModel& shown = terminal.LastPresented;
    const std::string row = RowText(shown, 12);
    // Works only because the fixture leaves the screen blank: the first and last characters on the
    // row are then the sides of the frame. Positions in the string count from 0, columns from 1.
    const std::size_t left = row.find_first_not_of(' ');
    const std::size_t right = row.find_last_not_of(' ');
    if (left == std::string::npos || right <= left + 1) return "";
    for (std::size_t column = left; column <= right; ++column)
      EXPECT_EQ(AttrAt(shown, 12, static_cast<int>(column) + 1), kAttrAlert);
    const std::string inside = row.substr(left + 1, right - left - 1);
    const std::size_t first = inside.find_first_not_of(' ');
    const std::size_t last = inside.find_last_not_of(' ');
    return first == std::string::npos ? "" : inside.substr(first, last - first + 1);
  }

  ScriptedTerminal terminal;
  Screen screen;
  // Declared before help, and so destroyed after it. ShowLimitMessage draws from this source
  // without being given it, so help must keep a way to it.
  ScriptedRandom random;
  HelpState help;
  int undoRepeat = 1;
};

struct Draw {
  std::vector<int> Numbers;
  int Index;
  const char* Text;
};

TEST_F(LimitMessagesTest, DrawPicksTheMessageAndOnlyTheFirstCostsFiftyTwoSteps) {
  // The first draw is below 3, and 0 gives message 1 at once. Otherwise a second draw below 9
  // picks message draw + 2, so {2, 5} gives message 7.
  const Draw cases[] = {
      {{0}, 1, "You have unleashed a horde of barbarians!"},
      {{1, 0}, 2, "It is enough!"},
      {{2, 1}, 3, "There is $100,000 at 143"},
      {{1, 2}, 4, "What do you expect here???"},
      {{2, 3}, 5, "Press any key to continue..."},
      {{1, 4}, 6, "Do you learn to count? 143,144,145,146,147..."},
      {{2, 5}, 7, "Did you get lost? 141 is the right direction."},
      {{1, 6}, 8, ":-) You are the king of nosey parkers."},
      {{2, 7}, 9, "We play a multiplayer game at 143. Come in!"},
      {{1, 8}, 10, "What are you looking for?"},
  };
  for (const Draw& d : cases) {
    SCOPED_TRACE("message " + std::to_string(d.Index));
    // Without this the message of the previous case would still be held and the scripted numbers
    // would stay undrawn.
    help.LimitHold = 0;
    undoRepeat = 1;
    EXPECT_EQ(Show(d.Numbers), d.Text);
    EXPECT_EQ(help.LimitIndex, d.Index);
    const std::vector<int> asked = d.Index == 1 ? std::vector<int>{3} : std::vector<int>{3, 9};
    EXPECT_EQ(random.Asked, asked);
    EXPECT_EQ(undoRepeat, d.Index == 1 ? 52 : 1);
    EXPECT_EQ(help.LimitHold, 3);
    EXPECT_EQ(screen.Model.Cells, ScreenModel{}.Cells) << "the box leaves the screen as it was";
  }
}

TEST_F(LimitMessagesTest, HeldMessageRepeatsUntilThreeStepsAreTakenBack) {
  EXPECT_EQ(Show({2, 5}), "Did you get lost? 141 is the right direction.");
  NoteStepTakenBack(help);  // the step the main loop takes back after the message
  // The hold went from 3 to 2, so the message repeats and the hold is 3 again. Two steps back then
  // leave 1, which is still enough to repeat it.
  EXPECT_EQ(Show({}), "Did you get lost? 141 is the right direction.");
  NoteStepTakenBack(help);
  NoteStepTakenBack(help);
  EXPECT_EQ(Show({}), "Did you get lost? 141 is the right direction.")
      << "a new message sets the hold back to three";
  NoteStepTakenBack(help);
  NoteStepTakenBack(help);
  NoteStepTakenBack(help);
  EXPECT_EQ(help.LimitHold, 0);
  EXPECT_EQ(Show({1, 0}), "It is enough!");
}

TEST_F(LimitMessagesTest, HeldBarbariansCostFiftyTwoStepsAgain) {
  EXPECT_EQ(Show({0}), "You have unleashed a horde of barbarians!");
  undoRepeat = 1;  // the main loop puts it back after the 52 steps
  EXPECT_EQ(Show({}), "You have unleashed a horde of barbarians!");
  EXPECT_EQ(undoRepeat, 52);

  // Fifty-two steps back use up the hold, and the hold never goes below 0.
  for (int step = 0; step < 52; ++step) NoteStepTakenBack(help);
  EXPECT_EQ(help.LimitHold, 0);
  undoRepeat = 1;
  EXPECT_EQ(Show({2, 8}), "What are you looking for?");
  EXPECT_EQ(undoRepeat, 1);
}

TEST_F(LimitMessagesTest, NumbersOutOfRangeNeverPickAMissingMessage) {
  // The number of the message is kept within 1 to 10: 40 + 2 becomes 10, and -9 + 2 becomes 1, the
  // message that otherwise needs a first draw of 0.
  EXPECT_EQ(Show({1, 40}), "What are you looking for?");
  help.LimitHold = 0;
  EXPECT_EQ(Show({1, -9}), "You have unleashed a horde of barbarians!");
}

TEST(ClockRandomSourceTest, DrawsEveryNumberBelowTheBoundAndNoOther) {
  ClockRandomSource random;
  for (int n : {1, 3, 9}) {
    std::set<int> seen;
    // With 2000 draws over at most nine values, a value that can come up is practically certain to
    // be seen.
    for (int draw = 0; draw < 2000; ++draw) {
      const int value = random.Below(n);
      ASSERT_GE(value, 0);
      ASSERT_LT(value, n);
      seen.insert(value);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), n) << "bound " << n;
  }
  // No number lies in the range from 0 to below 0, so the answer for an empty range is fixed at 0.
  EXPECT_EQ(random.Below(0), 0);
}

}  // namespace
}  // namespace bw
