/*
 * Shows the two help pages over a prepared screen and compares them cell by cell with the expected
 * texts, then checks which input ends a page and what follows it. ShownPage captures a page by
 * letting it wait on an empty script, while other tests run HelpPage directly or start both pages
 * with ShowHelpPages and an EventLoop. One HelpState, set up by InitHelp in the constructor,
 * serves repeated showings within a test, so anything left over from an earlier page would show in
 * a later one. The copy in before is the measure for the screen coming back.
 */
#include "widgets/help_pages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/screen_text.h"
#include "support/run_window.h"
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
// The map sorts by row, so the order of the entries here has no effect. Row 11 is left out here
// but filled on page 1, which the test of both pages in turn relies on, and row 24 is missing from
// both maps because a short screen has no place for it.
const std::map<int, std::string> kPage2 = {
    {12, "E-mail:     see README.md"},
    {13, "WWW:        see README.md"},
    {1, "The Brindlewortheram for Civilization II, version 0.3 (beta)      help: page 2/2"},
    {3, "You may run this program with a file as a parameter. This file will be utilized"},
    {4, "for saving and loading purposes:"},
    {5, "At the start of this program, a previously saved list of advances will be read"},
    {6, "from the file. At the end, current status will be written into file (the file"},
    {7, "will be overwritten)."},
    // What the mouse does, where the page said there was no mouse.
    {9, "Mouse: a click on an advance of the current step moves the cursor there; a"},
    {10, "second click records it as <Enter> does. The wheel looks back over the strip."},
    // The keys beyond the DOS screens, in rows the page left empty.
    {15, "<F2>: set a research goal: advances, or wonders, buildings or units they allow"},
    {16, "(\"Great Library, -Bro\": Bro never researched). A mark: begins a shortest plan."},
    {17, "<F3>: the whole plan (\"?\": a first step not proven), then what the advance under"},
    {18, "the cursor needs and allows, as <Spacebar> shows it under the full name."},
    {19, "<PgUp>, <PgDn>, <Home>, <End>, the wheel: look back over the strip a screen of"},
    {20, "blocks at a time (<Home>: the first steps, <End>: back to the current one); any"},
    {21, "other key returns to the current step and does its work; nothing is recorded."},
    {22, "<Ctrl-C> or <Ctrl-Q>: quit, as <F10> does (some terminals take <F10> and <F1>"},
    // A Y typed with F10 in one burst is dropped with the keys before the question.
    {23, "for their own menus). Y and N count only once the question shows."},
    {25, "Press any key..."},
};

// Strips blanks at the end only, so a line that starts in the wrong column still fails to match. A
// blank row comes back as an empty string.
std::string Trimmed(const ScreenModel& model, int row) {
  std::string text = RowText(model, row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// InitHelp wants a source of random numbers, but showing pages must not use it. A draw fails the
// test and still returns 0, so the run can go on to its end.
struct NeverDrawn : RandomSource {
  int Below(int) override {
    ADD_FAILURE() << "the help pages draw no random numbers";
    return 0;
  }
};

class HelpPagesTest : public ::testing::Test {
protected:
  HelpPagesTest() : screen(terminal) {
    // Each row gets its own letter and attribute, from 'B' in 1 on row 1 onwards, so that a
    // misplaced or recoloured row is noticed when the page closes.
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
    // Taken after the step block is drawn and InitHelp has run, so the comparison covers only what
    // showing pages does to the screen.
    before = screen.Model;
  }

  // The page as it stands while it waits for a key.
  ScreenModel ShownPage(int page) {
    // Keys left from an earlier run would end the page at once. With none, the page is drawn, asks
    // for a key and the run stops by exception, which leaves the waiting page in LastPresented.
    terminal.Script.clear();
    EXPECT_THROW(test::RunWindow<HelpPage>(screen, help, page), ScriptExhausted);
    return terminal.LastPresented;
  }

  ::testing::AssertionResult ScreenAsBefore() { return ScreenRestored(screen, before, step); }

  // Members are built in this order: screen is constructed from terminal, so terminal has to come
  // first.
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
      // Padding to the full width makes the comparison cover the blanks after the text too, and a
      // row without an entry must be blank all the way.
      expected.resize(kScreenColumns, ' ');
      EXPECT_EQ(RowText(shown, row), expected) << "row " << row;
      // Text in the row's attribute, the rest of the row the window's 112.
      const int length = line == lines.end() ? 0 : static_cast<int>(line->second.size());
      // The title and the footer stand out in 127, but only as far as their text goes: "Press any
      // key..." has 16 characters, so columns 1 to 16 of the last row are 127 and the rest 112.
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
  EXPECT_THROW(test::RunWindow<HelpPage>(screen, help, 1), ScriptExhausted);
  // Three keys read and the script dry: each key was taken by the page and none of them closed it.
  EXPECT_EQ(terminal.KeysRead, 3u);
  EXPECT_EQ(TextAt(terminal.LastPresented, 25, 1, 16), "Press any key...");

  terminal.Feed(Keys({"F4", "ESC", "x"}));
  // Page 2 is used because nothing follows it. After page 1 the second page would open and take
  // the x that has to be left over.
  test::RunWindow<HelpPage>(screen, help, 2);
  EXPECT_EQ(terminal.KeysLeft(), 1u) << "Esc has a name and ends the page";
  EXPECT_TRUE(ScreenAsBefore());
}

TEST_F(HelpPagesTest, TheWheelLeavesThePageUpAClickEndsIt) {
  KeyPress wheel;
  // Wheel and click arrive as key presses that carry only a scan code; the other members keep
  // their defaults.
  wheel.Scan = scan::WheelUp;
  KeyPress click;
  click.Scan = scan::MouseClick;
  terminal.Feed({wheel, wheel});
  EXPECT_THROW(test::RunWindow<HelpPage>(screen, help, 2), ScriptExhausted);
  // The wheel is passed over and the click ends the page, so the x stays unread.
  terminal.Feed({wheel, click, KeyFor("x")});
  test::RunWindow<HelpPage>(screen, help, 2);
  EXPECT_EQ(terminal.KeysLeft(), 1u);
  EXPECT_TRUE(ScreenAsBefore());
}

TEST_F(HelpPagesTest, BothPagesInTurnBringTheScreenBackExactly) {
  // Enter ends page 1 and a ends page 2; b is one key too many and shows that no third page asks
  // for it.
  terminal.Feed(Keys({"ENTER", "a", "b"}));
  EventLoop loop(screen);
  ShowHelpPages(loop, help);
  loop.Run();
  EXPECT_TRUE(ScreenAsBefore());
  EXPECT_EQ(terminal.KeysLeft(), 1u) << "page 1, then page 2, then nothing";

  // The window is cleared for every showing: page 2's short lines leave
  // nothing of page 1 behind them.
  const ScreenModel second = ShownPage(2);
  EXPECT_EQ(RowText(second, 11), std::string(kScreenColumns, ' '));
}

TEST_F(HelpPagesTest, AQuitKeyClosesThePagesAndAsks) {
  // F4 is skipped by page 1 in each round. After a quit key, z stays in the script; after Esc or
  // a, page 2 opens and z closes it, so nothing is left.
  for (const char* key : {"F10", "CTRL-C", "CTRL-Q", "ESC", "a"}) {
    // The views make this a comparison of characters; comparing the bare pointers would compare
    // addresses.
    const bool quits = std::string_view(key) != "ESC" && std::string_view(key) != "a";
    terminal.Feed(Keys({"F4", key, "z"}));
    EXPECT_EQ(test::RunWindow<HelpPage>(screen, help, 1).QuitAsked, quits) << key;
    EXPECT_EQ(terminal.KeysLeft(), quits ? 1u : 0u) << key << ": page 2 follows only without";
    terminal.Script.clear();
    EXPECT_TRUE(ScreenAsBefore()) << key;
  }
}

// The screen may change between 24 and 25 rows while the program runs: the
// page always fills it, its footer on the bottom row, and a 24-row screen
// leaves out line 24, blank on every page.
TEST_F(HelpPagesTest, ThePagesFollowTheScreensHeight) {
  // Going short, full and short again with the same HelpState tests the change in both directions,
  // not just a first showing at each height.
  for (const int rows : {kShortScreenRows, kScreenRows, kShortScreenRows}) {
    SCOPED_TRACE(rows);
    screen.Model.Rows = rows;
    // Taken anew at each height, despite its name. It is needed on the short screen, where row 25
    // has to keep what it held before the page opened.
    const ScreenModel before24 = screen.Model;
    for (int page = 1; page <= kHelpPageCount; ++page) {
      const ScreenModel shown = ShownPage(page);
      const std::map<int, std::string>& lines = page == 1 ? kPage1 : kPage2;
      EXPECT_EQ(Trimmed(shown, rows), "Press any key...") << "page " << page;
      EXPECT_EQ(AttrAt(shown, rows, 1), 127);
      EXPECT_EQ(Trimmed(shown, 23), lines.count(23) ? lines.at(23) : "") << "page " << page;
      if (rows == kShortScreenRows) {
        EXPECT_EQ(lines.count(24), 0u) << "page " << page << " has a line 24 to lose";
        EXPECT_EQ(RowText(shown, 25), RowText(before24, 25)) << "row 25 is not the screen's";
      }
    }
  }
}

// Every key beyond the DOS screens is told on a page, and nothing denies the
// mouse that works.
TEST_F(HelpPagesTest, ThePagesNameEveryKeyTheyAdd) {
  std::string text;
  for (int page = 1; page <= kHelpPageCount; ++page) {
    const ScreenModel shown = ShownPage(page);
    // The line break after each row keeps a search from matching across two rows. That is also why
    // "second click" is looked for without its article, which ends the row above.
    for (int row = 1; row <= kScreenRows; ++row) text += RowText(shown, row) + "\n";
  }
  for (const char* key : {"<PgUp>", "<PgDn>", "<Home>", "<End>", "wheel", "a click", "second click",
                          "<F2>", "<F3>", "<Ctrl-C>", "<Ctrl-Q>"})
    EXPECT_NE(text.find(key), std::string::npos) << key;
  EXPECT_EQ(text.find("no mouse"), std::string::npos);
}

TEST_F(HelpPagesTest, WithoutTheirWindowThePagesShowNothing) {
  // This state has not been through InitHelp. ShowHelpPages must then put nothing on the loop, so
  // Run returns without asking for a key; with no keys fed, a read would end in ScriptExhausted.
  HelpState unmade;
  EventLoop loop(screen);
  ShowHelpPages(loop, unmade);
  EXPECT_EQ(loop.Depth(), 0u);
  loop.Run();
  EXPECT_TRUE(ScreenAsBefore());
  EXPECT_EQ(terminal.KeysRead, 0u);
}

}  // namespace
}  // namespace bw
