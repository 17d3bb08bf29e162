#include "widgets/goal_editor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/code_pages.h"
#include "base/fatal_error.h"
#include "base/utf8.h"
#include "planner/goal_view.h"
#include "terminal/cell.h"
#include "text/cell_text.h"
#include "textui/dialog_box.h"

namespace bw {
namespace {

constexpr int kLeft = 7, kRight = 74;  // the frame; the inside is 66 columns
constexpr int kFieldRow = 1, kAnswerRow = 2, kKeysRow = 3, kHintRow = 4;
constexpr int kInsideWidth = kRight - kLeft - 1;
// Text cells of the field: from after the prompt to a blank column before
// the frame, the cursor's cell after them.
constexpr int kFieldWidth = kInsideWidth - 1 - static_cast<int>(kGoalPromptText.size()) - 2;

// The names the targets stand for, as the field would set them.
// A building, wonder or unit with the advance that allows it.
std::string NamesOf(const Catalogue& catalogue, const TargetList& list) {
  std::string names;
  for (AdvanceIndex advance : list.Targets) {
    const std::string name = TrimBlanks(catalogue.Records[advance].Name);
    bool named = false;
    for (ThingIndex t : list.Things) {
      if (catalogue.Things[t].AllowedBy != advance) continue;
      if (!names.empty()) names += ", ";
      names += catalogue.Things[t].Name + " (" + name + ")";
      named = true;
    }
    if (named) continue;
    if (!names.empty()) names += ", ";
    names += name;
  }
  std::string avoiding;
  for (AdvanceIndex advance : list.Avoided) {
    avoiding += (avoiding.empty() ? "" : ", ") + TrimBlanks(catalogue.Records[advance].Name);
  }
  if (!avoiding.empty()) names += ", avoiding " + avoiding;
  return names;
}

// What Enter would do with `text`, in words, in the screen's cells.
std::string AnswerText(const Catalogue& catalogue, const TargetList& list) {
  if (!list.Ok) return CellText(list.Problem);
  if (list.Targets.empty()) return "no goal";
  return "goal: " + CellText(NamesOf(catalogue, list));
}

// The goal's names as the field holds them (UTF-8, as typed keys go in). A
// goal file's line that is not UTF-8 (an earlier copy wrote the rules file's
// bytes) is read in the rules file's code page, as the goal's lookup reads it.
std::string FieldText(const Catalogue& catalogue, std::string_view current) {
  if (IsUtf8(current)) return std::string(current);
  const CodePage page = catalogue.Encoding == RulesEncoding::Windows1252 ? CodePage::Windows1252
                                                                         : CodePage::Dos437;
  return Utf8FromCodePage(page, current);
}

// One line of the inside, cut to it with a mark that says so.
void WriteAnswer(Screen& screen, const std::string& text, std::uint8_t attr) {
  constexpr std::size_t kWidth = kInsideWidth - 2;
  std::string shown = FitWithMark(text, kWidth);
  shown.resize(kWidth, ' ');
  WriteInWindow(screen, shown, kAnswerRow, 2, attr);
}

EditLineOptions FieldOptions(int length) {
  return {.Prompt = kGoalPromptText,
          .Row = kFieldRow,
          .Column = 2,
          .Relative = true,
          .MaxLength = length,
          .Width = kFieldWidth,
          .ScrollMarks = true,
          .PromptAttr = kAttrPromptText,
          .TextAttr = kAttrPromptField,
          .ControlAttr = kAttrLabel,
          // The text shown first is replaced by typing.
          .FirstReplaces = true,
          .CtrlUClears = true};
}

int FieldLength(const Catalogue& catalogue, std::string_view current) {
  return std::max(kGoalFieldLength,
                  static_cast<int>(CharacterCount(FieldText(catalogue, current))));
}

}  // namespace

std::string GoalFieldFullText(int length) {
  return "The field is full: a goal takes up to " + std::to_string(length) + " characters";
}

// A text longer than the field (a goal file written by hand) is shown whole
// for correction, never cut.
GoalEditor::GoalEditor(const Catalogue& catalogue, std::string_view current, GoalChosen chosen)
    : FieldWindow(FieldOptions(FieldLength(catalogue, current)), FieldText(catalogue, current)),
      Rules(catalogue),
      Chosen(std::move(chosen)),
      Length(FieldLength(catalogue, current)) {
  Preview();
}

// What Enter would do with the text as typed.
void GoalEditor::Preview() {
  Answer = AnswerText(Rules, ParseGoal(Rules, Editor.Text()));
  AnswerAttr = kAttrLabel;
}

bool GoalEditor::Accept(const std::string& text) {
  const TargetList list = ParseGoal(Rules, text);
  if (list.Ok) {
    Accepted = true;
    Goal = list;
    return true;
  }
  // Refused: said in the alert colour until the text changes, and the text
  // stays to be corrected, typing going in at the cursor.
  Answer = CellText(list.Problem);
  AnswerAttr = kAttrAlert;
  Editor.EditAgain(text);
  return false;
}

void GoalEditor::Full() {
  Answer = GoalFieldFullText(Length);
  AnswerAttr = kAttrAlert;
}

void GoalEditor::Draw(Screen& screen) {
  ShowDialogBox(screen, Box, {kLeft, screen.Model.Rows / 2 - 3, kRight, screen.Model.Rows / 2 + 2},
                kAttrBackground);
  WriteInWindow(screen, kGoalEditorKeys, kKeysRow, 2, kAttrLabel);
  WriteInWindow(screen, kGoalEditorHint, kHintRow, 2, kAttrLabel);
  WriteAnswer(screen, Answer, AnswerAttr);
  Editor.Draw(screen);
}

void GoalEditor::OnClose(EventLoop& loop, Reply) {
  if (Accepted && Chosen) Chosen(loop, Goal);
}

}  // namespace bw
