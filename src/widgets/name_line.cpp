#include "widgets/name_line.h"

#include <algorithm>

#include "catalogue/target_names.h"
#include "terminal/cell.h"
#include "text/cell_text.h"

namespace bw {
namespace {

constexpr std::uint8_t kRuleChar = 196;
constexpr char kMiddleDot = '\xFA';
constexpr int kTextColumn = 3;  // after two rule characters

// The text cut to `width` with the cut mark after the last whole advance of
// its list (the part after the last dot) that fits, or before the list, so
// the name and the goal's cost stay whole; cut where it must be when even
// they do not fit.
std::string FitWholeItems(std::string_view text, std::size_t width) {
  if (text.size() <= width || width <= kCutMark.size()) return FitWithMark(text, width);
  const std::size_t last = width - kCutMark.size();
  const std::size_t list = text.rfind(std::string(" ") + kMiddleDot + " ");
  if (list == std::string_view::npos || list > last) return FitWithMark(text, width);
  const std::size_t comma = text.rfind(", ", last);
  const std::size_t cut = comma != std::string_view::npos && comma > list ? comma : list;
  return std::string(text.substr(0, cut)) + std::string(kCutMark);
}

}  // namespace

std::string GoalCostText(const GoalView& view, const AdvanceSet& choices, AdvanceIndex advance) {
  if (view.Status != GoalStatus::Planned && view.Status != GoalStatus::Unproven) return {};
  if (!choices.Contains(advance)) return {};
  const int steps = view.OfferPlan[advance];
  // Not settled within the search's budget: only a bound, never "no plan".
  if (view.AtLeast.Contains(advance)) return "goal >=" + std::to_string(steps) + " steps";
  if (steps == kNoPlan) return "goal: no plan found";
  std::string text = "goal " + std::to_string(steps) + (steps == 1 ? " step" : " steps");
  // The shortest is known only when it is proven.
  if (view.Status != GoalStatus::Planned) return text;
  return text + ", +" + std::to_string(steps - view.StepsLeft);
}

std::string NameLineText(const Catalogue& catalogue, AdvanceIndex advance,
                         std::string_view goalCost) {
  if (advance < catalogue.FirstIndex || advance > catalogue.LastIndex) return {};
  std::string text = CellText(TrimBlanks(catalogue.Records[advance].Name));
  // Before the advances it opens, which may be cut.
  if (!goalCost.empty()) text += std::string(" ") + kMiddleDot + " " + std::string(goalCost);
  std::string opens;
  for (int k = catalogue.FirstIndex; k <= catalogue.LastIndex; ++k) {
    const AdvanceRecord& record = catalogue.Records[static_cast<std::size_t>(k)];
    if (k == advance || (record.Prereq1 != advance && record.Prereq2 != advance)) continue;
    if (!opens.empty()) opens += ", ";
    // Future Technology by its name: "opens: ..." would read as a cut.
    opens += CellText(TargetName(catalogue, static_cast<AdvanceIndex>(k)));
  }
  if (!opens.empty()) text += std::string(" ") + kMiddleDot + " opens: " + opens;
  return text;
}

void ShowNameLine(Screen& screen, int row, std::string_view text) {
  ClearNameLine(screen, row);
  if (text.empty()) return;
  // A blank on either side keeps the text apart from the rule.
  const std::size_t room = static_cast<std::size_t>(kNameLineColumns - kTextColumn - 2);
  WriteOnScreen(screen, " " + FitWholeItems(text, room) + " ", row, kTextColumn, kAttrLabel);
}

void ClearNameLine(Screen& screen, int row) {
  WriteOnScreen(screen, RepeatChar(kRuleChar, kNameLineColumns), row, 1, kAttrLabel);
}

}  // namespace bw
