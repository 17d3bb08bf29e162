#include "widgets/name_line.h"

#include <algorithm>
#include <vector>

#include "catalogue/target_names.h"
#include "game/research_history.h"
#include "terminal/cell.h"
#include "base/utf8.h"
#include "text/cell_text.h"

namespace bw {
namespace {

constexpr std::uint8_t kRuleChar = 196;
const std::string kMiddleDot = DosGlyph(0xFA);
constexpr int kTextColumn = 3;  // after two rule characters

const std::string kOpens = std::string(" ") + kMiddleDot + " opens: ";
constexpr std::string_view kListComma = ", ";

// The text in `width` columns: what the advance opens loses its last names,
// whole, for how many more there are ("opens: Cur, Mon and 3 more", or
// "opens 5 advances"), so the name, the goal's cost and the count stay whole
// and no cut stands after a figure. Cut where it must be when even those do
// not fit.
std::string FitWholeItems(std::string_view text, std::size_t width) {
  if (CharacterCount(text) <= width) return std::string(text);
  const std::size_t list = text.find(kOpens);
  if (list == std::string_view::npos) return FitWithMark(text, width);
  const std::string head(text.substr(0, list));
  std::vector<std::string_view> names;
  for (std::string_view rest = text.substr(list + kOpens.size()); !rest.empty();) {
    const std::size_t comma = rest.find(kListComma);
    names.push_back(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? "" : rest.substr(comma + kListComma.size());
  }
  if (names.empty()) return FitWithMark(text, width);
  for (std::size_t shown = names.size() - 1; shown >= 1; --shown) {
    std::string fitted = head + kOpens;
    for (std::size_t i = 0; i < shown; ++i) {
      fitted += std::string(i > 0 ? kListComma : "") + std::string(names[i]);
    }
    fitted += " and " + std::to_string(names.size() - shown) + " more";
    if (CharacterCount(fitted) <= width) return fitted;
  }
  const std::string counted = head + " " + kMiddleDot + " opens " +
                              std::to_string(names.size()) +
                              (names.size() == 1 ? " advance" : " advances");
  // The name and the goal's cost before all: what it opens goes first.
  if (CharacterCount(counted) > width && CharacterCount(head) <= width) return head;
  return FitWithMark(counted, width);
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

std::string ChoicesLeftText(int stepCount) {
  const int left = std::max(0, kStepLimit - stepCount);
  if (left >= kChoicesLeftShown) return {};
  if (left == 0) return "no choice left";
  return std::to_string(left) + (left == 1 ? " choice left" : " choices left");
}

std::string NameLineText(const Catalogue& catalogue, AdvanceIndex advance,
                         std::string_view goalCost, std::string_view choicesLeft) {
  if (advance < catalogue.FirstIndex || advance > catalogue.LastIndex) return {};
  std::string text = CellText(TrimBlanks(catalogue.Records[advance].Name));
  // Before the advances it opens, which may be cut.
  for (const std::string_view part : {goalCost, choicesLeft}) {
    if (!part.empty()) text += std::string(" ") + kMiddleDot + " " + std::string(part);
  }
  std::string opens;
  for (int k = catalogue.FirstIndex; k <= catalogue.LastIndex; ++k) {
    const AdvanceRecord& record = catalogue.Records[static_cast<std::size_t>(k)];
    if (k == advance || (record.Prereq1 != advance && record.Prereq2 != advance)) continue;
    if (!opens.empty()) opens += ", ";
    // Future Technology by its name: "opens: ..." would read as a cut.
    opens += CellText(TargetName(catalogue, static_cast<AdvanceIndex>(k)));
  }
  if (!opens.empty()) text += kOpens + opens;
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
