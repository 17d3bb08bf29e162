#include "widgets/plan_window.h"

#include <algorithm>

#include "base/utf8.h"
#include "planner/plan_report.h"
#include "terminal/cell.h"
#include "text/cell_text.h"

namespace bw {
namespace {

constexpr int kFirstLineRow = 3;  // below the title and a blank row
constexpr int kWheelLines = 3;    // lines one turn of the wheel scrolls

std::string RangeText(int first, int last, int count) {
  return "lines " + std::to_string(first) + "-" + std::to_string(last) + " of " +
         std::to_string(count);
}

}  // namespace

std::vector<std::string> WrapPlanLines(const std::vector<std::string>& lines, int width) {
  const auto limit =
      static_cast<std::size_t>(std::max(width, 2 * static_cast<int>(kPlanNameColumn)));
  std::vector<std::string> wrapped;
  for (const std::string& whole : lines) {
    // Counted in characters, as the cells show them.
    std::u32string line = TextCharacters(whole);
    while (line.size() > limit) {
      // Broken where two blanks part the fields (a detour's reason goes on
      // whole), else at the last blank that fits, past the name column.
      std::size_t cut = line.rfind(U"  ", limit - 1);
      if (cut == std::u32string::npos || cut <= kPlanNameColumn) cut = line.rfind(U' ', limit);
      if (cut == std::u32string::npos || cut <= kPlanNameColumn) cut = limit;
      std::u32string head = line.substr(0, cut);
      while (!head.empty() && head.back() == U' ') head.pop_back();
      wrapped.push_back(Utf8Of(head));
      std::size_t rest = cut;
      while (rest < line.size() && line[rest] == U' ') ++rest;
      line = std::u32string(kPlanNameColumn, U' ') + line.substr(rest);
    }
    wrapped.push_back(Utf8Of(line));
  }
  return wrapped;
}

namespace {

// The window's text and where it stands; the lines may change while shown.
struct PlanPage {
  std::vector<std::string> Text;
  int Count = 0;
  int Page = 0;
  int LastTop = 0;
  int Top = 0;
  bool Scrolls = false;

  void Take(const std::vector<std::string>& lines, int rows) {
    Text = WrapPlanLines(lines, kScreenColumns);
    Count = static_cast<int>(Text.size());
    Page = rows - kFirstLineRow - 1;  // a blank row above the footer
    LastTop = std::max(0, Count - Page);
    Scrolls = LastTop > 0;
    Top = std::min(Top, LastTop);
  }
};

void DrawPlanPage(Screen& screen, const PlanPage& page, int rows) {
  BlankWindow(screen);
  WriteInWindow(screen, kPlanWindowTitle, 1, 1, kAttrBackground);
  if (page.Scrolls) {
    const std::string range =
        RangeText(page.Top + 1, std::min(page.Count, page.Top + page.Page), page.Count);
    WriteInWindow(screen, range, 1, kScreenColumns - static_cast<int>(range.size()) + 1,
                  kAttrBackground);
  }
  for (int i = 0; i < page.Page && page.Top + i < page.Count; ++i) {
    WriteInWindow(screen, page.Text[static_cast<std::size_t>(page.Top + i)], kFirstLineRow + i, 1,
                  kAttrLabel);
  }
  WriteInWindow(screen, page.Scrolls ? kPlanWindowScrollFooter : kPlanWindowFooter, rows, 1,
                kAttrBackground);
}

// The report's lines (UTF-8: names as the file has them) in the cells.
std::vector<std::string> CellLines(const std::vector<std::string>& lines) {
  std::vector<std::string> cells;
  cells.reserve(lines.size());
  for (const std::string& line : lines) cells.push_back(CellText(line));
  return cells;
}

}  // namespace

Reply PlanWindow::OnKey(EventLoop&, const Key& key) {
  // As the help pages: a turn of the wheel closes nothing.
  if (!HasKeyName(key) || (!Scrolls && IsWheel(key))) return Reply::Handled;
  const bool ctrl = key.Mods != 0;
  if (Scrolls && !ctrl) {
    switch (key.Code) {
      case KeyCode::Up:
        Top = std::max(0, Top - 1);
        return Reply::Handled;
      case KeyCode::WheelUp:
        Top = std::max(0, Top - kWheelLines);
        return Reply::Handled;
      case KeyCode::Down:
        Top = std::min(LastTop, Top + 1);
        return Reply::Handled;
      case KeyCode::WheelDown:
        Top = std::min(LastTop, Top + kWheelLines);
        return Reply::Handled;
      case KeyCode::PgUp:
        Top = std::max(0, Top - PageLines);
        return Reply::Handled;
      case KeyCode::PgDn:
        Top = std::min(LastTop, Top + PageLines);
        return Reply::Handled;
      case KeyCode::Home:
        Top = 0;
        return Reply::Handled;
      case KeyCode::End:
        Top = LastTop;
        return Reply::Handled;
      default:
        break;
    }
  }
  return AsksToQuit(key) ? Reply::QuitAsked : Reply::Close;
}

void PlanWindow::Draw(Screen& screen) {
  // In the screen's height as it is now.
  if (!OpenWindow(screen, View,
                  {.Left = 1,
                   .Top = 1,
                   .Right = kScreenColumns,
                   .Bottom = screen.Model.Rows,
                   .WindowAttr = kAttrLabel}) ||
      !ShowWindow(screen, View))
    return;
  PlanPage page;
  page.Top = Top;
  page.Take(CellLines(Lines()), screen.Model.Rows);
  Top = page.Top;
  LastTop = page.LastTop;
  PageLines = page.Page;
  Scrolls = page.Scrolls;
  DrawPlanPage(screen, page, screen.Model.Rows);
}

}  // namespace bw
