/*
 * Checks the rule that sorts numbers into three groups by their remainder, and its two uses.
 * GroupOf classes a step count or an index, InHiddenGroup compares the groups of an advance and a
 * step, and BuildGroupSets stores each group's advances in the catalogue. Group g sits at Groups[g
 * - 1], so multiples of three are at position 2.
 */
#include "game/game_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hand_catalogue.h"

namespace bw {
namespace {

using test::HandAdvance;
using test::MakeCatalogue;
using test::SetOf;

// The remainder is never negative, unlike that of the % operator: -4 is -2 * 3 + 2 and so in group
// 2, while -4 % 3 is -1 in C++.
TEST(GroupOf, KeepsTheRemainderByThreeWithZeroAsThree) {
  const struct {
    int n;
    int group;
  } cases[] = {{1, 1},  {2, 2}, {3, 3},   {0, 3},   {-1, 2},   {-2, 1},  {-3, 3},
               {-4, 2}, {4, 1}, {141, 3}, {142, 1}, {-119, 1}, {-120, 3}};
  for (const auto& c : cases) EXPECT_EQ(GroupOf(c.n), c.group) << "n = " << c.n;
}

// Advance 118 leaves remainder 1, as does step 142, so it is hidden there; step 141 is in group 3
// and hides 117 instead.
TEST(InHiddenGroup, AStepHidesTheIndicesOfItsOwnGroup) {
  const struct {
    int advance;
    int stepCount;
    bool hidden;
  } cases[] = {{0, 3, true},     {0, 0, true},      {0, 1, false},    {1, 1, true},
               {1, -2, true},    {4, 1, true},      {4, 2, false},    {2, -1, true},
               {118, 142, true}, {118, 141, false}, {117, 141, true}, {5, 2, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(InHiddenGroup(c.advance, c.stepCount), c.hidden)
        << "advance " << c.advance << " step " << c.stepCount;
  }
}

Catalogue Numbered(int count) {
  std::vector<HandAdvance> advances;
  for (int i = 0; i < count; ++i) advances.push_back({"A" + std::to_string(i)});
  return MakeCatalogue(advances);
}

TEST(BuildGroupSets, SplitsTheAdvancesByIndexIntoThreeGroups) {
  Catalogue catalogue = Numbered(119);
  catalogue.Groups[1].Insert(200);  // left over from before: must go
  BuildGroupSets(catalogue);
  // Indices 0 to 118 hold 40 multiples of three (0 to 117), 40 with remainder 1 (1 to 118) and 39
  // with remainder 2 (2 to 116).
  EXPECT_EQ(catalogue.Groups[0].Count(), 40);
  EXPECT_EQ(catalogue.Groups[1].Count(), 39);
  EXPECT_EQ(catalogue.Groups[2].Count(), 40);
  for (int i = 0; i <= 118; ++i) {
    const int group = i % 3 == 0 ? 3 : i % 3;
    for (int g = 1; g <= 3; ++g) {
      EXPECT_EQ(
          catalogue.Groups[static_cast<std::size_t>(g - 1)].Contains(static_cast<AdvanceIndex>(i)),
          g == group)
          << "advance " << i << " group " << g;
    }
  }
  // The nil and no entries have indices of their own but are not advances, so no group may hold
  // them.
  for (const AdvanceSet& group : catalogue.Groups) {
    EXPECT_FALSE(group.Contains(catalogue.NilIndex));
    EXPECT_FALSE(group.Contains(catalogue.NoIndex));
  }
  EXPECT_EQ(catalogue.Groups[0].Lowest(), 1);
  EXPECT_EQ(catalogue.Groups[1].Lowest(), 2);
  EXPECT_EQ(catalogue.Groups[2].Lowest(), 0);
}

TEST(BuildGroupSets, SmallCatalogues) {
  Catalogue one = Numbered(1);
  BuildGroupSets(one);
  EXPECT_EQ(one.Groups[2], SetOf({0}));
  EXPECT_TRUE(one.Groups[0].Empty());
  EXPECT_TRUE(one.Groups[1].Empty());

  Catalogue five = Numbered(5);
  BuildGroupSets(five);
  EXPECT_EQ(five.Groups[0], SetOf({1, 4}));
  EXPECT_EQ(five.Groups[1], SetOf({2}));
  EXPECT_EQ(five.Groups[2], SetOf({0, 3}));
}

}  // namespace
}  // namespace bw
