#include "text/console_palette.h"

#include <array>

#include "text/attributes.h"

namespace bw {
namespace {

// The strip's background is the bright white slot: in Windows' own tables
// only it leaves room for blue, red and magenta text at 4.5:1 (their light
// grey does not for red). Magenta stands for the theme's dark green, which
// reads on neither table's white; the table below makes it that green.
constexpr std::array<ConsoleThemeEntry, 8> kConsoleTheme{{
    {kAttrBackground, 0xF1},    // navy on light grey
    {kAttrLabel, 0xF0},         // black on light grey
    {kAttrCurrentLabel, 0xF5},  // dark green on light grey
    {kAttrHidden, 0xF4},        // red on light grey
    {kAttrAlert, 0x4F},         // light grey on red
    {kAttrPromptText, 0x07},    // grey on black
    {kAttrPromptField, 0x0F},   // light grey on black
    {kAttrGoalMark, 0x5F},      // light grey on dark green
}};

// The default theme's colours (those of the 256-colour palette it uses
// elsewhere) in the slots the attributes above draw with.
constexpr std::array<ConsoleColourSlot, 6> kConsoleColours{{
    {0, {0, 0, 0}},
    {1, {0, 0, 135}},
    {4, {175, 0, 0}},
    {5, {0, 95, 0}},
    {7, {188, 188, 188}},
    {15, {218, 218, 218}},
}};

}  // namespace

std::span<const ConsoleThemeEntry> ConsoleDefaultTheme() { return kConsoleTheme; }

std::uint8_t ConsoleAttributeOf(std::uint8_t attr, ThemeChoice theme) {
  if (theme != ThemeChoice::Default) return attr;
  for (const ConsoleThemeEntry& entry : kConsoleTheme) {
    if (entry.Attr == attr) return entry.Console;
  }
  return attr;
}

std::span<const ConsoleColourSlot> ConsoleDefaultColours() { return kConsoleColours; }

}  // namespace bw
