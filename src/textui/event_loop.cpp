#include "textui/event_loop.h"

#include <utility>

#include "terminal/screen_fit.h"

namespace bw {

void EventLoop::Push(std::unique_ptr<Handler> window) {
  if (window->DropsKeysTypedAhead()) FlushPending = true;
  Windows.push_back(std::move(window));
}

void EventLoop::AfterFrame(std::function<void()> work) { AfterPresent.push_back(std::move(work)); }

void EventLoop::AskToQuit() {
  if (QuitQuestion) QuitQuestion(*this);
}

void EventLoop::DrawFrame() {
  UnwindWindows(TheScreen, BaseDepth);
  TheScreen.Model.CursorVisible = false;
  for (const std::unique_ptr<Handler>& window : Windows) window->Draw(TheScreen);
}

void EventLoop::CloseTop(Reply how) {
  std::unique_ptr<Handler> closed = std::move(Windows.back());
  Windows.pop_back();
  closed->OnClose(*this, how);
  if (how == Reply::QuitAsked) AskToQuit();
}

void EventLoop::Dispatch(const Key& key) {
  if (Windows.empty()) return;
  Handler& top = *Windows.back();
  if (key.Pasted && !top.TakesPastedText()) return;
  const Reply reply = top.OnKey(*this, key);
  if (reply != Reply::Handled) CloseTop(reply);
}

bool EventLoop::TakeReport(const KeyPress& press) {
  if (IsSizeReport(press)) {
    UnwindWindows(TheScreen, BaseDepth);
    TakeTerminalSize(TheScreen, press.Row, press.Column);
    return true;
  }
  if (IsWakeUp(press)) {
    if (OnWake) OnWake();
    return true;
  }
  return false;
}

bool EventLoop::AnswerNotice(const KeyPress& press) {
  SmallTerminalNotice& notice = TheScreen.Notice;
  const NoticeKey effect = NoticeKeyPressed(notice.Asking, press);
  if (effect == NoticeKey::Drop) return false;
  notice.Shown = false;  // shown again with the question, or without it
  return effect == NoticeKey::Quit;
}

// What the player typed before the question showed is dropped; the
// terminal's reports among it are still taken, and while only the notice
// shows, the keys are the notice's.
void EventLoop::DropKeysTypedAhead() {
  FlushPending = false;
  while (TheScreen.Term->KeyWaiting()) {
    const KeyPress press = TheScreen.Term->ReadKey();
    if (TakeReport(press) || ScreenFits(TheScreen)) continue;
    if (AnswerNotice(press)) {
      NoticeQuit = true;
      return;
    }
  }
}

LoopEnd EventLoop::Run() {
  // However the run ends (a stop is thrown through it too), its windows
  // leave the screen as it was.
  // No window of the run is left to show the cursor.
  struct Unwound {
    Screen& Display;
    std::size_t Depth;
    ~Unwound() {
      UnwindWindows(Display, Depth);
      Display.Model.CursorVisible = false;
    }
  } const unwound{TheScreen, BaseDepth};
  while (!Windows.empty() && !Ending) {
    if (FlushPending) DropKeysTypedAhead();
    if (NoticeQuit) return LoopEnd::Quit;
    DrawFrame();
    PresentScreen(TheScreen);
    // Work queued for after the frame may open a window (a failed save's
    // box): it is drawn before the next wait.
    if (!AfterPresent.empty()) {
      std::vector<std::function<void()>> work = std::move(AfterPresent);
      AfterPresent.clear();
      for (const std::function<void()>& step : work) step();
      continue;
    }
    const KeyPress press = TheScreen.Term->ReadKey();
    if (TakeReport(press)) continue;
    if (!ScreenFits(TheScreen)) {
      if (AnswerNotice(press)) return LoopEnd::Quit;
      continue;
    }
    UnwindWindows(TheScreen, BaseDepth);
    Dispatch(KeyOf(press));
  }
  Ending = false;
  return LoopEnd::Done;
}

}  // namespace bw
