/*
 * Draws message and question boxes over a patterned screen and checks their exact cells, the keys
 * they take and the screen they leave behind. The fixture paints the rows, shows a window and
 * takes a snapshot; each test feeds keys, runs a box to its end and then compares. A box is gone
 * from the model once its run is over, so its looks are read from the last picture the terminal
 * was given. Keys must be fed before the box is run, because the run returns only when the box
 * closes or throws when the script ends.
 */
#include "textui/message_box.h"

#include <gtest/gtest.h>

#include <string>

#include "base/fatal_error.h"
#include "support/screen_text.h"
#include "support/run_window.h"
#include "support/scripted_terminal.h"

namespace bw {
namespace {

// Differs from the attributes 127 and 0 of the window underneath, so box cells stand out from it.
constexpr std::uint8_t kBoxAttr = 79;

void ShowMessage(Screen& screen, std::string_view first, std::string_view second,
                 std::uint8_t attr) {
  test::RunWindow<MessageBox>(screen, first, second, attr);
}

// The answer arrives through the callback while RunWindow is still running, which is why a local
// captured by reference is enough.
bool AskYesNo(Screen& screen, std::string_view question, std::uint8_t attr) {
  bool answer = false;
  test::RunWindow<YesNoQuestion>(screen, question, QuestionOptions{.Attr = attr},
                                 [&answer](EventLoop&, bool yes) { answer = yes; });
  return answer;
}

class MessageBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Each row gets its own letter and attribute (row 1 is 'B' in attribute 1), so cells put back
    // on the wrong row are noticed.
    for (int row = 1; row <= kScreenRows; ++row)
      WriteOnScreen(screen, std::string(kScreenColumns, static_cast<char>('A' + row)), row, 1,
                    static_cast<std::uint8_t>(row));
    ASSERT_TRUE(OpenWindow(screen, step,
                           {.Left = 1,
                            .Top = 2,
                            .Right = 80,
                            .Bottom = 16,
                            .Clear = false,
                            .WindowAttr = 127,
                            .FrameAttr = 0,
                            .HeaderAttr = 0}));
    ASSERT_TRUE(ShowWindow(screen, step));
    // Taken after the window is shown, since that window belongs to the picture a closing box must
    // restore.
    before = screen.Model;
  }

  // The box as drawn (presented when it waited for its key) spans exactly
  // these frame corners, everything in the box's attribute.
  void ExpectBox(const ScreenModel& seen, int left, int top, int right, int bottom) {
    EXPECT_EQ(seen.At(top, left).Char, U'╔');
    EXPECT_EQ(seen.At(top, right).Char, U'╗');
    EXPECT_EQ(seen.At(bottom, left).Char, U'╚');
    EXPECT_EQ(seen.At(bottom, right).Char, U'╝');
    for (int row = 1; row <= kScreenRows; ++row)
      for (int column = 1; column <= kScreenColumns; ++column) {
        // ASSERT leaves this helper at the first wrong cell, so one misplaced box does not report
        // a failure for each cell of the screen.
        const bool inBox = row >= top && row <= bottom && column >= left && column <= right;
        if (inBox)
          ASSERT_EQ(seen.At(row, column).Attr, kBoxAttr) << row << "," << column;
        else
          ASSERT_EQ(seen.At(row, column), before.At(row, column)) << row << "," << column;
      }
  }

  void ExpectScreenAsBefore() { EXPECT_TRUE(ScreenRestored(screen, before, step)); }

  // Declared before the screen, which is built on it; members are constructed in this order.
  ScriptedTerminal term;
  Screen screen{term};
  Window step;
  ScreenModel before;
};

TEST_F(MessageBoxTest, OneLineBoxIsFiveRowsWithTheTextInTheMiddle) {
  term.Feed(Keys({"F4"}));  // a key without a name closes it too
  ShowMessage(screen, "Lack of memory", "", kBoxAttr);
  const ScreenModel& seen = term.LastPresented;
  // w = 14: columns (76 - 14) div 2 .. (84 + 14) div 2, rows 10..14.
  ExpectBox(seen, 31, 10, 49, 14);
  EXPECT_EQ(TextAt(seen, 11, 32, 17), std::string(17, ' '));
  // Inside columns are 32..48, so the text starts at (32 + 48 - 1) div 2 - 14 div 2 + 1 = 33. That
  // leaves one blank before it and two after.
  EXPECT_EQ(TextAt(seen, 12, 32, 17), " Lack of memory  ");
  EXPECT_EQ(TextAt(seen, 13, 32, 17), std::string(17, ' '));
  ExpectScreenAsBefore();
}

TEST_F(MessageBoxTest, TwoLineBoxCentresTheShorterLineUnderTheLonger) {
  term.Feed(Keys({"ESC"}));
  const std::string first = "If you want to change number of free advances";
  const std::string second = "then go back to the start first";
  // The expected columns are worked out from this length: the frame runs from (76 - 45) div 2 = 15
  // to (84 + 45) div 2 = 64. Another text would need other numbers.
  ASSERT_EQ(first.size(), 45u);
  ShowMessage(screen, first, second, kBoxAttr);
  const ScreenModel& seen = term.LastPresented;
  // The second line makes the box one row taller, 10..15, with the texts on rows 12 and 13.
  ExpectBox(seen, 15, 10, 64, 15);
  // Inside columns 16..63: the long line from column 39 - 22 + 1 = 18, the
  // short one from 39 - 15 + 1 = 25.
  EXPECT_EQ(TextAt(seen, 12, 16, 48), "  " + first + " ");
  EXPECT_EQ(TextAt(seen, 13, 16, 48), std::string(9, ' ') + second + std::string(8, ' '));
  EXPECT_EQ(TextAt(seen, 14, 16, 48), std::string(48, ' '));
  ExpectScreenAsBefore();
}

// The opposite of a yes/no question, which drops what was typed before it. Here x closes the box
// at once and y is left for whoever reads next.
TEST_F(MessageBoxTest, MessageTakesTheKeyTypedAheadWithoutFlushing) {
  term.Feed(Keys({"x", "y"}));
  ShowMessage(screen, "Lack of memory", "", kBoxAttr);
  EXPECT_EQ(term.KeysLeft(), 1u) << "exactly one key is read";
  EXPECT_EQ(term.Presents, 1) << "the box was drawn before the key was taken";
  ExpectScreenAsBefore();
}

TEST_F(MessageBoxTest, TheWheelIsNoAnswerAClickIs) {
  KeyPress wheel;
  wheel.Scan = scan::WheelDown;
  KeyPress click;
  click.Scan = scan::MouseClick;
  // The x behind the click shows which press closed the box: had the click been passed over, x
  // would have been read and no key left.
  term.Feed({wheel, wheel, click, KeyFor("x")});
  ShowMessage(screen, "Lack of memory", "", kBoxAttr);
  EXPECT_EQ(term.KeysLeft(), 1u) << "the click closed the box, the wheel did not";
  ExpectScreenAsBefore();
}

TEST_F(MessageBoxTest, OverlongLinesAreCutSoTheBoxFits) {
  const std::string name(200, 'n');
  term.Feed(Keys({"a"}));
  ShowMessage(screen, "Cannot read " + name, "", kBoxAttr);
  const ScreenModel& seen = term.LastPresented;
  // 74 characters is the widest line: frame columns 1..79.
  ExpectBox(seen, 1, 10, 79, 14);
  // A line cut to fit ends with the cut mark.
  EXPECT_EQ(TextAt(seen, 12, 3, 74), ("Cannot read " + name).substr(0, 71) + "...");
  ExpectScreenAsBefore();

  // The limit from both sides: 74 characters stay whole, while 80 are cut to 71 and the mark.
  const std::string widest(74, 'w');
  term.Feed(Keys({"a"}));
  ShowMessage(screen, widest, widest + "longer", kBoxAttr);
  ExpectBox(term.LastPresented, 1, 10, 79, 15);
  EXPECT_EQ(TextAt(term.LastPresented, 12, 3, 74), widest) << "a line that fits is whole";
  EXPECT_EQ(TextAt(term.LastPresented, 13, 3, 74), widest.substr(0, 71) + "...");
  ExpectScreenAsBefore();

  term.Feed(Keys({"WAIT", "y"}));
  EXPECT_TRUE(AskYesNo(screen, name, kBoxAttr));
  // A question's right edge lies one column further out than a message's: 80 instead of 79 for 74
  // characters. Its inside is then 2..79 and the text starts in column 4.
  ExpectBox(term.LastPresented, 1, 10, 80, 14);
  EXPECT_EQ(TextAt(term.LastPresented, 12, 4, 74), name.substr(0, 71) + "...");
  ExpectScreenAsBefore();
}

TEST_F(MessageBoxTest, ExitQuestionBoxSpansItsColumnsAndWaitsForAnAnswer) {
  // The first y comes before WAIT and is dropped; otherwise the answer would be yes. Then ENTER
  // and a are passed over until N answers.
  term.Feed(Keys({"y", "ENTER", "WAIT", "ENTER", "a", "N"}));
  EXPECT_FALSE(AskYesNo(screen, "Exit?  Y/N", kBoxAttr));
  const ScreenModel& seen = term.LastPresented;
  // Ten characters give 33..48, where a message of that length would end in column 47.
  ExpectBox(seen, 33, 10, 48, 14);
  EXPECT_EQ(TextAt(seen, 12, 34, 14), "  Exit?  Y/N  ");
  EXPECT_EQ(TextAt(seen, 11, 34, 14), std::string(14, ' '));
  EXPECT_EQ(TextAt(seen, 13, 34, 14), std::string(14, ' '));
  EXPECT_EQ(term.KeysLeft(), 0u);
  ExpectScreenAsBefore();

  for (const char* yes : {"y", "Y"}) {
    term.Feed(Keys({"WAIT", "F1", yes}));
    EXPECT_TRUE(AskYesNo(screen, "Exit?  Y/N", kBoxAttr)) << yes;
    ExpectScreenAsBefore();
  }
  term.Feed(Keys({"WAIT", "ESC"}));
  EXPECT_FALSE(AskYesNo(screen, "Exit?  Y/N", kBoxAttr));
  ExpectScreenAsBefore();
}

// The exception leaves through the running box, which must take itself off the screen on the way
// out. The first call finds no keys at all, and the second reads an x that is no answer.
TEST_F(MessageBoxTest, AStopWhileABoxWaitsLeavesNoBoxBehind) {
  EXPECT_THROW(ShowMessage(screen, "Lack of memory", "", kBoxAttr), ScriptExhausted);
  ExpectScreenAsBefore();
  term.Feed(Keys({"WAIT", "x"}));
  EXPECT_THROW(AskYesNo(screen, "Exit?  Y/N", kBoxAttr), ScriptExhausted);
  ExpectScreenAsBefore();
}

}  // namespace
}  // namespace bw
