#pragma once
// The one place the program waits for the terminal: a stack of windows, each
// a handler that takes keys and draws itself. Before every wait the whole
// picture is drawn from the windows' state, bottom to top, and presented (the
// terminal sends only what changed). Size reports, wake-ups and the notice of
// a terminal too small for the screen are the loop's, never a window's.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "textui/key.h"
#include "textui/screen.h"

namespace bw {

class EventLoop;

// What a window did with a key.
enum class Reply : std::uint8_t {
  Handled,    // taken (or ignored): the window stays
  Close,      // done: the window leaves the stack, then OnClose hands on its answer
  QuitAsked,  // a key that asks to quit: the window closes as Esc closes it, then the loop asks
};

class Handler {
public:
  Handler() = default;
  Handler(const Handler&) = delete;
  Handler& operator=(const Handler&) = delete;
  virtual ~Handler() = default;

  // Takes a key; draws nothing (the next frame draws the window's new state).
  virtual Reply OnKey(EventLoop& loop, const Key& key) = 0;
  // Draws the window whole, over what the windows below it drew.
  virtual void Draw(Screen& screen) = 0;
  // Called once the window has left the stack, with the reply that closed
  // it: where it hands on its answer (and may open the next window).
  virtual void OnClose(EventLoop& /*loop*/, Reply /*how*/) {}
  // Keys typed before the window showed are dropped, so that none of them
  // answers it (a Y/N question).
  virtual bool DropsKeysTypedAhead() const { return false; }
  // A paste is text: only a window with a field to type in gets it; for the
  // others its keys are dropped, so pasted lines answer nothing and record
  // nothing.
  virtual bool TakesPastedText() const { return false; }
};

// How a run of the loop ended.
enum class LoopEnd : std::uint8_t {
  Done,  // the last window closed, or End was called
  Quit,  // the exit question of the small-terminal notice was answered Y
};

class EventLoop {
public:
  explicit EventLoop(Screen& screen) : TheScreen(screen), BaseDepth(screen.Stack.size()) {}
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  Screen& Display() { return TheScreen; }
  // Puts a window on top; it gets the keys from now on.
  void Push(std::unique_ptr<Handler> window);
  template <typename Window, typename... Args>
  Window& Open(Args&&... args) {
    auto window = std::make_unique<Window>(std::forward<Args>(args)...);
    Window& made = *window;
    Push(std::move(window));
    return made;
  }
  // Work to do right after the next frame is presented (a save after a step,
  // so that the player sees the step before the disk is touched).
  void AfterFrame(std::function<void()> work);
  // Ends the run once the current key is handled, whatever windows are open.
  void End() { Ending = true; }
  // The exit question, wherever the player is: what QuitAsked leads to, and
  // what a window's own quit key calls.
  void AskToQuit();
  std::size_t Depth() const { return Windows.size(); }

  // Set once by the loop's owner. Asked on every wake-up of the wait (work
  // finished on another thread); the next frame shows what it changed.
  std::function<void()> OnWake;
  // Opens the exit question (see AskToQuit).
  std::function<void(EventLoop&)> QuitQuestion;

  // Until the last window closes or End is called: draws, presents, waits.
  LoopEnd Run();
  // The whole picture, every window drawn over the ones below.
  void DrawFrame();

private:
  void Dispatch(const Key& key);
  void CloseTop(Reply how);
  void DropKeysTypedAhead();
  // True when the terminal's report was taken (no key for a window).
  bool TakeReport(const KeyPress& press);
  bool AnswerNotice(const KeyPress& press);  // true: quit

  Screen& TheScreen;
  std::vector<std::unique_ptr<Handler>> Windows;
  std::vector<std::function<void()>> AfterPresent;
  // The windows the screen showed before the loop was made: they are not
  // the loop's, and stay.
  std::size_t BaseDepth;
  bool Ending = false;
  bool FlushPending = false;
  bool NoticeQuit = false;
};

}  // namespace bw
