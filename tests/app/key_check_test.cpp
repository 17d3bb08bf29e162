// The key check (--keys) on screens of 25 and 24 rows: the log ends two rows
// above the bottom, the F10 notice sits on the bottom row.
#include "app/key_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_text.h"
#include "support/scripted_terminal.h"

namespace bw {
namespace {

TEST(KeyCheck, TheLogAndTheNoticeFollowTheScreensHeight) {
  for (const int lines : {25, 24}) {
    SCOPED_TRACE(lines);
    // Thirty letters, more than the log holds, then one F10.
    std::vector<KeyPress> keys;
    for (int i = 0; i < 30; ++i)
      keys.push_back(KeyFor(std::string(1, static_cast<char>('a' + i % 26))));
    keys.push_back(KeyFor("F10"));
    ScriptedTerminal terminal(keys);
    terminal.Height = lines;
    Screen screen(terminal);
    ASSERT_EQ(screen.Model.Rows, lines);
    EXPECT_THROW(RunKeyCheck(screen), ScriptExhausted);
    const ScreenModel& seen = terminal.LastPresented;
    EXPECT_EQ(TextAt(seen, lines, 1, 33), "F10 once more ends the key check.");
    // The log runs from row 5 to two rows above the bottom; the newest entry
    // (the F10) is last, the row under it blank.
    EXPECT_EQ(TextAt(seen, lines - 2, 1, 5), "\"F10\"");
    EXPECT_EQ(TextAt(seen, lines - 1, 1, 80), std::string(80, ' '));
    const int logRows = lines - 2 - 5 + 1;
    // The oldest shown is the letter logRows - 1 keys before the F10.
    const char oldest = static_cast<char>('a' + (30 - (logRows - 1)) % 26);
    EXPECT_EQ(TextAt(seen, 5, 1, 3), std::string("\"") + oldest + "\"");
  }
}

}  // namespace
}  // namespace bw
