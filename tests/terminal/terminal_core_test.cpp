// The core both backends share, on a backend that records what it is asked
// to draw and reads from a script of waits.
#include "terminal/terminal_core.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace bw {
namespace {

int gStop = 0;  // the stop request the core sees
int StopNow() { return gStop; }

struct Wait {
  InputWait Result = InputWait::Quiet;
  std::vector<KeyPress> Keys;
  int Lines = 0, Columns = 0;  // a new size when not 0
  bool Wakes = false;          // another thread wakes the read during this wait
};
Wait Failed() { return Wait{InputWait::Failed, {}, 0, 0, false}; }
Wait Quiet() { return Wait{InputWait::Quiet, {}, 0, 0, false}; }
Wait KeysCame(std::vector<KeyPress> keys) {
  return Wait{InputWait::Input, std::move(keys), 0, 0, false};
}
Wait Resized(int lines, int columns) { return Wait{InputWait::Input, {}, lines, columns, false}; }

class RecordingBackend : public TerminalCore {
public:
  RecordingBackend() : TerminalCore(99, StopNow) {}
  int TakeOvers = 0;
  int Interrupts = 0;
  std::vector<FrameUpdate> Frames;
  std::vector<std::vector<std::string>> Notices;
  std::deque<Wait> Waits;
  using TerminalCore::Placement;

private:
  void TakeOver() override {
    if (TakeOvers++ == 0) StartSize(25, 80);
  }
  void DrawFrame(const FrameUpdate& update) override { Frames.push_back(update); }
  void DrawNotice(const std::vector<std::string>& lines) override { Notices.push_back(lines); }
  void Interrupt() override { ++Interrupts; }
  TerminalSize MeasureSize() override { return TerminalSize{24, 100}; }
  InputWait WaitForInput(int) override {
    if (Waits.empty()) return InputWait::Quiet;
    const Wait wait = Waits.front();
    Waits.pop_front();
    for (const KeyPress& key : wait.Keys) QueueKey(key);
    if (wait.Lines != 0) SizeChanged(wait.Lines, wait.Columns);
    if (wait.Wakes) Wake();
    return wait.Result;
  }
};

TEST(TerminalCore, TheFirstFrameIsWholeThenOnlyTheChangesAndTheCursorOnItsChange) {
  RecordingBackend terminal;
  // Before the take-over the size is the backend's measure, then the one it
  // took over with.
  EXPECT_EQ(terminal.Lines(), 24);
  EXPECT_EQ(terminal.Columns(), 100);
  ScreenModel model;
  terminal.Present(model);
  EXPECT_EQ(terminal.Lines(), 25);
  EXPECT_EQ(terminal.Columns(), 80);
  model.At(3, 4).Char = 'x';
  terminal.Present(model);
  terminal.Present(model);
  model.CursorVisible = false;
  terminal.Present(model);
  ASSERT_EQ(terminal.Frames.size(), 4u);
  EXPECT_TRUE(terminal.Frames[0].Whole);
  EXPECT_EQ(terminal.Frames[0].CursorShown, true);
  EXPECT_FALSE(terminal.Frames[1].Whole);
  EXPECT_EQ(terminal.Frames[1].Changes, (std::vector<CellRun>{{3, 4, 4}}));
  EXPECT_EQ(terminal.Frames[1].CursorShown, std::nullopt);
  EXPECT_TRUE(terminal.Frames[2].Changes.empty());
  EXPECT_EQ(terminal.Frames[3].CursorShown, false);
  EXPECT_EQ(terminal.TakeOvers, 4) << "every draw makes sure of the take-over";
}

TEST(TerminalCore, AResizeIsReportedAndTheNextFrameDrawnWhole) {
  RecordingBackend terminal;
  ScreenModel model;
  terminal.Present(model);
  terminal.Waits.push_back(Resized(43, 132));
  const KeyPress report = terminal.ReadKey();
  EXPECT_TRUE(IsSizeReport(report));
  EXPECT_EQ(report.Row, 43);
  EXPECT_EQ(report.Column, 132);
  EXPECT_EQ(terminal.Placement().Top, 9);
  EXPECT_EQ(terminal.Placement().Left, 26);
  terminal.Present(model);
  ASSERT_EQ(terminal.Frames.size(), 2u);
  EXPECT_TRUE(terminal.Frames[1].Whole);
  EXPECT_EQ(terminal.Frames[1].Lines, 43);
  // Too small for the model: nothing is drawn, and once there is room again
  // the screen comes whole; the notice in between is the screen's to ask for.
  terminal.Waits.push_back(Resized(20, 60));
  EXPECT_TRUE(IsSizeReport(terminal.ReadKey()));
  terminal.Present(model);
  EXPECT_EQ(terminal.Frames.size(), 2u);
  terminal.PresentNotice({"too small"});
  EXPECT_EQ(terminal.Notices, (std::vector<std::vector<std::string>>{{"too small"}}));
  terminal.Waits.push_back(Resized(25, 80));
  terminal.ReadKey();
  terminal.Present(model);
  ASSERT_EQ(terminal.Frames.size(), 3u);
  EXPECT_TRUE(terminal.Frames[2].Whole);
  EXPECT_EQ(terminal.Frames[2].CursorShown, true) << "the notice hid the cursor";
}

TEST(TerminalCore, APastesEndsMarkTheKeysBetweenThemAndGoNoFurther) {
  RecordingBackend terminal;
  const KeyPress a{30, 'a', 0}, enter{28, 13, 0}, b{48, 'b', 0};
  terminal.Waits.push_back(KeysCame({KeyPress{.Scan = scan::PasteStart}, a, enter,
                                     KeyPress{.Scan = scan::PasteEnd}, b}));
  KeyPress pastedA = a, pastedEnter = enter;
  pastedA.Pasted = pastedEnter.Pasted = true;
  EXPECT_EQ(terminal.ReadKey(), pastedA);
  EXPECT_EQ(terminal.ReadKey(), pastedEnter);
  EXPECT_EQ(terminal.ReadKey(), b) << "typed after the paste ended";
  EXPECT_FALSE(terminal.KeyWaiting());
}

TEST(TerminalCore, KeysInOrderAndWaitingKeysSeenWithoutWaiting) {
  RecordingBackend terminal;
  const KeyPress a{30, 'a', 0}, b{48, 'b', 0};
  EXPECT_FALSE(terminal.KeyWaiting());
  terminal.Waits.push_back(KeysCame({a, b}));
  EXPECT_TRUE(terminal.KeyWaiting());
  EXPECT_EQ(terminal.ReadKey(), a);
  EXPECT_EQ(terminal.ReadKey(), b);
  EXPECT_FALSE(terminal.KeyWaiting());
}

TEST(TerminalCore, StopsAndWakeUps) {
  {
    // Waits that fail one after another: the terminal is gone.
    RecordingBackend terminal;
    for (int i = 0; i < TerminalCore::kFailedWaitLimit; ++i)
      terminal.Waits.push_back(Failed());
    try {
      terminal.ReadKey();
      ADD_FAILURE() << "no stop after failed waits";
    } catch (const TerminationRequested& request) {
      EXPECT_EQ(request.Signal, 99);
    }
  }
  {
    // A quiet wait between failed ones starts the count again.
    RecordingBackend terminal;
    for (int i = 0; i < TerminalCore::kFailedWaitLimit - 1; ++i)
      terminal.Waits.push_back(Failed());
    terminal.Waits.push_back(Quiet());
    for (int i = 0; i < TerminalCore::kFailedWaitLimit - 1; ++i)
      terminal.Waits.push_back(Failed());
    terminal.Waits.push_back(KeysCame({KeyPress{30, 'a', 0}}));
    EXPECT_EQ(terminal.ReadKey().Char, 'a');
  }
  {
    // A stop request wins over a waiting key.
    RecordingBackend terminal;
    terminal.Waits.push_back(KeysCame({KeyPress{30, 'a', 0}}));
    EXPECT_TRUE(terminal.KeyWaiting());
    gStop = 15;
    EXPECT_THROW(terminal.ReadKey(), TerminationRequested);
    gStop = 0;
  }
  {
    RecordingBackend terminal;
    terminal.Wake();
    EXPECT_EQ(terminal.Interrupts, 1) << "a wait under way must end";
    EXPECT_TRUE(IsWakeUp(terminal.ReadKey()));
    terminal.Waits.push_back(KeysCame({KeyPress{30, 'a', 0}}));
    EXPECT_EQ(terminal.ReadKey().Char, 'a') << "one wake-up, one report";
  }
  {
    // A wait that a wake-up ended early is no failed wait.
    RecordingBackend terminal;
    for (int i = 0; i < TerminalCore::kFailedWaitLimit - 1; ++i)
      terminal.Waits.push_back(Failed());
    Wait woken = Failed();
    woken.Wakes = true;
    terminal.Waits.push_back(woken);
    EXPECT_TRUE(IsWakeUp(terminal.ReadKey()));
  }
}

// A backend whose wait for input lasts until it is interrupted, as the
// curses backend's poll lasts until the wake pipe is written.
class BlockingBackend : public TerminalCore {
public:
  BlockingBackend() : TerminalCore(99, StopNow) {}
  // Waits until a read is waiting for input.
  bool WaitUntilWaiting() {
    std::unique_lock<std::mutex> lock(Lock);
    return Changed.wait_for(lock, std::chrono::seconds(60), [this] { return Waiting; });
  }

private:
  void TakeOver() override {}
  void DrawFrame(const FrameUpdate&) override {}
  void DrawNotice(const std::vector<std::string>&) override {}
  TerminalSize MeasureSize() override { return TerminalSize{25, 80}; }
  InputWait WaitForInput(int waitMs) override {
    if (waitMs == 0) return InputWait::Quiet;
    std::unique_lock<std::mutex> lock(Lock);
    Waiting = true;
    Changed.notify_all();
    const bool woken = Changed.wait_for(lock, std::chrono::seconds(60), [this] { return Woken; });
    Waiting = false;
    Woken = false;
    if (woken) return InputWait::Quiet;
    // Never woken: a key ends the read, which the test then refuses.
    QueueKey(KeyPress{30, 'a', 0});
    return InputWait::Input;
  }
  void Interrupt() override {
    {
      const std::lock_guard<std::mutex> guard(Lock);
      Woken = true;
    }
    Changed.notify_all();
  }

  std::mutex Lock;
  std::condition_variable Changed;
  bool Waiting = false;
  bool Woken = false;
};

// A background proof's thread wakes the key thread's read while it waits:
// the read ends with the wake-up, once.
TEST(TerminalCore, AWakeUpFromAnotherThreadEndsTheWaitUnderWay) {
  BlockingBackend terminal;
  std::thread waker([&terminal] {
    if (terminal.WaitUntilWaiting()) terminal.Wake();
  });
  const KeyPress key = terminal.ReadKey();
  waker.join();
  EXPECT_TRUE(IsWakeUp(key));
  EXPECT_FALSE(terminal.KeyWaiting()) << "one wake-up, one report";
}

}  // namespace
}  // namespace bw
