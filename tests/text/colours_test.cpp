#include "text/colours.h"

#include <gtest/gtest.h>

#include <set>

namespace bw {
namespace {

// Curses colour numbers.
constexpr int kBlack = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kMagenta = 5, kCyan = 6,
              kWhite = 7;

TEST(Colours, DosOrderMapsToCursesOrder) {
  const int expected[8] = {kBlack, kBlue, kGreen, kCyan, kRed, kMagenta, kYellow, kWhite};
  for (int dos = 0; dos < 8; ++dos) {
    EXPECT_EQ(CursesColourOf(dos), expected[dos]) << dos;
    EXPECT_EQ(CursesColourOf(dos + 8), expected[dos]) << "bright " << dos;
    EXPECT_EQ(CursesColourOf(CursesColourOf(dos)), dos) << "its own inverse";
  }
}

TEST(Colours, TheDosModeFollowsWhatTheTerminalOffers) {
  constexpr ThemeChoice kDos = ThemeChoice::Dos;
  EXPECT_EQ(ChooseColourMode(true, 256, 65536, kDos), ColourMode::Sixteen);
  EXPECT_EQ(ChooseColourMode(true, 16, 128, kDos), ColourMode::Sixteen);
  EXPECT_EQ(ChooseColourMode(true, 16, 64, kDos), ColourMode::Eight);
  EXPECT_EQ(ChooseColourMode(true, 8, 64, kDos), ColourMode::Eight);  // the Linux console
  EXPECT_EQ(ChooseColourMode(true, 8, 63, kDos), ColourMode::Mono);
  EXPECT_EQ(ChooseColourMode(false, 256, 65536, kDos), ColourMode::Mono);
}

// The pair a style names, as (foreground, background) in curses colours.
struct Colour {
  int Foreground;
  int Background;
  friend bool operator==(const Colour&, const Colour&) = default;
};

Colour ColourOfPair(ColourMode mode, short pair) {
  if (pair == 0) return {kWhite, kBlack};
  for (const ColourPair& p : ColourPairTable(mode))
    if (p.Pair == pair) return {p.Foreground, p.Background};
  ADD_FAILURE() << "pair " << pair << " never set up";
  return {-1, -1};
}

struct AttrCase {
  std::uint8_t Attr;
  Colour Sixteen;  // bright foregrounds as colours 8..15
  Colour Eight;
  bool EightBold;
  CellStyle Mono;
};

TEST(Colours, TheProgramsAttributesInEveryMode) {
  const AttrCase cases[] = {
      // bright white on light grey
      {127, {kWhite + 8, kWhite}, {kWhite, kWhite}, true, {0, true, false, false}},
      // black on light grey
      {112, {kBlack, kWhite}, {kBlack, kWhite}, false, {0, false, false, false}},
      // bright white on red: the cursor stays visible without colours
      {79, {kWhite + 8, kRed}, {kWhite, kRed}, true, {0, true, true, false}},
      // bright white on green: the goal's marks, reversed without colours
      {47, {kWhite + 8, kGreen}, {kWhite, kGreen}, true, {0, true, true, false}},
      // red on light grey: hidden advances
      {116, {kRed, kWhite}, {kRed, kWhite}, false, {0, false, false, true}},
      // blue on light grey: the current step's label, reversed without colours
      {113, {kBlue, kWhite}, {kBlue, kWhite}, false, {0, false, true, false}},
      {7, {kWhite, kBlack}, {kWhite, kBlack}, false, {0, false, false, false}},
      {15, {kWhite + 8, kBlack}, {kWhite, kBlack}, true, {0, true, false, false}},
      // blink bit: the background's normal colour
      {0x9E, {kYellow + 8, kBlue}, {kYellow, kBlue}, true, {0, true, false, false}},
  };
  for (const AttrCase& c : cases) {
    SCOPED_TRACE(int{c.Attr});
    const CellStyle sixteen = StyleOf(c.Attr, ColourMode::Sixteen);
    EXPECT_EQ(ColourOfPair(ColourMode::Sixteen, sixteen.Pair), c.Sixteen);
    EXPECT_FALSE(sixteen.Bold || sixteen.Reverse || sixteen.Underline);

    const CellStyle eight = StyleOf(c.Attr, ColourMode::Eight);
    EXPECT_EQ(ColourOfPair(ColourMode::Eight, eight.Pair), c.Eight);
    EXPECT_EQ(eight.Bold, c.EightBold);
    EXPECT_FALSE(eight.Reverse || eight.Underline);

    EXPECT_EQ(StyleOf(c.Attr, ColourMode::Mono), c.Mono);
  }
}

TEST(Colours, PairTablesFitAndCoverEveryAttribute) {
  struct ModeCase {
    ColourMode Mode;
    int MaxPairs;  // what the mode asks of the terminal
  };
  for (const ModeCase m : {ModeCase{ColourMode::Sixteen, 128}, ModeCase{ColourMode::Eight, 64}}) {
    std::set<short> numbers;
    for (const ColourPair& p : ColourPairTable(m.Mode)) {
      EXPECT_GT(p.Pair, 0);  // pair 0 belongs to curses
      EXPECT_LT(p.Pair, m.MaxPairs);
      EXPECT_TRUE(numbers.insert(p.Pair).second) << "pair " << p.Pair << " set twice";
    }
    const std::array<CellStyle, 256> table = StyleTable(m.Mode);
    for (int attr = 0; attr < 256; ++attr) {
      const CellStyle& style = table[static_cast<std::size_t>(attr)];
      EXPECT_EQ(style, StyleOf(static_cast<std::uint8_t>(attr), m.Mode));
      EXPECT_TRUE(style.Pair == 0 || numbers.count(style.Pair)) << attr;
    }
  }
  EXPECT_TRUE(ColourPairTable(ColourMode::Mono).empty());
}

}  // namespace
}  // namespace bw
