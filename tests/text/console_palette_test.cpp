/*
 * Checks how the default theme looks in a sixteen-colour console. Tables of RGB values stand in
 * for the console's palette, and the theme's own colours are laid over them slot by slot. Each
 * themed attribute is then measured for contrast, compared with the other roles, and checked to
 * fall back to itself where no theme applies. The table helpers index by slot number, so they rely
 * on the range that the last test verifies.
 */
#include "text/console_palette.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "text/attributes.h"

namespace bw {
namespace {

using Table = std::array<Rgb, 16>;

// Splits 0xRRGGBB into its bytes: 0x0037da gives red 0, green 55, blue 218. Red is not masked, so
// the value must stay within 24 bits.
constexpr Rgb Hex(unsigned value) {
  return {static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xff),
          static_cast<int>(value & 0xff)};
}

// Windows' console colours in DOS order: today's default and the legacy one.
constexpr Table kWindowsDefault = {Hex(0x0c0c0c), Hex(0x0037da), Hex(0x13a10e), Hex(0x3a96dd),
                                   Hex(0xc50f1f), Hex(0x881798), Hex(0xc19c00), Hex(0xcccccc),
                                   Hex(0x767676), Hex(0x3b78ff), Hex(0x16c60c), Hex(0x61d6d6),
                                   Hex(0xe74856), Hex(0xb4009e), Hex(0xf9f1a5), Hex(0xf2f2f2)};
constexpr Table kWindowsLegacy = {Hex(0x000000), Hex(0x000080), Hex(0x008000), Hex(0x008080),
                                  Hex(0x800000), Hex(0x800080), Hex(0x808000), Hex(0xc0c0c0),
                                  Hex(0x808080), Hex(0x0000ff), Hex(0x00ff00), Hex(0x00ffff),
                                  Hex(0xff0000), Hex(0xff00ff), Hex(0xffff00), Hex(0xffffff)};

// Works on its own copy of the table. Slots the theme does not name keep their Windows colour,
// which is why the result depends on the table passed in.
Table WithThemeColours(Table table) {
  for (const ConsoleColourSlot& slot : ConsoleDefaultColours())
    table[static_cast<std::size_t>(slot.Slot)] = slot.Colour;
  return table;
}

// The low four bits pick the text colour and the high four the background: 0x7f is slot 15 on slot
// 7, in Windows' default table #f2f2f2 on #cccccc, about 1.43.
double Contrast(const Table& table, std::uint8_t consoleAttr) {
  return ContrastRatio(table[consoleAttr & 0x0f], table[consoleAttr >> 4]);
}

// Every text the default theme draws, in the table the program sets and in
// Windows' own tables as they are (a console that keeps its colours).
TEST(ConsolePalette, EveryDrawnTextReadsAtFourAndAHalfToOneInEveryTable) {
  struct Case {
    const char* Name;
    Table Colours;
  };
  const Case tables[] = {
      {"the theme's table over Windows' default", WithThemeColours(kWindowsDefault)},
      {"the theme's table over the legacy colours", WithThemeColours(kWindowsLegacy)},
      {"Windows' default colours", kWindowsDefault},
      {"the legacy colours", kWindowsLegacy},
  };
  // An empty theme would skip the loop below and pass without measuring anything.
  ASSERT_FALSE(ConsoleDefaultTheme().empty());
  for (const Case& table : tables) {
    for (const ConsoleThemeEntry& entry : ConsoleDefaultTheme()) {
      EXPECT_GE(Contrast(table.Colours, entry.Console), kReadableContrast)
          << table.Name << ": attribute " << int{entry.Attr} << " shown as " << int{entry.Console};
    }
  }
  // What the DOS colours give the strip there: far from readable.
  EXPECT_NEAR(Contrast(kWindowsDefault, kAttrBackground), 1.43, 0.01);
  EXPECT_NEAR(Contrast(kWindowsLegacy, kAttrBackground), 1.82, 0.01);
}

TEST(ConsolePalette, EveryAttributeOfTheThemeIsShownAndTheRolesKeepApart) {
  std::set<std::uint8_t> shownAs;
  for (const ThemeEntry& themed : DefaultTheme()) {
    const std::uint8_t console = ConsoleAttributeOf(themed.Attr, ThemeChoice::Default);
    EXPECT_TRUE(shownAs.insert(console).second) << themed.Role << " looks like another role";
  }
  // The set holds one look for each entry of the 256-colour theme, so equal sizes mean that both
  // themes have the same number of entries.
  EXPECT_EQ(shownAs.size(), ConsoleDefaultTheme().size());
  // The strip's roles share its background; the cursor is a block of its own.
  const std::uint8_t strip = ConsoleAttributeOf(kAttrBackground, ThemeChoice::Default);
  // Shifting by four drops the text colour and compares backgrounds alone.
  for (const std::uint8_t onStrip : {kAttrLabel, kAttrCurrentLabel, kAttrHidden})
    EXPECT_EQ(ConsoleAttributeOf(onStrip, ThemeChoice::Default) >> 4, strip >> 4) << int{onStrip};
  EXPECT_NE(ConsoleAttributeOf(kAttrAlert, ThemeChoice::Default) >> 4, strip >> 4);
  // Hidden advances stay red in every table.
  const Table theme = WithThemeColours(kWindowsDefault);
  for (const Table* table : {&theme, &kWindowsDefault, &kWindowsLegacy}) {
    const Rgb red = (*table)[ConsoleAttributeOf(kAttrHidden, ThemeChoice::Default) & 0x0f];
    // In Windows' default table only slot 4 passes: 0xc50f1f gives 197 > 2 * (15 + 31) + 64 = 156,
    // while the bright red 0xe74856 gives 231 against 380.
    EXPECT_GT(red.Red, 2 * (red.Green + red.Blue) + 64);
  }
}

TEST(ConsolePalette, TheDosThemeAndUndrawnAttributesShowAsThemselves) {
  for (int attr = 0; attr < 128; ++attr) {
    const auto a = static_cast<std::uint8_t>(attr);
    EXPECT_EQ(ConsoleAttributeOf(a, ThemeChoice::Dos), a);
    bool themed = false;
    for (const ConsoleThemeEntry& entry : ConsoleDefaultTheme()) themed |= entry.Attr == a;
    if (!themed) {
      EXPECT_EQ(ConsoleAttributeOf(a, ThemeChoice::Default), a);
    }
  }
  std::set<int> slots;
  for (const ConsoleColourSlot& slot : ConsoleDefaultColours()) {
    EXPECT_TRUE(slot.Slot >= 0 && slot.Slot < 16) << slot.Slot;
    // With a slot listed twice, the later colour would silently replace the earlier one in
    // WithThemeColours.
    EXPECT_TRUE(slots.insert(slot.Slot).second) << "slot " << slot.Slot << " twice";
  }
}

}  // namespace
}  // namespace bw
