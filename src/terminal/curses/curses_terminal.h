#pragma once
// The real terminal, through ncursesw: curses takes the terminal over, reads
// and decodes the keys; the frames are built here from the terminal's
// description and sent in one write each. Nothing happens on construction:
// the terminal is taken over by the first Present or key read, so plain
// output before that (the banner, start-up errors) stays in the shell.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "terminal/curses/wake_pipe.h"
#include "terminal/frame_bytes.h"
#include "terminal/key_decode.h"
#include "terminal/terminal_core.h"
#include "terminal/terminal_settings.h"
#include "terminal/terminal_signals.h"
#include "text/colours.h"

namespace bw {

using CursesOptions = TerminalSettings;

// The description drawn with when the terminal's own is not on this
// system: xterm's with 256 colours when the terminal's name or COLORTERM
// says it has them, else plain xterm's, which nearly every terminal
// emulator follows.
const char* FallbackTerminal(const char* term, const char* colourTerm);

// Why the terminal `term` names cannot show the screen, in a sentence that
// says what to set: one this system describes that cannot move the cursor
// ("dumb"). Nothing for any other, an unknown or unset name included (the
// fallback serves those).
std::optional<std::string> CursorRefusal(const char* term);

class CursesTerminal : public TerminalCore {
public:
  explicit CursesTerminal(CursesOptions options = {});
  ~CursesTerminal() override;

  void Restore() override;
  std::string Assumption() const override { return Assumed; }

  // The writes sent to the terminal so far, to measure how frames travel.
  std::size_t Writes() const { return WriteCount; }

  // Key codes curses assigns at run time, kept here so the lookup by name
  // happens once per take-over.
  struct RuntimeKey {
    int Code = -1;
    KeyPress Key;
  };

private:
  // newterm, raw mode, the codes and glyphs of the terminal's description.
  void TakeOver() override;
  // FrameBytes and NoticeBytes, each sent in one write.
  void DrawFrame(const FrameUpdate& update) override;
  void DrawNotice(const std::vector<std::string>& text) override;
  // The keyboard, the wake pipe and the signals at once (no slices: `waitMs`
  // may be kWaitForever), then wget_wch; a terminal ready to be read that
  // gives nothing counts as a failed wait.
  InputWait WaitForInput(int waitMs) override;
  void Interrupt() override { Waker.Wake(); }
  // As curses will see it at take-over.
  TerminalSize MeasureSize() override;

  bool OpenTerminal();
  void SetUpColours();
  void LookUpRuntimeKeys();
  void Send(const std::string& bytes);
  // Reads and decodes what arrives within `waitMs` (0: only what is there).
  // False on nothing.
  bool Poll(int waitMs);
  // A key curses decoded itself, or a resize.
  void HandleFunctionKey(int code);
  void DecodeFunctionKey(int code);
  void DecodeEscape();
  // The terminal's answer about a mode: synchronised updates from now on
  // where it says it has them.
  void TakeModeReport(const ModeReport& report);
  // Queues a decoded key; a mouse report moves to screen cells first.
  void QueueDecoded(KeyPress key);

  CursesOptions Options;
  bool Active = false;
  void* CursesScreen = nullptr;  // curses' SCREEN, kept opaque to keep curses out of this header
  std::string Assumed;           // the fallback description's note, when one was used
  ColourMode Mode = ColourMode::Mono;
  FrameCodes Codes;
  TerminalState State;
  std::size_t WriteCount = 0;
  // Whether the terminal was asked if it has synchronised updates (where its
  // description does not say), and its answer. Asked once per run.
  enum class UpdateModeAnswer : std::uint8_t { NotAsked, Asked, Has, Lacks };
  UpdateModeAnswer UpdateMode = UpdateModeAnswer::NotAsked;
  std::string PasteOff;  // ends the bracketed paste the take-over asked for, if any
  std::array<RuntimeKey, 18> RuntimeKeys{};  // the Ctrl keys, then the keypad
  TerminalSignals Signals;
  WakePipe Waker;  // Wake from another thread ends a waiting read
};

}  // namespace bw
