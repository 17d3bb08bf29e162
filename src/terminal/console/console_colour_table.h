#pragma once
// The colour table of a console screen buffer: the sixteen colours its
// attributes draw in. The default theme gives the program's own buffer the
// theme's colours. Some consoles keep one table for all their buffers, so the
// shell's table is read at take-over and put back at the end when it changed.
#include <array>

#include "text/themes.h"

namespace bw {

struct ConsoleColourTable {
  std::array<unsigned long, 16> Colours{};  // COLORREF values, 0x00BBGGRR
  bool Known = false;                       // read from a console that tells it
};

ConsoleColourTable ReadConsoleColourTable(void* buffer);

// Gives `buffer` (a HANDLE) the colours of the theme; the DOS theme leaves
// the console's own. The window keeps its size. False when the console
// refused, which leaves its colours (the attributes still read in them).
bool SetThemeColours(void* buffer, ThemeChoice theme);

// Puts `table` back into `buffer` when it is known and the buffer's differs.
void PutColourTableBack(void* buffer, const ConsoleColourTable& table);

}  // namespace bw
