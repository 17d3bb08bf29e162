#pragma once
// What every backend does alike, so that each says only how its system
// draws and reads: the model asked for and the one shown (a frame carries
// only what changed), where the screen sits in the terminal, the queue of
// decoded keys with the size reports among them, the wait for a key with its
// stop checks, wake-ups, and waits that fail at once one after another,
// which mean the terminal is gone.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "terminal/frame_diff.h"
#include "terminal/screen_fit.h"
#include "terminal/terminal.h"

namespace bw {

// One frame for the backend to draw.
struct FrameUpdate {
  const ScreenModel* Model = nullptr;
  ScreenPlacement At;          // the screen's first cell in the terminal, 0-based
  int Lines = 0, Columns = 0;  // the terminal's size
  // Every cell, the terminal around the screen blank: the first frame, and
  // the first after a resize or the notice. Otherwise only the Changes.
  bool Whole = false;
  std::vector<CellRun> Changes;
  std::optional<bool> CursorShown;  // set when the cursor's visibility changes
};

struct TerminalSize {
  int Lines = 0;
  int Columns = 0;
};

// How one wait for input went: something came, the time passed, or the
// wait failed before its time (a terminal that is gone does that).
enum class InputWait : std::uint8_t { Input, Quiet, Failed };

class TerminalCore : public Terminal {
public:
  TerminalCore(const TerminalCore&) = delete;
  TerminalCore& operator=(const TerminalCore&) = delete;

  void Present(const ScreenModel& model) final;
  void PresentNotice(const std::vector<std::string>& lines) final;
  bool KeyWaiting() final;
  KeyPress ReadKey() final;
  void Wake() final;
  // The size last reported, or before the take-over (and after a Restore)
  // the backend's measure of it.
  int Lines() final { return CurrentSize().Lines; }
  int Columns() final { return CurrentSize().Columns; }

  // A wait for input with no time limit: the backend's wait ends on input,
  // a wake-up or a signal (a stop request, a resize), so the program sleeps
  // while nothing happens. And how many failed waits in a row end the run.
  static constexpr int kWaitForever = -1;
  static constexpr int kFailedWaitLimit = 50;

protected:
  // `goneSignal`: the request a terminal that is gone stands for;
  // `stopRequest`: the termination request that arrived (the code
  // TerminationRequested carries), or 0.
  TerminalCore(int goneSignal, int (*stopRequest)())
      : GoneSignal(goneSignal), StopRequest(stopRequest) {}

  // The backend's part. TakeOver is called before every draw and read and
  // does its work once (again after a Restore).
  virtual void TakeOver() = 0;
  virtual void DrawFrame(const FrameUpdate& update) = 0;
  virtual void DrawNotice(const std::vector<std::string>& lines) = 0;
  // Waits up to `waitMs` (0: only what is there; kWaitForever: until
  // something comes, a wake-up or a signal) and queues what arrived.
  virtual InputWait WaitForInput(int waitMs) = 0;
  // From any thread: ends a WaitForInput under way early (Wake).
  virtual void Interrupt() {}
  // The terminal's size while it is not taken over.
  virtual TerminalSize MeasureSize() = 0;

  // For the backend.
  // A paste's ends mark the keys between them as pasted.
  void QueueKey(const KeyPress& key);
  // The size at take-over, and a change seen later (of the size or of the
  // screen's place): that one is queued as a size report, and the next
  // frame is drawn whole.
  void StartSize(int lines, int columns);
  void SizeChanged(int lines, int columns);
  // The terminal holds something else now (cleared, given back): the next
  // frame is drawn whole and the cursor set again.
  void ForgetShown();
  // Forgets what is shown and every key not read yet: after a Restore.
  void ForgetAll();
  // The screen's place in the terminal for the model last presented.
  ScreenPlacement Placement() const;
  int ModelRows() const { return Wanted ? Wanted->Rows : kScreenRows; }
  bool HasModel() const { return Wanted != nullptr; }

private:
  TerminalSize CurrentSize() { return SizeLines > 0 ? TerminalSize{SizeLines, SizeColumns} : MeasureSize(); }

  int GoneSignal;
  int (*StopRequest)();
  int SizeLines = 0, SizeColumns = 0;
  std::unique_ptr<ScreenModel> Wanted;  // the model last handed to Present
  std::unique_ptr<ScreenModel> Shown;   // what the terminal holds; null when unknown
  int ShownCursor = -1;                 // the cursor's visibility there, -1 unknown
  std::deque<KeyPress> Pending;
  bool Pasting = false;  // between a paste's start and its end
  std::atomic<bool> WakeAsked{false};
};

}  // namespace bw
