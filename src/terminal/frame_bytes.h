#pragma once
// The bytes that bring a terminal from the frame it shows to the next, in
// the escape sequences of its description, as few as it takes: the shortest
// move to each change, blanks erased where an erase is shorter, one SGR for
// several attributes. A frame is built whole and then sent in one write.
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

// The bytes of one character, and whether they are in the terminal's
// alternate (line-drawing) character set.
struct GlyphBytes {
  std::string Text = " ";
  bool AltCharset = false;
};

// A parameterised sequence (a count or a 0-based place); empty when the
// terminal has none.
using CountCode = std::function<std::string(int)>;

// What the terminal's description says, made once at take-over. A code left
// empty is one the terminal lacks, and is never sent.
struct FrameCodes {
  std::function<std::string(int line, int column)> MoveTo;  // 0-based
  // Shorter moves, taken wherever one is shorter than the address: home
  // (0, 0), carriage return, one column right or left, one line up; by a
  // count right, left, up and down; to a column or a line of the terminal.
  std::string Home, CarriageReturn, Right1, Left1, Up1;
  CountCode Right, Left, Up, Down, ToColumn, ToLine;
  std::function<std::string(int colour)> Foreground;
  std::function<std::string(int colour)> Background;
  std::string Reset;  // every attribute off, colours back to the terminal's own
  std::string Bold, Reverse, Underline;
  std::string HideCursor, ShowCursor;
  // A synchronised update around each frame, where the terminal says it has
  // one (terminfo's Sync): it shows the frame whole, never half drawn.
  std::string BeginUpdate, EndUpdate;
  std::string Clear;
  // Erasing to the end of the line and a count of cells from the cursor
  // (which stays), and whether an erase takes the current background (bce);
  // without it, blanks are sent as they are.
  std::string ClearToEnd;
  CountCode EraseCells;
  bool EraseTakesBackground = false;
  std::string AltCharsetOn, AltCharsetOff;
  // False when writing the terminal's last cell scrolls it (automatic
  // margins without the delayed wrap): that cell is then left alone.
  bool LastCellSafe = true;
  std::array<DrawStyle, 256> Styles{};
  DrawStyle NoticeStyle;  // the plain text of the notice
  // The glyph of every code page 437 byte, as the terminal draws it.
  std::array<GlyphBytes, 256> Glyphs{};
  // Whether the terminal takes UTF-8: a cell's character beyond code page
  // 437 is then sent as it is, else as a question mark.
  bool Utf8 = true;
};

// What the terminal is known to hold between frames: the attribute in
// effect (-1 unknown), the character set and where the cursor is (0-based,
// -1 unknown).
struct TerminalState {
  int Attr = -1;
  bool AltCharset = false;
  int Line = -1, Column = -1;
};

// The bytes of one frame; `state` follows them.
std::string FrameBytes(const FrameCodes& codes, const FrameUpdate& update, TerminalState& state);

// The bytes that show `text` (plain ASCII lines, cut at the terminal's
// width) in place of the screen, the rest blank and no cursor.
std::string NoticeBytes(const FrameCodes& codes, const std::vector<std::string>& text, int lines,
                        int columns, TerminalState& state);

}  // namespace bw
