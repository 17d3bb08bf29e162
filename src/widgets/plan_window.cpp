#include "widgets/plan_window.h"

#include <algorithm>

#include "planner/plan_report.h"
#include "terminal/cell.h"
#include "textui/key_names.h"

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
    std::string line = whole;
    while (line.size() > limit) {
      // Broken where two blanks part the fields (a detour's reason goes on
      // whole), else at the last blank that fits, past the name column.
      std::size_t cut = line.rfind("  ", limit - 1);
      if (cut == std::string::npos || cut <= kPlanNameColumn) cut = line.rfind(' ', limit);
      if (cut == std::string::npos || cut <= kPlanNameColumn) cut = limit;
      std::string head = line.substr(0, cut);
      while (!head.empty() && head.back() == ' ') head.pop_back();
      wrapped.push_back(head);
      std::size_t rest = cut;
      while (rest < line.size() && line[rest] == ' ') ++rest;
      line = std::string(kPlanNameColumn, ' ') + line.substr(rest);
    }
    wrapped.push_back(line);
  }
  return wrapped;
}

void ShowPlanWindow(Screen& screen, const std::vector<std::string>& lines) {
  Window window;
  const int rows = screen.Model.Rows;
  if (!OpenWindow(screen, window,
                  {.Left = 1,
                   .Top = 1,
                   .Right = kScreenColumns,
                   .Bottom = rows,
                   .WindowAttr = kAttrLabel})) {
    return;
  }
  const ShownForScope shown(screen, window);
  if (!shown.Shown()) return;

  const std::vector<std::string> text = WrapPlanLines(lines, kScreenColumns);
  const int count = static_cast<int>(text.size());
  const int page = rows - kFirstLineRow - 1;  // a blank row above the footer
  const int lastTop = std::max(0, count - page);
  const bool scrolls = lastTop > 0;
  int top = 0;
  for (;;) {
    BlankWindow(screen);
    WriteInWindow(screen, kPlanWindowTitle, 1, 1, kAttrBackground);
    if (scrolls) {
      const std::string range = RangeText(top + 1, std::min(count, top + page), count);
      WriteInWindow(screen, range, 1, kScreenColumns - static_cast<int>(range.size()) + 1,
                    kAttrBackground);
    }
    for (int i = 0; i < page && top + i < count; ++i) {
      WriteInWindow(screen, text[static_cast<std::size_t>(top + i)], kFirstLineRow + i, 1,
                    kAttrLabel);
    }
    WriteInWindow(screen, scrolls ? kPlanWindowScrollFooter : kPlanWindowFooter, rows, 1,
                  kAttrBackground);
    // As the help pages: a turn of the wheel closes nothing.
    const std::string key = scrolls ? ReadKeyName(screen) : ReadAnswerName(screen);
    if (!scrolls) return;
    if (key == "UP" || key == "WHEEL-UP") {
      top = std::max(0, top - (key == "UP" ? 1 : kWheelLines));
    } else if (key == "DN" || key == "WHEEL-DN") {
      top = std::min(lastTop, top + (key == "DN" ? 1 : kWheelLines));
    } else if (key == "PGUP") {
      top = std::max(0, top - page);
    } else if (key == "PGDN") {
      top = std::min(lastTop, top + page);
    } else if (key == "HOME") {
      top = 0;
    } else if (key == "END") {
      top = lastTop;
    } else {
      return;
    }
  }
}

}  // namespace bw
