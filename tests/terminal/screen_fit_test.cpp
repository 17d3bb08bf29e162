// Where the screen sits in terminals of every size, the notice of a terminal
// too small for it with its way out, and the Esc delay.
#include "terminal/screen_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef _WIN32  // the escape delay is curses' own
#include "terminal/escape_delay.h"
#endif

namespace bw {
namespace {

// The result is one of two heights: 25 rows from 25 lines upward, however tall the terminal, and
// 24 for anything less.
TEST(ScreenFit, TheHeightFollowsTheTerminalsLines) {
  EXPECT_EQ(ScreenRowsFor(24), 24);
  EXPECT_EQ(ScreenRowsFor(25), 25);
  EXPECT_EQ(ScreenRowsFor(43), 25);
  // Too small for either: the shorter screen, so the notice asks for the least.
  EXPECT_EQ(ScreenRowsFor(20), 24);
  EXPECT_EQ(ScreenRowsFor(0), 24);
}

// The rows are given apart from the terminal's lines, since a 24-row screen may sit in a taller
// terminal. A refused size must still give 0, 0 as its corner.
TEST(ScreenFit, CentredInLargerTerminalsRefusedInSmallerOnes) {
  struct Case {
    int Lines, Columns, Rows;
    bool Fits;
    int Top, Left;
  };
  // Each offset is half the spare room, rounded down: 43 lines less 25 rows leave 18, so Top is 9,
  // and 132 columns less 80 leave 52, so Left is 26. One spare line or column moves nothing, as
  // with 81 columns. A terminal of 24x80 holds 24 rows but not 25.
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

// The arguments run lines, then columns, while the text names columns first: 20, 60 reads as
// 60x20. The size asked for follows the rows wanted, so 24 lines are still too few for a 25-row
// screen.
TEST(ScreenFit, TheNoticeNamesTheSizeNeededAndTheWayOut) {
  EXPECT_EQ(
      SmallTerminalNoticeLines(20, 60, 24, false),
      (std::vector<std::string>{"Please enlarge the terminal to 80x24 (now 60x20)", "F10: quit"}));
  EXPECT_EQ(SmallTerminalNoticeLines(24, 80, 25, true),
            (std::vector<std::string>{"Please enlarge the terminal to 80x25 (now 80x24)",
                                      "F10: quit", "Exit?  Y/N"}));
  // The note follows the question only while it is asked.
  EXPECT_EQ(
      SmallTerminalNoticeLines(20, 60, 24, false, "No save file"),
      (std::vector<std::string>{"Please enlarge the terminal to 80x24 (now 60x20)", "F10: quit"}));
  EXPECT_EQ(SmallTerminalNoticeLines(20, 60, 24, true, "No save file"),
            (std::vector<std::string>{"Please enlarge the terminal to 80x24 (now 60x20)",
                                      "F10: quit", "Exit?  Y/N", "No save file"}));
}

KeyPress Press(std::uint8_t scanCode, std::uint8_t ch = 0, std::uint8_t shift = 0) {
  return KeyPress{scanCode, ch, shift};
}

TEST(ScreenFit, UnderTheNoticeOnlyTheQuitKeysAskAndOnlyYQuits) {
  // Ctrl+Q carries scan code 0, so it can only be known by its character, 17. The last key has
  // F10's scan code but also a character, and must not count as F10.
  const KeyPress f10 = Press(scan::F10), enter = Press(scan::Enter, 13), y = Press(21, 'y'),
                 bigY = Press(21, 'Y', kShiftLeftShift), n = Press(49, 'n'),
                 esc = Press(scan::Esc, 27), ctrlC = Press(46, 3, kShiftCtrl),
                 ctrlQ = Press(0, 17, kShiftCtrl), ctrlA = Press(30, 1, kShiftCtrl),
                 shiftF10 = Press(scan::F10, 0, kShiftLeftShift), f10Typed = Press(scan::F10, 'x');
  EXPECT_TRUE(IsQuitKey(f10));
  EXPECT_TRUE(IsQuitKey(shiftF10));
  EXPECT_TRUE(IsQuitKey(ctrlC));
  EXPECT_TRUE(IsQuitKey(ctrlQ));
  EXPECT_FALSE(IsQuitKey(ctrlA));
  EXPECT_FALSE(IsQuitKey(enter));
  EXPECT_FALSE(IsQuitKey(y));
  EXPECT_FALSE(IsQuitKey(f10Typed));

  struct Case {
    const char* What;
    std::vector<KeyPress> Keys;
    std::vector<NoticeKey> Effects;
  };
  using enum NoticeKey;
  // While the question stands, a second F10 is dropped and leaves it open. After a take-back, y is
  // dropped again until a quit key asks anew.
  const Case cases[] = {
      {"a y alone does nothing", {y, enter}, {Drop, Drop}},
      {"F10 then Y", {f10, bigY}, {Ask, Quit}},
      {"Ctrl+C then y", {ctrlC, y}, {Ask, Quit}},
      {"Ctrl+Q, other keys, then y", {ctrlQ, enter, f10, y}, {Ask, Drop, Drop, Quit}},
      {"n takes it back", {f10, n, y}, {Ask, TakeBack, Drop}},
      {"Esc takes it back, F10 asks again", {f10, esc, f10, y}, {Ask, TakeBack, Ask, Quit}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // NoticeKeyPressed keeps the question's state in this variable from key to key, so each case
    // needs a fresh one.
    bool asking = false;
    std::vector<NoticeKey> effects;
    for (const KeyPress& key : c.Keys) effects.push_back(NoticeKeyPressed(asking, key));
    EXPECT_EQ(effects, c.Effects);
  }
}

#ifndef _WIN32
// The whole text must be a number from 0 up, otherwise the delay is 25: "100ms" is not cut to 100,
// and 0 is kept as a real setting.
TEST(EscapeDelay, ThePlayersSettingWhenItIsANumber) {
  EXPECT_EQ(EscapeDelayMs(nullptr), 25);
  EXPECT_EQ(EscapeDelayMs(""), 25);
  EXPECT_EQ(EscapeDelayMs("300"), 300);
  EXPECT_EQ(EscapeDelayMs("0"), 0);
  EXPECT_EQ(EscapeDelayMs("fast"), 25);
  EXPECT_EQ(EscapeDelayMs("100ms"), 25);
  EXPECT_EQ(EscapeDelayMs("-5"), 25);
  // Too large even for 64 bits: the default is used, not the largest value that fits.
  EXPECT_EQ(EscapeDelayMs("99999999999999999999"), 25);
}
#endif

}  // namespace
}  // namespace bw
