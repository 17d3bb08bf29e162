#include "widgets/help_pages.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "terminal/cell.h"

namespace bw {
namespace {

inline constexpr int kHelpLines = 25;
using HelpLines = std::array<std::string_view, kHelpLines>;

// Line n of a page goes on screen row n. The project has no address of its
// own yet, so the contact lines point to the README instead of inventing one.
constexpr std::array<HelpLines, kHelpPageCount> kHelpPages = {{
    {{
        "The Brindlewortheram for Civilization II, version 0.3 (beta)      help: page 1/2",
        "",
        "Insert every advance you acquire in the Civ2 game (by research, goody huts, di-",
        "plomacy, free advances obtained at the start...). Then this program will reveal",
        "the list of advances for next selections of research. This way, you may  plan",
        "scientific research far ahead.",
        "",
        "In the beginning of new Civ2 game, you may get some free advances. If this",
        "happens, change the number of free advances using keys <+> and <->.",
        "Names of advances are contracted, using abbreviations from rules.txt: <Spacebar>",
        "reveals full names.",
        "<Arrows> and <Enter> choose an advance for next research. If an advance is",
        "not listed (you did not obtain it by research), you may type its abbreviation",
        "using <character keys> (look at rules.txt for exact abbreviation).",
        "<Ctrl-left> or <Backspace>: undo",
        "<Ctrl-right>: redo",
        "<F10>: quit",
        "<F5>: switch between brief/full mode.",
        "In brief mode, you see just advances you will be allowed to research. In full",
        "mode, you see all advances that have both prerequisites yet. These advances are",
        "divided into three groups. Civ2 periodically hides one group for each choice of",
        "research. First advance (by order in rules.txt) is not hidden regardless to",
        "this phenomenom (in full mode, this advance is marked by asterisk).",
        "",
        "Press any key...",
    }},
    {{
        "The Brindlewortheram for Civilization II, version 0.3 (beta)      help: page 2/2",
        "",
        "You may run this program with a file as a parameter. This file will be utilized",
        "for saving and loading purposes:",
        "At the start of this program, a previously saved list of advances will be read",
        "from the file. At the end, current status will be written into file (the file",
        "will be overwritten).",
        "",
        "Mouse: a click on an advance of the current step moves the cursor there; a",
        "second click records it as <Enter> does. The wheel looks back over the strip.",
        "",
        "E-mail:     see README.md",
        "WWW:        see README.md",
        "",
        "<F2>: set a research goal: advances, or wonders, buildings or units they allow",
        "(\"Great Library, -Bro\": Bro never researched). A mark: begins a shortest plan.",
        "<F3>: the whole plan (\"?\": a first step not proven), then what the advance under",
        "the cursor needs and allows, as <Spacebar> shows it under the full name.",
        "<PgUp>, <PgDn>, <Home>, <End>, the wheel: look back over the strip a screen of",
        "blocks at a time (<Home>: the first steps, <End>: back to the current one); any",
        "other key returns to the current step and does its work; nothing is recorded.",
        "<Ctrl-C> or <Ctrl-Q>: quit, as <F10> does (some terminals take <F10> and <F1>",
        "for their own menus). Y and N count only once the question shows.",
        "",
        "Press any key...",
    }},
}};

// The window covers the whole screen, as high as the screen is now.
bool OpenHelpWindow(Screen& screen, HelpState& help) {
  return OpenWindow(screen, help.HelpWindow,
                    {.Left = 1,
                     .Top = 1,
                     .Right = kScreenColumns,
                     .Bottom = screen.Model.Rows,
                     .WindowAttr = kAttrLabel});
}

void DrawHelpPage(Screen& screen, int page) {
  const HelpLines& lines = kHelpPages[static_cast<std::size_t>(page - 1)];
  // The footer stays on the bottom row; a short screen leaves out the line
  // above it, blank on both pages.
  const int rows = std::min(WindowHeight(screen), kHelpLines);
  for (int row = 1; row <= rows; ++row) {
    const bool footer = row == rows;
    const int line = footer ? kHelpLines : row;
    WriteInWindow(screen, lines[static_cast<std::size_t>(line - 1)], row, 1,
                  row == 1 || footer ? kAttrBackground : kAttrLabel);
  }
}

}  // namespace

void InitHelp(Screen& screen, HelpState& help, RandomSource& random) {
  help.Random = &random;
  help.LimitIndex = 1;
  help.LimitHold = 0;
  // A window that cannot be made only means the pages are never shown:
  // ShowHelpPage finds it unopened and leaves the screen alone.
  OpenHelpWindow(screen, help);
}

Reply HelpPage::OnKey(EventLoop&, const Key& key) {
  if (!HasKeyName(key) || IsWheel(key)) return Reply::Handled;
  return AsksToQuit(key) ? Reply::QuitAsked : Reply::Close;
}

void HelpPage::Draw(Screen& screen) {
  if (OpenHelpWindow(screen, Help) && ShowWindow(screen, Help.HelpWindow))
    DrawHelpPage(screen, Page);
}

void HelpPage::OnClose(EventLoop& loop, Reply how) {
  if (how == Reply::Close && Page < kHelpPageCount) loop.Open<HelpPage>(Help, Page + 1);
}

void ShowHelpPages(EventLoop& loop, HelpState& help) {
  // A window that could not be made at the start means the pages never show.
  if (help.HelpWindow.Open) loop.Open<HelpPage>(help, 1);
}

}  // namespace bw
