#include "widgets/abbreviation_prompt.h"

#include <algorithm>
#include <string>

#include "catalogue/advance_names.h"
#include "catalogue/lookups.h"
#include "terminal/cell.h"
#include "text/cell_text.h"
#include "textui/dialog_box.h"
#include "textui/edit_line.h"
#include "textui/key_names.h"

namespace bw {
namespace {

constexpr int kFieldLength = 3;
constexpr std::uint8_t kPromptAttr = kAttrPromptText;
constexpr std::uint8_t kFieldAttr = kAttrPromptField;
constexpr std::uint8_t kControlAttr = kAttrLabel;
constexpr int kAnswerRow = 3;  // the inside's last row, below the field

// What a typed text would record, or why it records nothing.
struct Answer {
  bool Records = false;
  AdvanceIndex Advance = 0;
  std::string Line;  // the name it records, or what is wrong
};

Answer AnswerFor(const Catalogue& catalogue, const AdvanceSet& known, std::string_view text) {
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

// The prompt's box, centred on the screen.
class PromptBox {
public:
  explicit PromptBox(Screen& screen)
      : Box(screen, (kScreenColumns - kPromptLength) / 2, screen.Model.Rows / 2 - 2,
            (kScreenColumns + kPromptLength) / 2 + 6, screen.Model.Rows / 2 + 2, kAttrBackground) {}

private:
  static constexpr int kPromptLength = static_cast<int>(kAbbreviationPromptText.size());
  DialogBox Box;
};

}  // namespace

void ShowPromptAnswer(Screen& screen, const Catalogue& catalogue, AdvanceIndex advance,
                      std::string_view answer) {
  const PromptBox prompt(screen);
  const int width = WindowWidth(screen);
  WriteInWindow(screen,
                FitWithMark(CellText(TrimBlanks(catalogue.Records[advance].Name)),
                            static_cast<std::size_t>(std::max(0, width - 1))),
                2, 2, kAttrLabel);
  WriteAnswer(screen, answer, kAttrAlert);
  ReadAnswerName(screen);
}

EditEnd PromptAbbreviation(Screen& screen, const Catalogue& catalogue, const AdvanceSet& known,
                           std::string_view keyName, AdvanceIndex& advance) {
  const PromptBox prompt(screen);

  std::string text(keyName.substr(0, kFieldLength));
  // While typing, the name the text would record; a refused text keeps its
  // message until it is changed.
  std::string refused;
  const EditObserver preview = [&](std::string_view typed) {
    if (!refused.empty() && typed == refused) return;
    refused.clear();
    const Answer answer = AnswerFor(catalogue, known, typed);
    WriteAnswer(screen, answer.Records ? answer.Line : "", kAttrLabel);
  };
  for (;;) {
    bool escaped = false;
    const EditEnd end = EditLine(screen,
             {.Prompt = kAbbreviationPromptText,
              .Row = 2,
              .Column = 2,
              .Relative = true,
              .MaxLength = kFieldLength,
              .PromptAttr = kPromptAttr,
              .TextAttr = kFieldAttr,
              .ControlAttr = kControlAttr,
              .Changed = preview},
             escaped, text);
    if (end != EditEnd::Accepted) return end;
    if (text.empty()) return EditEnd::Escaped;
    const Answer answer = AnswerFor(catalogue, known, text);
    if (answer.Records) {
      advance = answer.Advance;
      return EditEnd::Accepted;
    }
    refused = text;
    WriteAnswer(screen, answer.Line, kAttrAlert);
  }
}

}  // namespace bw
