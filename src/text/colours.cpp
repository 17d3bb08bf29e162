#include "text/colours.h"

namespace bw {
namespace {

constexpr std::array<int, 8> kDosToCurses = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kDosBlue = 1;
constexpr int kDosGreen = 2;
constexpr int kDosRed = 4;

// The themed pairs follow the 16 x 8 of the sixteen-colour set.
constexpr int kFirstThemePair = 16 * 8;
constexpr int kThemeColours = 256;

// Pair numbers put white (7) on black (0) at 0: the foreground is stored
// with its low bits flipped.
short PairNumber(int cursesForeground, int cursesBackground, int foregrounds) {
  return static_cast<short>(cursesBackground * foregrounds + (cursesForeground ^ 7));
}

// The theme a themed mode draws; the others have none.
std::span<const ThemeEntry> ThemeOf(ColourMode mode) {
  switch (mode) {
    case ColourMode::Themed:
      return DefaultTheme(ThemeDepth::Palette256);
    case ColourMode::ThemedSixteen:
      return DefaultTheme(ThemeDepth::Sixteen);
    case ColourMode::ThemedEight:
      return DefaultTheme(ThemeDepth::Eight);
    case ColourMode::Sixteen:
    case ColourMode::Eight:
    case ColourMode::Mono:
      break;
  }
  return {};
}

// The DOS colours the themed modes draw the attributes outside the theme in.
ColourMode UnthemedMode(ColourMode mode) {
  return mode == ColourMode::ThemedEight ? ColourMode::Eight : ColourMode::Sixteen;
}

}  // namespace

int CursesColourOf(int dosColour) { return kDosToCurses[static_cast<std::size_t>(dosColour & 7)]; }

ColourMode ChooseColourMode(bool hasColours, int colours, int colourPairs, ThemeChoice theme) {
  if (!hasColours) return ColourMode::Mono;
  const bool sixteen = colours >= 16 && colourPairs >= 16 * 8;
  const bool eight = colours >= 8 && colourPairs >= 8 * 8;
  if (theme == ThemeChoice::Dos) {
    if (sixteen) return ColourMode::Sixteen;
    return eight ? ColourMode::Eight : ColourMode::Mono;
  }
  const auto themedPairs = [](ThemeDepth depth) {
    return kFirstThemePair + static_cast<int>(DefaultTheme(depth).size());
  };
  if (colours >= kThemeColours && colourPairs >= themedPairs(ThemeDepth::Palette256))
    return ColourMode::Themed;
  if (colours >= 16 && colourPairs >= themedPairs(ThemeDepth::Sixteen))
    return ColourMode::ThemedSixteen;
  return eight ? ColourMode::ThemedEight : ColourMode::Mono;
}

std::vector<ColourPair> ColourPairTable(ColourMode mode) {
  std::vector<ColourPair> pairs;
  if (mode == ColourMode::Mono) return pairs;
  const int foregrounds = mode == ColourMode::Eight || mode == ColourMode::ThemedEight ? 8 : 16;
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < foregrounds; ++foreground) {
      const short pair = PairNumber(foreground, background, foregrounds);
      if (pair == 0) continue;  // curses' own pair 0
      pairs.push_back({pair, static_cast<short>(foreground), static_cast<short>(background)});
    }
  }
  if (mode == ColourMode::Themed || mode == ColourMode::ThemedSixteen) {
    short pair = kFirstThemePair;
    for (const ThemeEntry& entry : ThemeOf(mode))
      pairs.push_back({pair++, entry.Foreground, entry.Background});
  }
  return pairs;
}

CellStyle StyleOf(std::uint8_t attr, ColourMode mode) {
  const int foreground = attr & 0x0F;
  const int background = (attr >> 4) & 0x07;
  const bool bright = foreground >= 8;
  CellStyle style;
  switch (mode) {
    case ColourMode::Themed:
    case ColourMode::ThemedSixteen: {
      short pair = kFirstThemePair;
      for (const ThemeEntry& entry : ThemeOf(mode)) {
        if (entry.Attr == attr) {
          style.Pair = pair;
          return style;
        }
        ++pair;
      }
      return StyleOf(attr, UnthemedMode(mode));
    }
    case ColourMode::ThemedEight:
      for (const ThemeEntry& entry : ThemeOf(mode)) {
        if (entry.Attr != attr) continue;
        style.Pair = PairNumber(entry.Foreground & 7, entry.Background, 8);
        style.Bold = entry.Foreground >= 8;
        return style;
      }
      return StyleOf(attr, UnthemedMode(mode));
    case ColourMode::Sixteen:
      style.Pair =
          PairNumber(CursesColourOf(foreground) + (bright ? 8 : 0), CursesColourOf(background), 16);
      break;
    case ColourMode::Eight:
      style.Pair = PairNumber(CursesColourOf(foreground), CursesColourOf(background), 8);
      style.Bold = bright;
      break;
    case ColourMode::Mono:
      // The program marks the cursor and its messages with a red background,
      // hidden entries with a red foreground and the current step's label
      // with a blue one, the marks toward the goal with a green background;
      // bright text stays bright.
      style.Reverse =
          background == kDosRed || background == kDosGreen || (foreground & 7) == kDosBlue;
      style.Bold = bright;
      style.Underline = (foreground & 7) == kDosRed && background != kDosRed;
      break;
  }
  return style;
}

std::array<CellStyle, 256> StyleTable(ColourMode mode) {
  std::array<CellStyle, 256> table{};
  for (std::size_t attr = 0; attr < table.size(); ++attr) {
    table[attr] = StyleOf(static_cast<std::uint8_t>(attr), mode);
  }
  return table;
}

}  // namespace bw
