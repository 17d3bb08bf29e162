#include "text/themes.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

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
TEST(Themes, EveryPairOfTheDefaultThemeReadsAtFourAndAHalfToOne) {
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

const ThemeEntry& EntryOf(std::uint8_t attr) {
  for (const ThemeEntry& entry : DefaultTheme())
    if (entry.Attr == attr) return entry;
  ADD_FAILURE() << "attribute " << int{attr} << " has no colours in the theme";
  static const ThemeEntry none{};
  return none;
}

TEST(Themes, TheRolesKeepApart) {
  std::set<std::uint8_t> attrs;
  std::set<std::pair<short, short>> colours;
  for (const ThemeEntry& entry : DefaultTheme()) {
    EXPECT_TRUE(attrs.insert(entry.Attr).second) << "attribute " << int{entry.Attr} << " twice";
    EXPECT_TRUE(colours.insert({entry.Foreground, entry.Background}).second)
        << entry.Role << " looks like another role";
  }
  const ThemeEntry& choosable = EntryOf(kAttrBackground);
  const ThemeEntry& label = EntryOf(kAttrLabel);
  const ThemeEntry& current = EntryOf(kAttrCurrentLabel);
  const ThemeEntry& hidden = EntryOf(kAttrHidden);
  const ThemeEntry& cursor = EntryOf(kAttrAlert);
  // The strip's roles share its background and differ in their text.
  for (const ThemeEntry* onStrip : {&label, &current, &hidden})
    EXPECT_EQ(onStrip->Background, choosable.Background) << onStrip->Role;
  EXPECT_EQ(std::set<short>(
                {choosable.Foreground, label.Foreground, current.Foreground, hidden.Foreground})
                .size(),
            4u);
  // The cursor is a block of another colour on the strip.
  EXPECT_NE(cursor.Background, choosable.Background);
  // Hidden advances stay in the red family, as in the DOS colours.
  const Rgb red = PaletteColour(hidden.Foreground);
  EXPECT_GT(red.Red, 2 * (red.Green + red.Blue) + 64);
}

TEST(Themes, TheThemedModeDrawsTheThemeAndTheSixteenColoursBesides) {
  EXPECT_EQ(ChooseColourMode(true, 256, 65536), ColourMode::Themed);
  EXPECT_EQ(ChooseColourMode(true, 256, 65536, ThemeChoice::Dos), ColourMode::Sixteen);
  EXPECT_EQ(ChooseColourMode(true, 256, 128), ColourMode::Sixteen) << "no pairs for the theme";
  EXPECT_EQ(ChooseColourMode(true, 88, 65536), ColourMode::Sixteen);
  EXPECT_EQ(ChooseColourMode(true, 8, 64, ThemeChoice::Default), ColourMode::Eight);
  EXPECT_EQ(ChooseColourMode(false, 256, 65536), ColourMode::Mono);

  const std::vector<ColourPair> pairs = ColourPairTable(ColourMode::Themed);
  std::set<short> numbers;
  for (const ColourPair& p : pairs) EXPECT_TRUE(numbers.insert(p.Pair).second) << p.Pair;
  for (int attr = 0; attr < 256; ++attr) {
    const auto a = static_cast<std::uint8_t>(attr);
    const CellStyle style = StyleOf(a, ColourMode::Themed);
    bool themed = false;
    for (const ThemeEntry& entry : DefaultTheme()) {
      if (entry.Attr != a) continue;
      themed = true;
      const ColourPair* pair = nullptr;
      for (const ColourPair& p : pairs)
        if (p.Pair == style.Pair) pair = &p;
      ASSERT_NE(pair, nullptr) << attr;
      EXPECT_EQ(pair->Foreground, entry.Foreground) << attr;
      EXPECT_EQ(pair->Background, entry.Background) << attr;
      EXPECT_FALSE(style.Bold || style.Reverse || style.Underline) << attr;
    }
    if (!themed) {
      EXPECT_EQ(style, StyleOf(a, ColourMode::Sixteen)) << attr;
    }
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
