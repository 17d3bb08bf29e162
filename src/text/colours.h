#pragma once
// DOS text attributes (background * 16 + foreground) as curses colour pairs
// and attributes. Kept free of curses itself: colour numbers are the curses
// ones (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white,
// 8..15 their bright forms, 16..255 the 256-colour palette) and the
// attributes are flags.
#include <array>
#include <cstdint>
#include <vector>

#include "text/themes.h"

namespace bw {

enum class ColourMode {
  Themed,         // 256 colours: the default theme, the sixteen for other attributes
  ThemedSixteen,  // 16 colours: the default theme, the sixteen for other attributes
  ThemedEight,    // 8 colours: the default theme, the eight for other attributes
  Sixteen,        // the DOS colours; bright foregrounds are colours 8..15
  Eight,          // the DOS colours; bright foregrounds are bold
  Mono,           // no colours: reverse, bold and underline keep cells apart
};

// The curses colour of DOS colour n (only its low three bits count). DOS
// counts blue, green, cyan, red where curses counts red, green, yellow, blue;
// the map is its own inverse.
int CursesColourOf(int dosColour);

// The mode a terminal with these capabilities can show in the chosen theme.
// The default theme takes the richest depth the terminal has colours and pairs
// for; the DOS theme draws in sixteen, or eight.
ColourMode ChooseColourMode(bool hasColours, int colours, int colourPairs,
                            ThemeChoice theme = ThemeChoice::Default);

struct ColourPair {
  short Pair = 0;
  short Foreground = 7;
  short Background = 0;
  friend constexpr bool operator==(const ColourPair&, const ColourPair&) = default;
};

// The pairs to set up once for a mode: every foreground on every background,
// and in the themed modes of 256 and 16 colours one pair more for each
// attribute of the theme (the eight-colour theme's pairs are all among the
// 64). White on black is pair 0, which curses gives by default, so the
// eight-colour set fits in the 64 pairs of the Linux console.
std::vector<ColourPair> ColourPairTable(ColourMode mode);

struct CellStyle {
  short Pair = 0;
  bool Bold = false;
  bool Reverse = false;
  bool Underline = false;
  friend constexpr bool operator==(const CellStyle&, const CellStyle&) = default;
};

// How one attribute is drawn. A bright background (bit 7, blink on the PC)
// shows as its normal colour.
CellStyle StyleOf(std::uint8_t attr, ColourMode mode);

// StyleOf for all 256 attributes, built once at start.
std::array<CellStyle, 256> StyleTable(ColourMode mode);

}  // namespace bw
