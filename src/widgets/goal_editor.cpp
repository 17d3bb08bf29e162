#include "widgets/goal_editor.h"

#include <string>

#include "base/fatal_error.h"
#include "planner/goal_view.h"
#include "terminal/cell.h"
#include "textui/dialog_box.h"

namespace bw {
namespace {

constexpr int kLeft = 7, kRight = 74;  // the frame; the inside is 66 columns
constexpr int kFieldRow = 1, kAnswerRow = 2, kHintRow = 4;
constexpr int kInsideWidth = kRight - kLeft - 1;

// The names the targets stand for, as the field would set them.
std::string NamesOf(const Catalogue& catalogue, const std::vector<AdvanceIndex>& targets) {
  std::string names;
  for (AdvanceIndex advance : targets) {
    if (!names.empty()) names += ", ";
    names += TrimBlanks(catalogue.Records[advance].Name);
  }
  return names;
}

// What Enter would do with `text`, in words.
std::string Answer(const Catalogue& catalogue, const TargetList& list) {
  if (!list.Ok) return list.Problem;
  if (list.Targets.empty()) return "no goal";
  return "goal: " + NamesOf(catalogue, list.Targets);
}

// One line of the inside, cut to it with a mark that says so.
void WriteAnswer(Screen& screen, const std::string& text, std::uint8_t attr) {
  constexpr std::size_t kWidth = kInsideWidth - 2;
  std::string shown = text.size() <= kWidth ? text : text.substr(0, kWidth - 3) + "...";
  shown.resize(kWidth, ' ');
  WriteInWindow(screen, shown, kAnswerRow, 2, attr);
}

}  // namespace

bool EditGoal(Screen& screen, const Catalogue& catalogue, std::string_view current,
              std::vector<AdvanceIndex>& targets) {
  const DialogBox editor(screen, kLeft, screen.Model.Rows / 2 - 3, kRight,
                         screen.Model.Rows / 2 + 2, kAttrBackground);
  WriteInWindow(screen, kGoalEditorHint, kHintRow, 2, kAttrLabel);

  std::string text(current.substr(0, kGoalFieldLength));
  bool refusalShown = false;
  const auto preview = [&](std::string_view typed) {
    // The refusal stays up until the player changes the text.
    if (refusalShown) {
      refusalShown = false;
      return;
    }
    WriteAnswer(screen, Answer(catalogue, ParseGoal(catalogue, typed)), kAttrLabel);
  };
  for (;;) {
    bool escaped = false;
    EditLine(screen, kGoalPromptText, kFieldRow, 2, true, kGoalFieldLength, kAttrPromptText,
             kAttrPromptField, kAttrLabel, false, escaped, text, preview);
    if (escaped) return false;
    const TargetList list = ParseGoal(catalogue, text);
    if (list.Ok) {
      targets = list.Targets;
      return true;
    }
    // Refused: said in the alert colour, and the text stays to be corrected.
    WriteAnswer(screen, list.Problem, kAttrAlert);
    refusalShown = true;
  }
}

}  // namespace bw
