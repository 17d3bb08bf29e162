// Where the screen sits in terminals of every size, and the Esc delay.
#include "terminal/screen_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/cell.h"

#ifndef _WIN32  // the escape delay is curses' own
#include "terminal/escape_delay.h"
#endif

namespace bw {
namespace {

TEST(ScreenFit, TheHeightFollowsTheTerminalsLines) {
  EXPECT_EQ(ScreenRowsFor(24), 24);
  EXPECT_EQ(ScreenRowsFor(25), 25);
  EXPECT_EQ(ScreenRowsFor(43), 25);
  // Too small for either: the shorter screen, so the notice asks for the least.
  EXPECT_EQ(ScreenRowsFor(20), 24);
  EXPECT_EQ(ScreenRowsFor(0), 24);
}

TEST(ScreenFit, CentredInLargerTerminalsRefusedInSmallerOnes) {
  struct Case {
    int Lines, Columns, Rows;
    bool Fits;
    int Top, Left;
  };
  const Case cases[] = {
      {25, 80, 25, true, 0, 0},    {24, 80, 24, true, 0, 0},   {25, 80, 24, true, 0, 0},
      {26, 81, 24, true, 1, 0},    {43, 132, 25, true, 9, 26}, {43, 132, 24, true, 9, 26},
      {50, 200, 25, true, 12, 60}, {24, 80, 25, false, 0, 0},  {25, 79, 25, false, 0, 0},
      {23, 80, 24, false, 0, 0},   {20, 60, 24, false, 0, 0},  {1, 1, 24, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Columns) + "x" + std::to_string(c.Lines) + " for " +
                 std::to_string(c.Rows) + " rows");
    const ScreenPlacement at = PlaceScreen(c.Lines, c.Columns, c.Rows);
    EXPECT_EQ(at.Fits, c.Fits);
    EXPECT_EQ(at.Top, c.Top);
    EXPECT_EQ(at.Left, c.Left);
  }
}

#ifndef _WIN32
TEST(EscapeDelay, ThePlayersSettingWhenItIsANumber) {
  EXPECT_EQ(EscapeDelayMs(nullptr), 25);
  EXPECT_EQ(EscapeDelayMs(""), 25);
  EXPECT_EQ(EscapeDelayMs("300"), 300);
  EXPECT_EQ(EscapeDelayMs("0"), 0);
  EXPECT_EQ(EscapeDelayMs("fast"), 25);
  EXPECT_EQ(EscapeDelayMs("100ms"), 25);
  EXPECT_EQ(EscapeDelayMs("-5"), 25);
  EXPECT_EQ(EscapeDelayMs("99999999999999999999"), 25);
}
#endif

}  // namespace
}  // namespace bw
