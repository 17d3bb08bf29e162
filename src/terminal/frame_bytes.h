#pragma once
// The bytes that bring a terminal from the frame it shows to the next, in
// the escape sequences of its description: a frame is built whole and then
// sent in one write, so it travels as one packet over a network.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "terminal/terminal_core.h"

namespace bw {

// How one DOS attribute is drawn: the flags and the terminal's colour
// numbers, -1 for none (a terminal without colours).
struct DrawStyle {
  bool Bold = false;
  bool Reverse = false;
  bool Underline = false;
  int Foreground = -1;
  int Background = -1;
  friend constexpr bool operator==(const DrawStyle&, const DrawStyle&) = default;
};

// The bytes of one CP437 character, and whether they are in the terminal's
// alternate (line-drawing) character set.
struct GlyphBytes {
  std::string Text = " ";
  bool AltCharset = false;
};

// What the terminal's description says, made once at take-over.
struct FrameCodes {
  std::function<std::string(int line, int column)> MoveTo;  // 0-based
  std::function<std::string(int colour)> Foreground;
  std::function<std::string(int colour)> Background;
  std::string Reset;  // every attribute off, colours back to the terminal's own
  std::string Bold, Reverse, Underline;
  std::string HideCursor, ShowCursor;
  std::string Clear;
  // Erasing to the end of the line, and whether an erase takes the current
  // background (bce); without both, blanks are sent as they are.
  std::string ClearToEnd;
  bool EraseTakesBackground = false;
  std::string AltCharsetOn, AltCharsetOff;
  // False when writing the terminal's last cell scrolls it (automatic
  // margins without the delayed wrap): that cell is then left alone.
  bool LastCellSafe = true;
  std::array<DrawStyle, 256> Styles{};
  DrawStyle NoticeStyle;  // the plain text of the notice
  std::array<GlyphBytes, 256> Glyphs{};
};

// What the terminal is known to hold between frames: the attribute in
// effect (-1 unknown) and the character set.
struct TerminalState {
  int Attr = -1;
  bool AltCharset = false;
};

// The bytes of one frame; `state` follows them.
std::string FrameBytes(const FrameCodes& codes, const FrameUpdate& update, TerminalState& state);

// The bytes that show `text` (plain ASCII lines, cut at the terminal's
// width) in place of the screen, the rest blank and no cursor.
std::string NoticeBytes(const FrameCodes& codes, const std::vector<std::string>& text, int lines,
                        int columns, TerminalState& state);

}  // namespace bw
