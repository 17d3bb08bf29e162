#include "widgets/help_pages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/screen_text.h"
#include "support/scripted_terminal.h"

namespace bw {
namespace {

// The visible text of each page by row; rows not listed are blank.
const std::map<int, std::string> kPage1 = {
    {1, "The Brindlewortheram for Civilization II, version 0.3 (beta)      help: page 1/2"},
    {3, "Insert every advance you acquire in the Civ2 game (by research, goody huts, di-"},
    {4, "plomacy, free advances obtained at the start...). Then this program will reveal"},
    {5, "the list of advances for next selections of research. This way, you may  plan"},
    {6, "scientific research far ahead."},
    {8, "In the beginning of new Civ2 game, you may get some free advances. If this"},
    {9, "happens, change the number of free advances using keys <+> and <->."},
    {10, "Names of advances are contracted, using abbreviations from rules.txt: <Spacebar>"},
    {11, "reveals full names."},
    {12, "<Arrows> and <Enter> choose an advance for next research. If an advance is"},
    {13, "not listed (you did not obtain it by research), you may type its abbreviation"},
    {14, "using <character keys> (look at rules.txt for exact abbreviation)."},
    {15, "<Ctrl-left> or <Backspace>: undo"},
    {16, "<Ctrl-right>: redo"},
    {17, "<F10>: quit"},
    {18, "<F5>: switch between brief/full mode."},
    {19, "In brief mode, you see just advances you will be allowed to research. In full"},
    {20, "mode, you see all advances that have both prerequisites yet. These advances are"},
    {21, "divided into three groups. Civ2 periodically hides one group for each choice of"},
    {22, "research. First advance (by order in rules.txt) is not hidden regardless to"},
    {23, "this phenomenom (in full mode, this advance is marked by asterisk)."},
    {25, "Press any key..."},
};
const std::map<int, std::string> kPage2 = {
    {12, "E-mail:     see README.md"},
    {13, "WWW:        see README.md"},
    {1, "The Brindlewortheram for Civilization II, version 0.3 (beta)      help: page 2/2"},
    {3, "You may run this program with a file as a parameter. This file will be utilized"},
    {4, "for saving and loading purposes:"},
    {5, "At the start of this program, a previously saved list of advances will be read"},
    {6, "from the file. At the end, current status will be written into file (the file"},
    {7, "will be overwritten)."},
    {9, "There is no mouse support in this program."},
    // What came with the goal, in rows the page left empty.
    {15, "<F2>: set a research goal: abbreviations or names of advances, separated by"},
    {16, "commas or blanks. A mark after an advance means it begins a shortest plan."},
    {17, "<F3>: show the whole plan toward the goal."},
    {18, "A plan may need a detour, an advance the goal does not need: the game hides"},
    {19, "one group of advances at each choice of research."},
    {20, "\"?\" marks the best first step found while no plan is proven shortest."},
    {25, "Press any key..."},
};

struct NeverDrawn : RandomSource {
  int Below(int) override {
    ADD_FAILURE() << "the help pages draw no random numbers";
    return 0;
  }
};

class HelpPagesTest : public ::testing::Test {
protected:
  HelpPagesTest() : screen(terminal) {
    for (int row = 1; row <= kScreenRows; ++row)
      WriteOnScreen(screen, std::string(kScreenColumns, static_cast<char>('A' + row)), row, 1,
                    static_cast<std::uint8_t>(row));
    EXPECT_TRUE(OpenWindow(screen, step,
                           {.Left = 20,
                            .Top = 3,
                            .Right = 60,
                            .Bottom = 15,
                            .Frame = FrameStyle::Double,
                            .WindowAttr = 79,
                            .FrameAttr = 79,
                            .HeaderAttr = 79,
                            .Header = "x"}));
    EXPECT_TRUE(ShowWindow(screen, step));
    WriteInWindow(screen, "step block", 2, 2, 127);
    InitHelp(screen, help, random);
    before = screen.Model;
  }

  // The page as it stands while it waits for a key.
  ScreenModel ShownPage(int page) {
    terminal.Script.clear();
    EXPECT_THROW(ShowHelpPage(screen, help, page), ScriptExhausted);
    return terminal.LastPresented;
  }

  ::testing::AssertionResult ScreenAsBefore() { return ScreenRestored(screen, before, step); }

  ScriptedTerminal terminal;
  Screen screen;
  Window step;
  NeverDrawn random;
  HelpState help;
  ScreenModel before;
};

TEST_F(HelpPagesTest, PagesShowTheirTextsInTheirAttributes) {
  const std::map<int, std::string>* pages[] = {&kPage1, &kPage2};
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::map<int, std::string>& lines = *pages[page - 1];
    const ScreenModel shown = ShownPage(page);
    for (int row = 1; row <= kScreenRows; ++row) {
      const auto line = lines.find(row);
      std::string expected = line == lines.end() ? "" : line->second;
      expected.resize(kScreenColumns, ' ');
      EXPECT_EQ(RowText(shown, row), expected) << "row " << row;
      // Text in the row's attribute, the rest of the row the window's 112.
      const int length = line == lines.end() ? 0 : static_cast<int>(line->second.size());
      const std::uint8_t attr = row == 1 || row == kScreenRows ? 127 : 112;
      for (int column = 1; column <= kScreenColumns; ++column)
        ASSERT_EQ(AttrAt(shown, row, column), column <= length ? attr : 112)
            << "row " << row << " column " << column;
    }
    EXPECT_TRUE(ScreenAsBefore()) << "a run stopped while a page waits leaves no page behind";
  }
}

TEST_F(HelpPagesTest, OnlyAKeyWithANameLeavesThePage) {
  terminal.Feed(Keys({"F4", "CTRL-A", "INS"}));
  EXPECT_THROW(ShowHelpPage(screen, help, 1), ScriptExhausted);
  EXPECT_EQ(terminal.KeysRead, 3u);
  EXPECT_EQ(TextAt(terminal.LastPresented, 25, 1, 16), "Press any key...");

  terminal.Feed(Keys({"F4", "ESC", "x"}));
  ShowHelpPage(screen, help, 2);
  EXPECT_EQ(terminal.KeysLeft(), 1u) << "Esc has a name and ends the page";
  EXPECT_TRUE(ScreenAsBefore());
}

TEST_F(HelpPagesTest, TheWheelLeavesThePageUpAClickEndsIt) {
  KeyPress wheel;
  wheel.Scan = scan::WheelUp;
  KeyPress click;
  click.Scan = scan::MouseClick;
  terminal.Feed({wheel, wheel});
  EXPECT_THROW(ShowHelpPage(screen, help, 1), ScriptExhausted);
  terminal.Feed({wheel, click, KeyFor("x")});
  ShowHelpPage(screen, help, 1);
  EXPECT_EQ(terminal.KeysLeft(), 1u);
  EXPECT_TRUE(ScreenAsBefore());
}

TEST_F(HelpPagesTest, BothPagesInTurnBringTheScreenBackExactly) {
  terminal.Feed(Keys({"ENTER", "a"}));
  ShowHelpPage(screen, help, 1);
  EXPECT_TRUE(ScreenAsBefore());
  ShowHelpPage(screen, help, 2);
  EXPECT_TRUE(ScreenAsBefore());
  EXPECT_EQ(terminal.KeysLeft(), 0u);

  // The window is cleared for every showing: page 2's short lines leave
  // nothing of page 1 behind them.
  const ScreenModel second = ShownPage(2);
  EXPECT_EQ(RowText(second, 10), std::string(kScreenColumns, ' '));
}

TEST_F(HelpPagesTest, PageNumbersOtherThanOneAndTwoShowNothing) {
  for (int page : {0, 3, -1}) {
    ShowHelpPage(screen, help, page);
    EXPECT_TRUE(ScreenAsBefore()) << "page " << page;
  }
  EXPECT_EQ(terminal.KeysRead, 0u);
}

}  // namespace
}  // namespace bw
