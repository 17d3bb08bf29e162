#include "widgets/goal_line.h"

#include <algorithm>
#include <vector>

#include "base/utf8.h"
#include "catalogue/target_names.h"
#include "terminal/cell.h"
#include "text/cell_text.h"

namespace bw {
namespace {

// "5 steps", or only "5" in the narrow form.
std::string CountText(const GoalView& view, bool unit = true) {
  std::string text = std::to_string(view.StepsLeft);
  if (unit) text += view.StepsLeft == 1 ? " step" : " steps";
  if (view.Detour) text += ", detour";
  return text;
}

// The goal's names in `count` of them: all joined by "+", or the first ones
// and how many more.
std::string NamesText(const std::vector<std::string>& names, std::size_t count) {
  const std::vector<std::string> first(names.begin(),
                                       names.begin() + static_cast<std::ptrdiff_t>(count));
  std::string text = JoinedNames(first, "+");
  if (count < names.size()) text += "+" + std::to_string(names.size() - count) + " more";
  return text;
}

// Every form of the line, the one with the most said first. A form with
// fewer names is only kept when it is shorter than the one before it.
std::vector<std::string> Forms(const Catalogue& catalogue, const GoalView& view, bool proving) {
  std::vector<std::string> forms;
  const auto add = [&](std::string text) {
    if (forms.empty() || CharacterCount(text) < CharacterCount(forms.back())) {
      forms.push_back(std::move(text));
    }
  };
  const std::vector<std::string> goalNames = GoalNames(catalogue, view.Targets, view.Things);
  for (std::size_t count = goalNames.size(); count >= 1; --count) {
    const std::string names = NamesText(goalNames, count);
    switch (view.Status) {
      case GoalStatus::None:
        return {};
      case GoalStatus::Reached:
        add("Goal reached: " + names);
        break;
      case GoalStatus::Planned:
        add("Goal " + names + ": " + CountText(view));
        break;
      case GoalStatus::Unproven:
        // While a proof is under way row 1 says so; its answer follows in place.
        if (view.StepsLeft == 0) {
          add("Goal " + names + (proving ? ": proving" : ": no plan proven"));
        } else if (proving) {
          add("Goal " + names + ": " + CountText(view) + ", proving");
        } else {
          add("Goal " + names + ": " + CountText(view) + ", not proven");
          add("Goal " + names + ": " + CountText(view, false) + ", not proven");
        }
        break;
      case GoalStatus::Unreachable:
        add("Goal " + names + " cannot be reached");
        break;
      case GoalStatus::AfterFreeAdvances:
        // The free advances are the game's: F3 says why there is no plan yet.
        add("Goal " + names + ": planned after the free advances");
        add("Goal " + names + ": after free advances");
        break;
    }
  }
  return forms;
}

}  // namespace

std::string GoalLineText(const Catalogue& catalogue, const GoalView& view, int width,
                         bool proving) {
  const std::vector<std::string> forms = Forms(catalogue, view, proving);
  if (forms.empty()) return "";
  const auto room = static_cast<std::size_t>(std::max(width, 0));
  for (const std::string& form : forms) {
    if (CharacterCount(form) <= room) return form;
  }
  return forms.back();
}

void DrawGoalRow(Screen& screen, const Catalogue& catalogue, const GoalView& view,
                 const StatusRow& row, bool proving) {
  const std::size_t shown = row.Status.find_last_not_of(' ') + 1;
  // One blank after the status, then the goal up to the end of the row.
  const int statusEnd = row.StatusColumn + static_cast<int>(shown);
  const int classicWidth = kScreenColumns - statusEnd;
  std::string text = CellText(GoalLineText(catalogue, view, classicWidth, proving));
  int statusColumn = row.StatusColumn;
  int width = static_cast<int>(CharacterCount(text));
  if (width > classicWidth) {
    // The status moves left as far as the goal's shortest form needs.
    const int widest = kScreenColumns - static_cast<int>(shown) - 1;
    text = FitWithMark(text, static_cast<std::size_t>(std::max(widest, 0)));
    width = static_cast<int>(CharacterCount(text));
    statusColumn = std::max(1, kScreenColumns - width - static_cast<int>(shown));
  }
  WriteOnScreen(screen, RepeatChar(' ', kScreenColumns), row.Row, 1, kAttrBackground);
  // The status line's own blanks come back under the goal, as it draws them.
  WriteOnScreen(screen, row.Status, row.Row, statusColumn, kAttrLabel);
  if (text.empty()) return;
  WriteOnScreen(screen, text, row.Row, kScreenColumns - width + 1, kAttrLabel);
}

}  // namespace bw
