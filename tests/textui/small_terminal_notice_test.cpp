// The notice of a terminal too small for the screen, with its way out.
#include "textui/small_terminal_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

TEST(SmallTerminalNotice, TheNoticeNamesTheSizeNeededAndTheWayOut) {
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

TEST(SmallTerminalNotice, UnderTheNoticeOnlyTheQuitKeysAskAndOnlyYQuits) {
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
    bool asking = false;
    std::vector<NoticeKey> effects;
    for (const KeyPress& key : c.Keys) effects.push_back(NoticeKeyPressed(asking, key));
    EXPECT_EQ(effects, c.Effects);
  }
}

}  // namespace
}  // namespace bw
