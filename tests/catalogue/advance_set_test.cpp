/*
 * Checks that an AdvanceSet is walked in ascending order whatever order its members came in, and
 * that Span covers a half-open range. Walk copies what a range-for loop visits into a vector, so
 * each test compares the set with a plain list.
 */
#include "catalogue/advance_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace bw {
namespace {

std::vector<int> Walk(const AdvanceSet& set) {
  std::vector<int> members;
  for (AdvanceIndex a : set) members.push_back(a);
  return members;
}

TEST(AdvanceSet, IteratesItsMembersInAscendingOrderAcrossEveryWord) {
  const std::vector<std::vector<int>> cases = {
      {}, {0}, {63}, {64}, {0, 63, 64, 127, 128, 191, 192, 207}, {5, 6, 7, 130}, {200},
  };
  for (const std::vector<int>& members : cases) {
    AdvanceSet set;
    // Inserting from the highest member down shows that the order comes from the set: {5, 6, 7,
    // 130} goes in as 130, 7, 6, 5.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
      set.Insert(static_cast<AdvanceIndex>(*it));
    }
    EXPECT_EQ(Walk(set), members) << ::testing::PrintToString(members);
    EXPECT_EQ(static_cast<int>(Walk(set).size()), set.Count());
  }
}

TEST(AdvanceSet, IteratesEveryIndexItCanHold) {
  AdvanceSet set;
  std::vector<int> all;
  for (int i = 0; i < kAdvanceSetBits; ++i) {
    set.Insert(static_cast<AdvanceIndex>(i));
    all.push_back(i);
  }
  set.Insert(250);  // past the bits in use: not taken in
  EXPECT_EQ(Walk(set), all);
}

TEST(AdvanceSet, SpanHoldsTheIndicesFromFirstUpToEnd) {
  const struct {
    int first;
    int end;
  } cases[] = {{0, 0},    {0, 1},    {0, 64},   {0, 65},  {5, 5},
               {5, 6},    {63, 129}, {64, 128}, {1, 200}, {0, kAdvanceSetBits},
               {120, 119}};
  // An end at or below first gives an empty set, as with {120, 119}.
  for (const auto& c : cases) {
    std::vector<int> expected;
    for (int i = c.first; i < c.end; ++i) expected.push_back(i);
    EXPECT_EQ(Walk(AdvanceSet::Span(c.first, c.end)), expected) << c.first << ".." << c.end;
  }
}

}  // namespace
}  // namespace bw
