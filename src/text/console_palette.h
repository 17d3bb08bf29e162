#pragma once
// The default theme on the Windows console, which draws sixteen colours and
// no more. The program's attributes are shown in console attributes chosen
// twice over: in the colour table the program gives its own screen buffer
// (the theme's colours) and in the tables Windows ships (for a console that
// keeps its own colours: a terminal that draws the sixteen in its scheme),
// every drawn text reads at 4.5:1 or more. The DOS theme shows every
// attribute as itself in the console's own colours.
#include <cstdint>
#include <span>

#include "text/themes.h"

namespace bw {

// One attribute the program draws and the console attribute it is shown in
// (background * 16 + foreground, bit 7 the bright background).
struct ConsoleThemeEntry {
  std::uint8_t Attr = 0;
  std::uint8_t Console = 0;
};

// Every attribute of the default theme.
std::span<const ConsoleThemeEntry> ConsoleDefaultTheme();

// The console attribute of a DOS attribute (its bright background already
// dropped) in the theme; an attribute the theme does not draw is itself.
std::uint8_t ConsoleAttributeOf(std::uint8_t attr, ThemeChoice theme);

// One entry of the console's colour table the default theme sets; the
// others keep the console's colours.
struct ConsoleColourSlot {
  int Slot = 0;  // 0..15, DOS colour order
  Rgb Colour;
};

std::span<const ConsoleColourSlot> ConsoleDefaultColours();

}  // namespace bw
