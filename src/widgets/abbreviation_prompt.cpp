#include "widgets/abbreviation_prompt.h"

#include <algorithm>
#include <string>

#include "catalogue/lookups.h"
#include "terminal/cell.h"
#include "textui/dialog_box.h"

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
    return {false, 0, std::string(text) + " is no advance"};
  if (known.Contains(found)) return {false, 0, "Already known"};
  return {true, found, TrimBlanks(catalogue.Records[found].Name)};
}

// One line under the field, from the inside's second column to its end.
void WriteAnswer(Screen& screen, std::string_view line, std::uint8_t attr) {
  const int width = WindowWidth(screen);
  WriteInWindow(screen, RepeatChar(' ', width), kAnswerRow, 1, kAttrBackground);
  WriteInWindow(screen, FitWithMark(line, static_cast<std::size_t>(std::max(0, width - 1))),
                kAnswerRow, 2, attr);
}

}  // namespace

EditEnd PromptAbbreviation(Screen& screen, const Catalogue& catalogue, const AdvanceSet& known,
                           std::string_view keyName, AdvanceIndex& advance) {
  const int promptLength = static_cast<int>(kAbbreviationPromptText.size());
  const int middle = screen.Model.Rows / 2;
  const DialogBox prompt(screen, (kScreenColumns - promptLength) / 2, middle - 2,
                         (kScreenColumns + promptLength) / 2 + 6, middle + 2, kAttrBackground);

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
    const EditEnd end =
        EditLine(screen, kAbbreviationPromptText, 2, 2, true, kFieldLength, kPromptAttr, kFieldAttr,
                 kControlAttr, false, escaped, text, preview);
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
