#pragma once
// Modal boxes in the middle of the screen: a message that any key closes,
// and a Y/N question.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "textui/event_loop.h"

namespace bw {

// The widest line a box can hold: a frame column, a blank on each side and
// the frame again, with the box's rounding, leave 74 of the 80 columns. A
// longer line is cut and marked as cut.
inline constexpr std::size_t kMessageLineWidth = kScreenColumns - 6;

// What to do once a box is answered; may open the next window.
using Then = std::function<void(EventLoop& loop)>;
using Answered = std::function<void(EventLoop& loop, bool yes)>;

// One or two lines (the second may be empty); closed by one key press or a
// click (a turn of the wheel is no answer).
class MessageBox : public Handler {
public:
  MessageBox(std::string_view first, std::string_view second, std::uint8_t attr, Then then = {});
  Reply OnKey(EventLoop& loop, const Key& key) override;
  void Draw(Screen& screen) override;
  void OnClose(EventLoop& loop, Reply how) override;

private:
  std::string First, Second;
  std::uint8_t Attr;
  Then AfterClose;
  Window Box;
};

struct QuestionOptions {
  std::string_view Second = {};  // a line under the question, in a box one row taller
  std::uint8_t Attr = 7;
  // F10, Ctrl+C and Ctrl+Q answer N and then ask to quit, as in the other
  // windows; otherwise they are no answer.
  bool QuitKeysAnswerNo = false;
};

// Y answers yes, N or Esc no; keys typed before the question showed are
// dropped, so none of them answers it.
class YesNoQuestion : public Handler {
public:
  YesNoQuestion(std::string_view question, const QuestionOptions& options, Answered answered);
  Reply OnKey(EventLoop& loop, const Key& key) override;
  void Draw(Screen& screen) override;
  void OnClose(EventLoop& loop, Reply how) override;
  bool DropsKeysTypedAhead() const override { return true; }

private:
  std::string Question, Second;
  std::uint8_t Attr;
  bool QuitKeysAnswerNo;
  Answered Answer;
  bool Yes = false;
  Window Box;
};

}  // namespace bw
