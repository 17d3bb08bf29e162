#pragma once
// Runs one window on a loop of its own until it closes, as the program's
// loop runs it: drawn and presented before each wait, taken off the screen
// at the end.
#include <utility>

#include "textui/event_loop.h"

namespace bw::test {

struct WindowRun {
  LoopEnd End = LoopEnd::Done;
  bool QuitAsked = false;  // closed by a key that asks to quit
};

template <typename Window, typename... Args>
WindowRun RunWindow(Screen& screen, Args&&... args) {
  EventLoop loop(screen);
  WindowRun run;
  loop.QuitQuestion = [&run](EventLoop&) { run.QuitAsked = true; };
  loop.Open<Window>(std::forward<Args>(args)...);
  run.End = loop.Run();
  return run;
}

}  // namespace bw::test
