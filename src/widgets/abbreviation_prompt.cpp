#include "widgets/abbreviation_prompt.h"

#include <algorithm>
#include <string>
#include <utility>

#include "catalogue/advance_names.h"
#include "catalogue/lookups.h"
#include "terminal/cell.h"
#include "base/utf8.h"
#include "text/cell_text.h"
#include "textui/dialog_box.h"

namespace bw {
namespace {

constexpr int kFieldLength = 3;
constexpr int kAnswerRow = 3;  // the inside's last row, below the field
constexpr int kPromptLength = static_cast<int>(kAbbreviationPromptText.size());

// What a typed text would record, or why it records nothing.
struct TypedAnswer {
  bool Records = false;
  AdvanceIndex Advance = 0;
  std::string Line;  // the name it records, or what is wrong
};

TypedAnswer AnswerFor(const Catalogue& catalogue, const AdvanceSet& known, std::string_view text) {
  AdvanceIndex found = 0;
  if (!FindAbbreviation(catalogue, text, found))
    return {false, 0, "No advance " + std::string(text)};
  // "nil" and "no" name the catalogue's two pseudo-entries; only real
  // advances can be recorded.
  if (found < catalogue.FirstIndex || found > catalogue.LastIndex)
    return {false, 0, NotAnAdvanceText(text)};
  if (known.Contains(found)) return {false, 0, std::string(kAlreadyKnown)};
  return {true, found, CellText(TrimBlanks(catalogue.Records[found].Name))};
}

// One line under the field, from the inside's second column to its end.
void WriteAnswer(Screen& screen, std::string_view line, std::uint8_t attr) {
  const int width = WindowWidth(screen);
  WriteInWindow(screen, RepeatChar(' ', width), kAnswerRow, 1, kAttrBackground);
  WriteInWindow(screen, FitWithMark(line, static_cast<std::size_t>(std::max(0, width - 1))),
                kAnswerRow, 2, attr);
}

// The prompt's box, centred on the screen; `wider` columns wider, half on
// each side, for an answer that needs them.
void ShowPromptBox(Screen& screen, Window& box, int wider = 0) {
  ShowDialogBox(screen, box,
                {(kScreenColumns - kPromptLength) / 2 - wider / 2, screen.Model.Rows / 2 - 2,
                 (kScreenColumns + kPromptLength) / 2 + 6 + (wider + 1) / 2,
                 screen.Model.Rows / 2 + 2},
                kAttrBackground);
}

// The inside's width of the prompt's own box.
constexpr int kPromptInside =
    (kScreenColumns + kPromptLength) / 2 + 6 - (kScreenColumns - kPromptLength) / 2 - 1;

// How much wider than the prompt's box a box must be to show `name` with a
// blank on either side.
int WidthFor(std::string_view name) {
  return std::max(0, static_cast<int>(CharacterCount(name)) + 2 - kPromptInside);
}

}  // namespace

AbbreviationPrompt::AbbreviationPrompt(const Catalogue& catalogue, const AdvanceSet& known,
                                       std::string_view letter, AdvanceChosen chosen)
    : FieldWindow({.Prompt = kAbbreviationPromptText,
                   .Row = 2,
                   .Column = 2,
                   .Relative = true,
                   .MaxLength = kFieldLength,
                   .PromptAttr = kAttrPromptText,
                   .TextAttr = kAttrPromptField,
                   .ControlAttr = kAttrLabel},
                  letter.substr(0, kFieldLength)),
      Rules(catalogue),
      Known(known),
      Chosen(std::move(chosen)) {
  Preview();
}

// While typing, the name the text would record.
void AbbreviationPrompt::Preview() {
  const std::string& typed = Editor.Text();
  if (!Refused.empty() && typed == Refused) return;
  Refused.clear();
  const TypedAnswer answer = AnswerFor(Rules, Known, typed);
  Answer = answer.Records ? answer.Line : "";
  AnswerAttr = kAttrLabel;
}

// An empty text closes the prompt with nothing chosen; a text that records
// nothing says why and stays to be corrected.
bool AbbreviationPrompt::Accept(const std::string& text) {
  if (text.empty()) return true;
  const TypedAnswer answer = AnswerFor(Rules, Known, text);
  if (answer.Records) {
    Recorded = true;
    Advance = answer.Advance;
    return true;
  }
  Refused = text;
  Answer = answer.Line;
  AnswerAttr = kAttrAlert;
  Editor.EditAgain(text);
  return false;
}

void AbbreviationPrompt::Draw(Screen& screen) {
  ShowPromptBox(screen, Box);
  WriteAnswer(screen, Answer, AnswerAttr);
  Editor.Draw(screen);
}

void AbbreviationPrompt::OnClose(EventLoop& loop, Reply) {
  if (Recorded && Chosen) Chosen(loop, Advance);
}

PromptAnswer::PromptAnswer(const Catalogue& catalogue, AdvanceIndex advance,
                           std::string_view answer)
    : Name(CellText(TrimBlanks(catalogue.Records[advance].Name))), Answer(answer) {}

Reply PromptAnswer::OnKey(EventLoop&, const Key& key) {
  return HasKeyName(key) && !IsWheel(key) ? Reply::Close : Reply::Handled;
}

void PromptAnswer::Draw(Screen& screen) {
  // A long name ("Future Technology") widens the box rather than touch its
  // frame.
  ShowPromptBox(screen, Box, WidthFor(Name));
  const int width = WindowWidth(screen);
  WriteInWindow(screen, FitWithMark(Name, static_cast<std::size_t>(std::max(0, width - 2))), 2, 2,
                kAttrLabel);
  WriteAnswer(screen, Answer, kAttrAlert);
}

}  // namespace bw
