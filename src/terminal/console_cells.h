#pragma once
// The 80x25 model as the cells of a Windows console screen buffer. Plain data,
// free of <windows.h>, so the translation is tested on every system.
#include <array>
#include <cstdint>

#include "terminal/cell.h"
#include "text/themes.h"

namespace bw {

// The fields of a CHAR_INFO: a UTF-16 character and the console attribute,
// whose low byte has the layout of the DOS attribute.
struct ConsoleCell {
  char16_t Char = u' ';
  std::uint16_t Attributes = 7;
  friend constexpr bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};

using ConsoleFrame = std::array<ConsoleCell, kScreenColumns * kScreenRows>;

// A cell as the console shows it in the theme (see console_palette.h).
// A bright background (bit 7, blink on the PC) shows as its normal colour,
// as on the other terminals.
ConsoleCell ConsoleCellOf(const Cell& cell, ThemeChoice theme = ThemeChoice::Dos);

// Every cell of the model, row by row.
void FillConsoleFrame(const ScreenModel& model, ConsoleFrame& frame,
                      ThemeChoice theme = ThemeChoice::Dos);

}  // namespace bw
