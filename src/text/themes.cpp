#include "text/themes.h"

#include <array>
#include <cmath>

#include "text/attributes.h"

namespace bw {
namespace {

// Palette numbers of the colours the default theme uses.
constexpr short kBlack = 16, kNavy = 18, kDarkGreen = 22, kRed = 124, kWhite = 231;
constexpr short kGrey = 250, kLightGrey = 253;

constexpr std::array<ThemeEntry, 8> kDefaultTheme{{
    {kAttrBackground, kNavy, kLightGrey, "cells that can be chosen, the strip, help titles"},
    {kAttrLabel, kBlack, kLightGrey, "labels, rules, the list, help text"},
    {kAttrCurrentLabel, kDarkGreen, kLightGrey, "the current step's label and rule"},
    {kAttrHidden, kRed, kLightGrey, "advances hidden at this choice"},
    {kAttrAlert, kWhite, kRed, "the cursor, the full name, message boxes"},
    {kAttrPromptText, kGrey, kBlack, "the prompt's text, the key check"},
    {kAttrPromptField, kWhite, kBlack, "the prompt's field, the key check's titles"},
    {kAttrGoalMark, kWhite, kDarkGreen, "the marks of the offers toward the goal"},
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

std::span<const ThemeEntry> DefaultTheme() { return kDefaultTheme; }

}  // namespace bw
