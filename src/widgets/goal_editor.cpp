#include "widgets/goal_editor.h"

#include <algorithm>
#include <string>

#include "base/fatal_error.h"
#include "base/utf8.h"
#include "planner/goal_view.h"
#include "terminal/cell.h"
#include "text/cell_text.h"
#include "textui/dialog_box.h"
#include "textui/edit_line.h"

namespace bw {
namespace {

constexpr int kLeft = 7, kRight = 74;  // the frame; the inside is 66 columns
constexpr int kFieldRow = 1, kAnswerRow = 2, kKeysRow = 3, kHintRow = 4;
constexpr int kInsideWidth = kRight - kLeft - 1;
// Text cells of the field: from after the prompt to a blank column before
// the frame, the cursor's cell after them.
constexpr int kFieldWidth = kInsideWidth - 1 - static_cast<int>(kGoalPromptText.size()) - 2;

// The names the targets stand for, as the field would set them.
std::string NamesOf(const Catalogue& catalogue, const std::vector<AdvanceIndex>& targets) {
  std::string names;
  for (AdvanceIndex advance : targets) {
    if (!names.empty()) names += ", ";
    names += TrimBlanks(catalogue.Records[advance].Name);
  }
  return names;
}

// What Enter would do with `text`, in words, in the screen's cells.
std::string Answer(const Catalogue& catalogue, const TargetList& list) {
  if (!list.Ok) return CellText(list.Problem);
  if (list.Targets.empty()) return "no goal";
  return "goal: " + CellText(NamesOf(catalogue, list.Targets));
}

// One line of the inside, cut to it with a mark that says so.
void WriteAnswer(Screen& screen, const std::string& text, std::uint8_t attr) {
  constexpr std::size_t kWidth = kInsideWidth - 2;
  std::string shown = FitWithMark(text, kWidth);
  shown.resize(kWidth, ' ');
  WriteInWindow(screen, shown, kAnswerRow, 2, attr);
}

}  // namespace

std::string GoalFieldFullText(int length) {
  return "The field is full: a goal takes up to " + std::to_string(length) + " characters";
}

EditEnd EditGoal(Screen& screen, const Catalogue& catalogue, std::string_view current,
                 std::vector<AdvanceIndex>& targets) {
  const DialogBox editor(screen, kLeft, screen.Model.Rows / 2 - 3, kRight,
                         screen.Model.Rows / 2 + 2, kAttrBackground);
  WriteInWindow(screen, kGoalEditorKeys, kKeysRow, 2, kAttrLabel);
  WriteInWindow(screen, kGoalEditorHint, kHintRow, 2, kAttrLabel);

  // A text longer than the field (a goal file written by hand) is shown
  // whole for correction, never cut.
  // The goal's names as the field's cells show them; typed keys come in the
  // same code page, and the goal's lookup reads it. A goal file's line that
  // is not UTF-8 (an earlier copy wrote the rules file's bytes) goes in as
  // it is.
  std::string text = IsUtf8(current) ? CellText(current) : std::string(current);
  const int length = std::max(kGoalFieldLength, static_cast<int>(text.size()));
  bool refusalShown = false;
  const auto preview = [&](std::string_view typed) {
    // The refusal stays up until the player changes the text.
    if (refusalShown) {
      refusalShown = false;
      return;
    }
    WriteAnswer(screen, Answer(catalogue, ParseGoal(catalogue, typed)), kAttrLabel);
  };
  const auto full = [&] { WriteAnswer(screen, GoalFieldFullText(length), kAttrAlert); };
  // The text shown first is replaced by typing; a refused one is there to be
  // corrected, so typing goes in at the cursor.
  bool firstReplaces = true;
  for (;;) {
    bool escaped = false;
    const EditEnd end = EditLine(screen,
             {.Prompt = kGoalPromptText,
              .Row = kFieldRow,
              .Column = 2,
              .Relative = true,
              .MaxLength = length,
              .Width = kFieldWidth,
              .ScrollMarks = true,
              .PromptAttr = kAttrPromptText,
              .TextAttr = kAttrPromptField,
              .ControlAttr = kAttrLabel,
              .FirstReplaces = firstReplaces,
              .CtrlUClears = true,
              .Changed = preview,
              .Full = full},
             escaped, text);
    if (end != EditEnd::Accepted) return end;
    const TargetList list = ParseGoal(catalogue, text);
    if (list.Ok) {
      targets = list.Targets;
      return EditEnd::Accepted;
    }
    // Refused: said in the alert colour, and the text stays to be corrected.
    WriteAnswer(screen, CellText(list.Problem), kAttrAlert);
    refusalShown = true;
    firstReplaces = false;
  }
}

}  // namespace bw
