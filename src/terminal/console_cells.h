#pragma once
// The 80x25 model as the cells of a Windows console screen buffer. Plain data,
// free of <windows.h>, so the translation is tested on every system.
#include <array>
#include <cstdint>
#include <optional>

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

// A CP437 cell as the console shows it in the theme (see console_palette.h).
// A bright background (bit 7, blink on the PC) shows as its normal colour,
// as on the other terminals.
ConsoleCell ConsoleCellOf(const Cell& cell, ThemeChoice theme = ThemeChoice::Dos);

// Every cell of the model, row by row.
void FillConsoleFrame(const ScreenModel& model, ConsoleFrame& frame,
                      ThemeChoice theme = ThemeChoice::Dos);

// A rectangle of cells, 0-based and inclusive, as a SMALL_RECT counts.
struct CellRect {
  int Top = 0, Left = 0, Bottom = 0, Right = 0;
  friend constexpr bool operator==(const CellRect&, const CellRect&) = default;
};

// The smallest rectangle that holds every cell of the first `rows` rows in
// which the frames differ, or nothing when they are equal: the part of the
// frame to write.
std::optional<CellRect> ChangedCells(const ConsoleFrame& shown, const ConsoleFrame& wanted,
                                     int rows);

}  // namespace bw
