#include "game/candidates.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/hand_catalogue.h"

namespace bw {
namespace {

using test::HandAdvance;
using test::kNeedsNo;
using test::MakeCatalogue;
using test::MembersOf;
using test::SetOf;

// Ten advances of which exactly the given ones are researchable with nothing
// known: those need nothing, the others need the never-known "no" entry.
Catalogue CatalogueResearchable(const std::vector<int>& researchable) {
  std::vector<HandAdvance> advances;
  for (int i = 0; i < 10; ++i) {
    HandAdvance advance{std::string(1, static_cast<char>('A' + i)) + "aa", kNeedsNo, -1};
    for (const int r : researchable) {
      if (r == i) advance.Prereq1 = -1;
    }
    advances.push_back(advance);
  }
  return MakeCatalogue(advances);
}

TEST(ComputeCandidates, HidesTheStepsGroupExceptTheFirstResearchable) {
  const struct {
    std::vector<int> researchable;
    int stepCount;
    std::vector<int> offered;
  } cases[] = {
      {{0, 1, 4, 5, 9}, 1, {0, 5, 9}},
      {{0, 1, 4, 5, 9}, 2, {0, 1, 4, 9}},
      {{0, 1, 4, 5, 9}, 3, {0, 1, 4, 5}},   // 0 is in group 3 but is the first
      {{0, 1, 4, 5, 9}, 0, {0, 1, 4, 5}},   // as step 3
      {{0, 1, 4, 5, 9}, -1, {0, 1, 4, 9}},  // as step 2
      {{0, 1, 4, 5, 9}, 142, {0, 5, 9}},    // as step 1
      {{4, 7}, 1, {4}},
      {{0, 1, 4}, 1, {0}},
      {{2, 3, 8}, 2, {2, 3}},
      {{}, 1, {}},
  };
  for (const auto& c : cases) {
    const Catalogue catalogue = CatalogueResearchable(c.researchable);
    AdvanceSet offered = SetOf({50, 60});  // overwritten entirely
    AdvanceSet researchable = SetOf({70});
    ComputeCandidatesFor(catalogue, AdvanceSet{}, c.stepCount, offered, researchable);
    EXPECT_EQ(MembersOf(researchable), c.researchable) << "step " << c.stepCount;
    EXPECT_EQ(MembersOf(offered), c.offered) << "step " << c.stepCount;
  }
}

// 0 Alp: none; 1 Bro: none; 2 Cer: Alp; 3 Dom: Alp, Bro; 4 "...": Dom;
// 5 Esp: no; 6 Fun: Cer, Cer.
Catalogue SmallWeb() {
  return MakeCatalogue(
      {{"Alp"}, {"Bro"}, {"Cer", 0}, {"Dom", 0, 1}, {"...", 3}, {"Esp", kNeedsNo}, {"Fun", 2, 2}});
}

std::vector<int> Researchable(const Catalogue& catalogue, const AdvanceSet& known, int step) {
  AdvanceSet offered;
  AdvanceSet researchable;
  ComputeCandidatesFor(catalogue, known, step, offered, researchable);
  EXPECT_TRUE(offered.IsSubsetOf(researchable));
  EXPECT_EQ(offered.Empty(), researchable.Empty());
  return MembersOf(researchable);
}

TEST(ComputeCandidates, ResearchableNeedsBothPrerequisitesAndDropsKnown) {
  const Catalogue catalogue = SmallWeb();
  const struct {
    AdvanceSet known;
    std::vector<int> researchable;
  } cases[] = {
      {SetOf({}), {0, 1}},   // only advances needing nothing
      {SetOf({0}), {1, 2}},  // Dom still lacks Bro
      {SetOf({1}), {0}},
      {SetOf({0, 1}), {2, 3}},
      {SetOf({0, 1, 2}), {3, 6}},  // one prerequisite met twice over
      {SetOf({0, 1, 3}), {2, 4}},
      {SetOf({0, 1, 3, 4}), {2, 4}},  // the repeatable advance stays once known
      {SetOf({0, 1, 2, 3, 4, 6}), {4}},
      {SetOf({8}), {0, 1, 5}},  // 8 is "no": it counts only once known
  };
  for (const auto& c : cases) {
    for (int step = -2; step <= 3; ++step) {
      EXPECT_EQ(Researchable(catalogue, c.known, step), c.researchable)
          << "known " << ::testing::PrintToString(MembersOf(c.known)) << " step " << step;
    }
  }
}

TEST(ComputeCandidates, KnownRepeatableAdvanceIsOfferedOrHiddenLikeAnyOther) {
  const Catalogue catalogue = SmallWeb();  // "..." is 4, in group 1
  const struct {
    AdvanceSet known;
    int stepCount;
    std::vector<int> offered;
  } cases[] = {
      {SetOf({0, 1, 3}), 1, {2}},           // not yet known: hidden at step 1
      {SetOf({0, 1, 3, 4}), 1, {2}},        // known: hidden all the same
      {SetOf({0, 1, 3, 4}), 2, {2, 4}},     // and offered when its group is not hidden
      {SetOf({0, 1, 2, 3, 4, 6}), 1, {4}},  // the only one left is exempt as the first
  };
  for (const auto& c : cases) {
    AdvanceSet offered;
    AdvanceSet researchable;
    ComputeCandidatesFor(catalogue, c.known, c.stepCount, offered, researchable);
    EXPECT_TRUE(researchable.Contains(4));
    EXPECT_EQ(MembersOf(offered), c.offered)
        << "known " << ::testing::PrintToString(MembersOf(c.known)) << " step " << c.stepCount;
  }
}

TEST(ComputeCandidates, NoRepeatableAdvanceMeansKnownIsAlwaysDropped) {
  const Catalogue catalogue = MakeCatalogue({{"Alp"}, {"Bro"}});
  ASSERT_EQ(catalogue.RepeatableIndex, kNoRepeatable);
  EXPECT_EQ(Researchable(catalogue, SetOf({0, 1}), 1), std::vector<int>{});
}

TEST(ComputeCandidates, ReadsTheHistorysKnownSetAndStepCount) {
  const Catalogue catalogue = CatalogueResearchable({0, 1, 4, 5, 9});
  // Advance 5 known, so dropped (nothing depends on it here), at step 2.
  ResearchHistory history;
  SetFreeAdvances(history, 0);
  ASSERT_TRUE(HistoryQueueRedo(history, 5));
  ASSERT_TRUE(HistoryRedo(history));
  ASSERT_EQ(history.StepCount(), 2);
  AdvanceSet offered;
  AdvanceSet researchable;
  ComputeCandidates(catalogue, history, offered, researchable);
  EXPECT_EQ(MembersOf(researchable), (std::vector<int>{0, 1, 4, 9}));
  EXPECT_EQ(MembersOf(offered), (std::vector<int>{0, 1, 4, 9}));
  // The same known set at step 1: a free advance.
  SetFreeAdvances(history, 1);
  ASSERT_TRUE(HistoryQueueRedo(history, 5));
  ASSERT_TRUE(HistoryRedo(history));
  ASSERT_EQ(history.StepCount(), 1);
  ComputeCandidates(catalogue, history, offered, researchable);
  EXPECT_EQ(MembersOf(offered), (std::vector<int>{0, 9}));
}

}  // namespace
}  // namespace bw
