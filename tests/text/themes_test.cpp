#include "text/themes.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "terminal/cell.h"
#include "text/colours.h"

namespace bw {
namespace {

TEST(Themes, ContrastFollowsTheGuidelinesFormula) {
  EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9) << "order does not count";
  EXPECT_NEAR(ContrastRatio({119, 119, 119}, {119, 119, 119}), 1.0, 1e-9);
  // Bright white on light grey, the DOS strip's cells: the VGA and the xterm
  // greys.
  EXPECT_NEAR(ContrastRatio({255, 255, 255}, {170, 170, 170}), 2.32, 0.01);
  EXPECT_NEAR(ContrastRatio({255, 255, 255}, {229, 229, 229}), 1.26, 0.01);
  // The usual test value: #767676 on white just passes 4.5:1.
  EXPECT_NEAR(ContrastRatio({0x76, 0x76, 0x76}, {255, 255, 255}), 4.54, 0.01);
}

TEST(Themes, PaletteIsTheCubeAndTheGreyRamp) {
  struct Case {
    int Colour;
    int R, G, B;
  };
  const Case cases[] = {{16, 0, 0, 0},        {231, 255, 255, 255}, {124, 175, 0, 0},
                        {18, 0, 0, 135},      {22, 0, 95, 0},       {232, 8, 8, 8},
                        {253, 218, 218, 218}, {255, 238, 238, 238}, {67, 95, 135, 175}};
  for (const Case& c : cases) {
    const Rgb rgb = PaletteColour(c.Colour);
    EXPECT_EQ(rgb.Red, c.R) << c.Colour;
    EXPECT_EQ(rgb.Green, c.G) << c.Colour;
    EXPECT_EQ(rgb.Blue, c.B) << c.Colour;
  }
}

// Every attribute the default theme draws text in must be readable: the
// contrast of its foreground on its background, from their RGB values.
TEST(Themes, EveryPairOfThe256ColourThemeReadsAtFourAndAHalfToOne) {
  ASSERT_FALSE(DefaultTheme().empty());
  for (const ThemeEntry& entry : DefaultTheme()) {
    SCOPED_TRACE(entry.Role);
    // Colours 0..15 differ from terminal to terminal: no contrast is known.
    ASSERT_GE(entry.Foreground, 16);
    ASSERT_LE(entry.Foreground, 255);
    ASSERT_GE(entry.Background, 16);
    ASSERT_LE(entry.Background, 255);
    const double contrast =
        ContrastRatio(PaletteColour(entry.Foreground), PaletteColour(entry.Background));
    EXPECT_GE(contrast, kReadableContrast) << "attribute " << int{entry.Attr};
  }
}

// The terminal's own sixteen colours, in curses order, as two common
// terminals set them: xterm's defaults and the Linux console's (the VGA's).
struct OwnPalette {
  const char* Name;
  std::array<Rgb, 16> Colours;
};
const OwnPalette kXterm = {"xterm",
                           {{{0x00, 0x00, 0x00},
                             {0xcd, 0x00, 0x00},
                             {0x00, 0xcd, 0x00},
                             {0xcd, 0xcd, 0x00},
                             {0x00, 0x00, 0xee},
                             {0xcd, 0x00, 0xcd},
                             {0x00, 0xcd, 0xcd},
                             {0xe5, 0xe5, 0xe5},
                             {0x7f, 0x7f, 0x7f},
                             {0xff, 0x00, 0x00},
                             {0x00, 0xff, 0x00},
                             {0xff, 0xff, 0x00},
                             {0x5c, 0x5c, 0xff},
                             {0xff, 0x00, 0xff},
                             {0x00, 0xff, 0xff},
                             {0xff, 0xff, 0xff}}}};
const OwnPalette kVga = {"the Linux console (VGA)",
                         {{{0x00, 0x00, 0x00},
                           {0xaa, 0x00, 0x00},
                           {0x00, 0xaa, 0x00},
                           {0xaa, 0x55, 0x00},
                           {0x00, 0x00, 0xaa},
                           {0xaa, 0x00, 0xaa},
                           {0x00, 0xaa, 0xaa},
                           {0xaa, 0xaa, 0xaa},
                           {0x55, 0x55, 0x55},
                           {0xff, 0x55, 0x55},
                           {0x55, 0xff, 0x55},
                           {0xff, 0xff, 0x55},
                           {0x55, 0x55, 0xff},
                           {0xff, 0x55, 0xff},
                           {0x55, 0xff, 0xff},
                           {0xff, 0xff, 0xff}}}};

double OwnContrast(const OwnPalette& palette, int foreground, int background) {
  return ContrastRatio(palette.Colours[static_cast<std::size_t>(foreground)],
                       palette.Colours[static_cast<std::size_t>(background)]);
}

struct DepthCase {
  ThemeDepth Depth;
  const char* Name;
  int Colours;
  int Backgrounds;  // eight-colour terminals have no bright backgrounds
};
constexpr DepthCase kOwnDepths[] = {{ThemeDepth::Sixteen, "16 colours", 16, 16},
                                    {ThemeDepth::Eight, "8 colours", 16, 8}};

// Every role, under both palettes, at both depths of the terminal's own
// colours. On eight colours a bright foreground is bold, which both draw in
// the bright colour; it must still read where a terminal draws bold in the
// normal colour instead, and it must help: bold never darkens a role.
TEST(Themes, EveryRoleReadsUnderXtermsAndTheConsolesColours) {
  for (const DepthCase& depth : kOwnDepths) {
    SCOPED_TRACE(depth.Name);
    ASSERT_FALSE(DefaultTheme(depth.Depth).empty());
    for (const ThemeEntry& entry : DefaultTheme(depth.Depth)) {
      SCOPED_TRACE(entry.Role);
      ASSERT_GE(entry.Foreground, 0);
      ASSERT_LT(entry.Foreground, depth.Colours);
      ASSERT_GE(entry.Background, 0);
      ASSERT_LT(entry.Background, depth.Backgrounds);
      for (const OwnPalette* palette : {&kXterm, &kVga}) {
        SCOPED_TRACE(palette->Name);
        const double contrast = OwnContrast(*palette, entry.Foreground, entry.Background);
        EXPECT_GE(contrast, kReadableContrast) << "attribute " << int{entry.Attr};
        const bool bold = depth.Depth == ThemeDepth::Eight && entry.Foreground >= 8;
        if (!bold) continue;
        EXPECT_GT(contrast, OwnContrast(*palette, entry.Foreground - 8, entry.Background))
            << "bold that does not help";
      }
      if (depth.Depth == ThemeDepth::Eight && entry.Foreground >= 8) {
        EXPECT_GE(OwnContrast(kXterm, entry.Foreground - 8, entry.Background), kReadableContrast)
            << "bold drawn in the normal colour";
      }
    }
  }
}

const ThemeEntry& EntryOf(std::span<const ThemeEntry> theme, std::uint8_t attr) {
  for (const ThemeEntry& entry : theme)
    if (entry.Attr == attr) return entry;
  ADD_FAILURE() << "attribute " << int{attr} << " has no colours in the theme";
  static const ThemeEntry none{};
  return none;
}

// How a role looks: its colours, and on eight colours bold as a look of its own.
std::pair<short, short> Look(const ThemeEntry& entry) {
  return {entry.Foreground, entry.Background};
}

TEST(Themes, TheRolesKeepApartAtEveryDepth) {
  std::set<std::uint8_t> attrsOf256;
  for (const ThemeEntry& entry : DefaultTheme()) attrsOf256.insert(entry.Attr);
  for (const ThemeDepth depth : {ThemeDepth::Palette256, ThemeDepth::Sixteen, ThemeDepth::Eight}) {
    const std::span<const ThemeEntry> theme = DefaultTheme(depth);
    SCOPED_TRACE(static_cast<int>(depth));
    std::set<std::uint8_t> attrs;
    std::set<std::pair<short, short>> looks;
    for (const ThemeEntry& entry : theme) {
      EXPECT_TRUE(attrs.insert(entry.Attr).second) << "attribute " << int{entry.Attr} << " twice";
      EXPECT_TRUE(looks.insert(Look(entry)).second) << entry.Role << " looks like another role";
    }
    // Every depth themes the same attributes, the ones the program draws.
    EXPECT_EQ(attrs, attrsOf256);

    const ThemeEntry& choosable = EntryOf(theme, kAttrBackground);
    const ThemeEntry& label = EntryOf(theme, kAttrLabel);
    const ThemeEntry& current = EntryOf(theme, kAttrCurrentLabel);
    const ThemeEntry& hidden = EntryOf(theme, kAttrHidden);
    const ThemeEntry& cursor = EntryOf(theme, kAttrAlert);
    // Labels are text on the strip's own background.
    EXPECT_EQ(label.Background, choosable.Background);
    EXPECT_NE(label.Foreground, choosable.Foreground);
    // The cursor is a block of another colour on the strip, unlike any other
    // role there.
    EXPECT_NE(cursor.Background, choosable.Background);
    for (const ThemeEntry* onStrip : {&label, &current, &hidden})
      EXPECT_NE(Look(*onStrip), Look(cursor)) << onStrip->Role;
    if (depth == ThemeDepth::Eight) continue;  // its marks are backgrounds, as said there
    // With enough colours the strip's roles share its background and differ
    // in their text, as in the DOS colours.
    for (const ThemeEntry* onStrip : {&current, &hidden})
      EXPECT_EQ(onStrip->Background, choosable.Background) << onStrip->Role;
    EXPECT_EQ(std::set<short>(
                  {choosable.Foreground, label.Foreground, current.Foreground, hidden.Foreground})
                  .size(),
              4u);
  }
  // Hidden advances stay in the red family, as in the DOS colours.
  const Rgb red = PaletteColour(EntryOf(DefaultTheme(), kAttrHidden).Foreground);
  EXPECT_GT(red.Red, 2 * (red.Green + red.Blue) + 64);
  EXPECT_EQ(EntryOf(DefaultTheme(ThemeDepth::Sixteen), kAttrHidden).Foreground, 1) << "red";
}

// The pair a style names, as set up for its mode.
const ColourPair* PairOf(const std::vector<ColourPair>& pairs, short number) {
  for (const ColourPair& p : pairs)
    if (p.Pair == number) return &p;
  return nullptr;
}

TEST(Themes, TheThemedModesDrawTheThemeAndTheDosColoursBesides) {
  const struct {
    ColourMode Mode;
    ThemeDepth Depth;
    ColourMode Besides;  // for the attributes the program never draws
    int PairsNeeded;     // what the mode asks of the terminal
  } cases[] = {
      {ColourMode::Themed, ThemeDepth::Palette256, ColourMode::Sixteen, 136},
      {ColourMode::ThemedSixteen, ThemeDepth::Sixteen, ColourMode::Sixteen, 136},
      {ColourMode::ThemedEight, ThemeDepth::Eight, ColourMode::Eight, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Mode));
    const std::vector<ColourPair> pairs = ColourPairTable(c.Mode);
    std::set<short> numbers;
    for (const ColourPair& p : pairs) {
      EXPECT_TRUE(numbers.insert(p.Pair).second) << p.Pair;
      EXPECT_GT(p.Pair, 0);
      EXPECT_LT(p.Pair, c.PairsNeeded);
    }
    for (int attr = 0; attr < 256; ++attr) {
      const auto a = static_cast<std::uint8_t>(attr);
      const CellStyle style = StyleOf(a, c.Mode);
      bool themed = false;
      for (const ThemeEntry& entry : DefaultTheme(c.Depth)) {
        if (entry.Attr != a) continue;
        themed = true;
        // Pair 0 is white on black without being set up.
        const ColourPair fallback{0, 7, 0};
        const ColourPair* pair = style.Pair == 0 ? &fallback : PairOf(pairs, style.Pair);
        ASSERT_NE(pair, nullptr) << attr;
        const bool bold = c.Depth == ThemeDepth::Eight && entry.Foreground >= 8;
        EXPECT_EQ(pair->Foreground, bold ? entry.Foreground - 8 : entry.Foreground) << attr;
        EXPECT_EQ(pair->Background, entry.Background) << attr;
        EXPECT_EQ(style.Bold, bold) << attr;
        EXPECT_FALSE(style.Reverse || style.Underline) << attr;
      }
      if (!themed) {
        EXPECT_EQ(style, StyleOf(a, c.Besides)) << attr;
      }
    }
  }
}

// The default theme takes the richest depth a terminal has colours and pairs
// for; the DOS colours never take a theme.
TEST(Themes, TheDepthFollowsTheTerminal) {
  const struct {
    bool HasColours;
    int Colours, Pairs;
    ColourMode Default, Dos;
  } cases[] = {
      {true, 256, 65536, ColourMode::Themed, ColourMode::Sixteen},
      {true, 256, 128, ColourMode::ThemedEight, ColourMode::Sixteen},  // no pairs for the theme
      {true, 88, 7744, ColourMode::ThemedSixteen, ColourMode::Sixteen},
      {true, 16, 256, ColourMode::ThemedSixteen, ColourMode::Sixteen},  // xterm-16color
      {true, 16, 128, ColourMode::ThemedEight, ColourMode::Sixteen},
      {true, 8, 64, ColourMode::ThemedEight, ColourMode::Eight},  // xterm, the Linux console
      {true, 8, 63, ColourMode::Mono, ColourMode::Mono},
      {false, 256, 65536, ColourMode::Mono, ColourMode::Mono},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Colours) + " colours, " + std::to_string(c.Pairs) + " pairs");
    EXPECT_EQ(ChooseColourMode(c.HasColours, c.Colours, c.Pairs), c.Default);
    EXPECT_EQ(ChooseColourMode(c.HasColours, c.Colours, c.Pairs, ThemeChoice::Dos), c.Dos);
  }
}

TEST(Themes, NamesOfTheChoices) {
  EXPECT_EQ(ThemeChoiceOf("dos"), ThemeChoice::Dos);
  EXPECT_EQ(ThemeChoiceOf("default"), ThemeChoice::Default);
  EXPECT_EQ(ThemeChoiceOf("DOS"), std::nullopt);
  EXPECT_EQ(ThemeChoiceOf(""), std::nullopt);
}

}  // namespace
}  // namespace bw
