// Modal boxes in the middle of the screen.
#include "textui/message_box.h"

#include <algorithm>
#include <utility>

#include "base/utf8.h"
#include "text/cell_text.h"
#include "textui/dialog_box.h"

namespace bw {
namespace {

// A line that does not fit is cut and marked as cut.
std::string Fitted(std::string_view line) { return FitWithMark(line, kMessageLineWidth); }

}  // namespace

// Both lines are cut here, once, so the width Draw works out from them cannot outgrow the screen.
MessageBox::MessageBox(std::string_view first, std::string_view second, std::uint8_t attr,
                       Then then)
    : First(Fitted(first)), Second(Fitted(second)), Attr(attr), AfterClose(std::move(then)) {}

Reply MessageBox::OnKey(EventLoop&, const Key& key) {
  return IsWheel(key) ? Reply::Handled : Reply::Close;
}

void MessageBox::Draw(Screen& screen) {
  const int lines = Second.empty() ? 1 : 2;
  // Counted in characters, not bytes, since a UTF-8 character takes one cell however many bytes it
  // has.
  const int width = static_cast<int>(std::max(CharacterCount(First), CharacterCount(Second)));
  const int middle = screen.Model.Rows / 2;
  // With 25 rows and one line of 20 characters, middle is 12 and the box spans columns 28 to 52
  // and rows 10 to 14; a second line moves the bottom to 15.
  ShowDialogBox(screen, Box,
                {(kScreenColumns - width - 4) / 2, middle - 2, (width + kScreenColumns + 4) / 2,
                 middle + 1 + lines},
                Attr);
  WriteCentred(screen, First, 2, Attr);
  WriteCentred(screen, Second, 3, Attr);
}

// The reply is ignored, so the follow-up runs however the box closed; an empty one is skipped.
void MessageBox::OnClose(EventLoop& loop, Reply) {
  if (AfterClose) AfterClose(loop);
}

YesNoQuestion::YesNoQuestion(std::string_view question, const QuestionOptions& options,
                             Answered answered)
    : Question(Fitted(question)),
      Second(Fitted(options.Second)),
      Attr(options.Attr),
      QuitKeysAnswerNo(options.QuitKeysAnswerNo),
      Answer(std::move(answered)) {}

// Yes is set nowhere else, so closing by any other key leaves it false, which OnClose passes on as
// no.
Reply YesNoQuestion::OnKey(EventLoop&, const Key& key) {
  if (AnswersYes(key)) {
    Yes = true;
    return Reply::Close;
  }
  if (AnswersNo(key)) return Reply::Close;
  // Without the option these keys fall through to Handled and the question stays up.
  if (QuitKeysAnswerNo && AsksToQuit(key)) return Reply::QuitAsked;
  return Reply::Handled;
}

void YesNoQuestion::Draw(Screen& screen) {
  const int length = static_cast<int>(std::max(CharacterCount(Question), CharacterCount(Second)));
  const int middle = screen.Model.Rows / 2;
  // The right edge is one column further out than a MessageBox has: 20 characters give columns 28
  // to 53. Both lines start at inside column 3 instead of being centred.
  ShowDialogBox(screen, Box,
                {(kScreenColumns - length - 4) / 2, middle - 2,
                 (length + kScreenColumns + 4) / 2 + 1, middle + (Second.empty() ? 2 : 3)},
                Attr);
  WriteInWindow(screen, Question, 2, 3, Attr);
  WriteInWindow(screen, Second, 3, 3, Attr);
}

// The answer is given here and not in OnKey, so a quit key also delivers its no.
void YesNoQuestion::OnClose(EventLoop& loop, Reply) {
  if (Answer) Answer(loop, Yes);
}

}  // namespace bw
