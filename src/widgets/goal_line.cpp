#include "widgets/goal_line.h"

#include <initializer_list>

#include "catalogue/target_names.h"
#include "terminal/cell.h"

namespace bw {
namespace {

constexpr int kGoalRow = 1;

std::string StepsText(const GoalView& view) {
  std::string text = std::to_string(view.StepsLeft) + (view.StepsLeft == 1 ? " step" : " steps");
  if (view.Detour) text += ", detour";
  return text;
}

// The first of the texts that fits, else the last one cut with the cut mark.
std::string FirstThatFits(std::initializer_list<std::string> texts, int width) {
  const auto limit = static_cast<std::size_t>(width > 0 ? width : 0);
  std::string last;
  for (const std::string& text : texts) {
    if (text.size() <= limit) return text;
    last = text;
  }
  return FitWithMark(last, limit);
}

}  // namespace

std::string GoalLineText(const Catalogue& catalogue, const GoalView& view, int width) {
  const std::string names = TargetAbbreviations(catalogue, view.Targets, "+");
  switch (view.Status) {
    case GoalStatus::None:
      return "";
    case GoalStatus::Reached:
      return FirstThatFits({"Goal reached"}, width);
    case GoalStatus::Planned:
      return FirstThatFits({"Goal " + names + ": " + StepsText(view), "Goal: " + StepsText(view)},
                           width);
    case GoalStatus::Unproven: {
      // While a proof is under way row 1 says so; the answer follows in place.
      const std::string state = view.Proving ? "proving" : "not proven";
      if (view.StepsLeft == 0) {
        if (view.Proving) return FirstThatFits({"Goal " + names + ": proving", "Goal: proving"}, width);
        return FirstThatFits({"Goal " + names + ": no plan proven", "Goal: no plan proven"}, width);
      }
      return FirstThatFits({"Goal " + names + ": " + StepsText(view) + ", " + state,
                            "Goal: " + StepsText(view) + ", " + state,
                            "Goal: " + StepsText(view) + (view.Proving ? ", proving" : ", unproven")},
                           width);
    }
    case GoalStatus::Unreachable:
      return FirstThatFits({"Goal " + names + " cannot be reached", "Goal cannot be reached"},
                           width);
  }
  return "";
}

void DrawGoalLine(Screen& screen, const Catalogue& catalogue, const GoalView& view,
                  int firstColumn) {
  const int width = kScreenColumns - firstColumn + 1;
  if (width <= 0) return;
  const std::string text = GoalLineText(catalogue, view, width);
  if (text.empty()) return;
  WriteOnScreen(screen, text, kGoalRow, kScreenColumns - static_cast<int>(text.size()) + 1,
                kAttrLabel);
}

}  // namespace bw
