#pragma once
// Colour themes: how the program's DOS attributes look on a terminal. The
// attributes stay the program's model; a theme only chooses the colours a
// terminal draws them in. The default theme gives every attribute the program
// draws text in a contrast of at least 4.5:1 and keeps the roles apart, on
// terminals of 256, 16 and 8 colours; the DOS theme draws the sixteen DOS
// colours as the terminal's own.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace bw {

enum class ThemeChoice { Default, Dos };

// "default" or "dos", as --colours and the environment variable take them.
std::optional<ThemeChoice> ThemeChoiceOf(std::string_view name);
inline constexpr const char* kColoursVariable = "BRINDLEWORTHERAM_COLOURS";

struct Rgb {
  int Red = 0, Green = 0, Blue = 0;
};

// The RGB value of colour n (16..255) of the 256-colour palette xterm, tmux
// and their followers share: a 6x6x6 cube, then 24 greys. Colours 0..15 are
// each terminal's own and have no fixed value.
Rgb PaletteColour(int colour);

// Relative luminance and contrast ratio as the web accessibility guidelines
// define them: 1:1 for equal colours up to 21:1 for black on white.
double RelativeLuminance(Rgb colour);
double ContrastRatio(Rgb first, Rgb second);

// The contrast text needs to be readable.
inline constexpr double kReadableContrast = 4.5;

// The colours a theme draws in. With 256 the theme takes fixed colours of the
// palette (16..255); with 16 or 8 it takes the terminal's own (curses numbers
// 0..15), whose values differ from terminal to terminal, so they are chosen to
// read well under the common palettes. Eight-colour terminals have only eight
// backgrounds and draw the bright foregrounds (8..15) as bold.
enum class ThemeDepth { Palette256, Sixteen, Eight };

// One attribute of the default theme: its colours and what the program uses
// it for.
struct ThemeEntry {
  std::uint8_t Attr = 0;
  short Foreground = 0;
  short Background = 0;
  std::string_view Role;
};

// Every attribute the program draws, in the default theme for that depth.
std::span<const ThemeEntry> DefaultTheme(ThemeDepth depth = ThemeDepth::Palette256);

}  // namespace bw
