// Modal boxes in the middle of the screen. Each call owns its window and
// leaves the screen and the window stack as it found them.
#include "textui/message_box.h"

#include <algorithm>

#include "textui/dialog_box.h"
#include "textui/key_names.h"

namespace bw {
namespace {

// A line that does not fit is cut and marked as cut.
std::string Fitted(std::string_view line) { return FitWithMark(line, kMessageLineWidth); }

}  // namespace

void ShowMessage(Screen& screen, std::string_view first, std::string_view second,
                 std::uint8_t attr) {
  const std::string firstLine = Fitted(first);
  const std::string secondLine = Fitted(second);
  first = firstLine;
  second = secondLine;
  const int lines = second.empty() ? 1 : 2;
  const int width = static_cast<int>(std::max(first.size(), second.size()));
  const int middle = screen.Model.Rows / 2;
  const DialogBox box(screen, (kScreenColumns - width - 4) / 2, middle - 2,
                      (width + kScreenColumns + 4) / 2, middle + 1 + lines, attr);
  WriteCentred(screen, first, 2, attr);
  WriteCentred(screen, second, 3, attr);
  // A turn of the wheel is no answer: the box waits for a key or a click.
  while (IsWheelTurn(ReadKeyCode(screen))) {
  }
}

bool AskYesNo(Screen& screen, std::string_view question, std::uint8_t attr) {
  return AskYesNo(screen, question, "", attr);
}

bool AskYesNo(Screen& screen, std::string_view question, std::string_view second,
              std::uint8_t attr) {
  const std::string questionLine = Fitted(question);
  const std::string secondLine = Fitted(second);
  question = questionLine;
  second = secondLine;
  const int length = static_cast<int>(std::max(question.size(), second.size()));
  const int middle = screen.Model.Rows / 2;
  const DialogBox box(screen, (kScreenColumns - length - 4) / 2, middle - 2,
                      (length + kScreenColumns + 4) / 2 + 1, middle + (second.empty() ? 2 : 3),
                      attr);
  WriteInWindow(screen, question, 2, 3, attr);
  WriteInWindow(screen, second, 3, 3, attr);
  return WaitYesNo(screen);
}

}  // namespace bw
