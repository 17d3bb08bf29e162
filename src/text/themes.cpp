#include "text/themes.h"

#include <array>
#include <cmath>

#include "text/attributes.h"

namespace bw {
namespace {

constexpr std::string_view kChoosable = "cells that can be chosen, the strip, help titles";
constexpr std::string_view kLabels = "labels, rules, the list, help text";
constexpr std::string_view kCurrent = "the current step's label and rule";
constexpr std::string_view kHidden = "advances hidden at this choice";
constexpr std::string_view kCursor = "the cursor, the full name, message boxes";
constexpr std::string_view kPromptText = "the prompt's text, the key check";
constexpr std::string_view kPromptField = "the prompt's field, the key check's titles";
constexpr std::string_view kGoalMarks = "the marks of the offers toward the goal";

// Palette numbers of the colours the 256-colour theme uses.
namespace palette {
constexpr short kBlack = 16, kNavy = 18, kDarkGreen = 22, kRed = 124, kWhite = 231;
constexpr short kGrey = 250, kLightGrey = 253;
}  // namespace palette

constexpr std::array<ThemeEntry, 8> kPaletteTheme{{
    {kAttrBackground, palette::kNavy, palette::kLightGrey, kChoosable},
    {kAttrLabel, palette::kBlack, palette::kLightGrey, kLabels},
    {kAttrCurrentLabel, palette::kDarkGreen, palette::kLightGrey, kCurrent},
    {kAttrHidden, palette::kRed, palette::kLightGrey, kHidden},
    {kAttrAlert, palette::kWhite, palette::kRed, kCursor},
    {kAttrPromptText, palette::kGrey, palette::kBlack, kPromptText},
    {kAttrPromptField, palette::kWhite, palette::kBlack, kPromptField},
    {kAttrGoalMark, palette::kWhite, palette::kDarkGreen, kGoalMarks},
}};

// The terminal's own colours, as curses numbers them.
namespace own {
constexpr short kBlack = 0, kRed = 1, kGreen = 2, kBlue = 4, kMagenta = 5, kCyan = 6, kGrey = 7;
constexpr short kWhite = 15;  // bright white; bold grey on eight colours
}  // namespace own

// Sixteen colours: the strip on bright white, where blue, black, magenta and
// red all read well whether the terminal's colours are xterm's or the VGA's.
constexpr std::array<ThemeEntry, 8> kSixteenTheme{{
    {kAttrBackground, own::kBlue, own::kWhite, kChoosable},
    {kAttrLabel, own::kBlack, own::kWhite, kLabels},
    {kAttrCurrentLabel, own::kMagenta, own::kWhite, kCurrent},
    {kAttrHidden, own::kRed, own::kWhite, kHidden},
    {kAttrAlert, own::kWhite, own::kRed, kCursor},
    {kAttrPromptText, own::kGrey, own::kBlack, kPromptText},
    {kAttrPromptField, own::kWhite, own::kBlack, kPromptField},
    {kAttrGoalMark, own::kBlack, own::kGreen, kGoalMarks},
}};

// Eight colours: the light grey background leaves only black and blue
// readable under the VGA's colours, so the current step's label and the
// hidden advances are set off by a background of their own. Bold only where
// it lifts white text on a dark background; it never darkens.
constexpr std::array<ThemeEntry, 8> kEightTheme{{
    {kAttrBackground, own::kBlue, own::kGrey, kChoosable},
    {kAttrLabel, own::kBlack, own::kGrey, kLabels},
    {kAttrCurrentLabel, own::kWhite, own::kBlue, kCurrent},
    {kAttrHidden, own::kBlack, own::kCyan, kHidden},
    {kAttrAlert, own::kWhite, own::kRed, kCursor},
    {kAttrPromptText, own::kGrey, own::kBlack, kPromptText},
    {kAttrPromptField, own::kWhite, own::kBlack, kPromptField},
    {kAttrGoalMark, own::kBlack, own::kGreen, kGoalMarks},
}};

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::optional<ThemeChoice> ThemeChoiceOf(std::string_view name) {
  if (name == "default") return ThemeChoice::Default;
  if (name == "dos") return ThemeChoice::Dos;
  return std::nullopt;
}

Rgb PaletteColour(int colour) {
  if (colour < 16) return {};  // no fixed value: callers take 16..255 only
  if (colour >= 232) {
    const int level = 8 + 10 * (colour - 232);
    return {level, level, level};
  }
  constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  const int cube = colour - 16;
  return {kLevels[static_cast<std::size_t>(cube / 36)],
          kLevels[static_cast<std::size_t>(cube / 6 % 6)],
          kLevels[static_cast<std::size_t>(cube % 6)]};
}

double RelativeLuminance(Rgb colour) {
  return 0.2126 * Linear(colour.Red) + 0.7152 * Linear(colour.Green) + 0.0722 * Linear(colour.Blue);
}

double ContrastRatio(Rgb first, Rgb second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return a > b ? (a + 0.05) / (b + 0.05) : (b + 0.05) / (a + 0.05);
}

std::span<const ThemeEntry> DefaultTheme(ThemeDepth depth) {
  switch (depth) {
    case ThemeDepth::Sixteen:
      return kSixteenTheme;
    case ThemeDepth::Eight:
      return kEightTheme;
    case ThemeDepth::Palette256:
      break;
  }
  return kPaletteTheme;
}

}  // namespace bw
