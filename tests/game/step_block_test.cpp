#include "game/step_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_rules.h"
#include "support/hand_catalogue.h"

namespace bw {
namespace {

Catalogue Independent(int count) {
  std::vector<test::HandAdvance> advances;
  for (int i = 0; i < count; ++i) advances.push_back({"A" + std::to_string(i)});
  Catalogue catalogue = test::MakeCatalogue(advances);
  BuildGroupSets(catalogue);
  return catalogue;
}

AdvanceSet FirstN(int count) {
  AdvanceSet set;
  for (int i = 0; i < count; ++i) set.Insert(static_cast<AdvanceIndex>(i));
  return set;
}

TEST(StepBlock, BriefModeListsTheOffersTwelveToAColumn) {
  const Catalogue catalogue = Independent(60);
  for (const auto& [offered, columns] :
       std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {12, 1}, {13, 2}, {25, 3}, {60, 5}}) {
    const StepBlock block = LayOutStepBlock(catalogue, true, FirstN(offered), FirstN(60));
    EXPECT_EQ(block.ColumnsUsed, columns) << offered << " offered";
    if (offered > 12) {
      EXPECT_EQ(block.Cells[kBlockRows], 12);  // the 13th opens column 2
    }
  }
}

TEST(StepBlock, FullModeGivesEachGroupColumnsOfItsOwnAndCapsAtTwelve) {
  // 60 advances: three groups of 20, two columns each.
  const Catalogue catalogue = Independent(60);
  const StepBlock block = LayOutStepBlock(catalogue, false, AdvanceSet{}, FirstN(60));
  EXPECT_EQ(block.ColumnsUsed, 6);
  // The first group fills columns 1 and 2 in its own order, and the second
  // begins at the top of column 3.
  const std::vector<int> first = test::MembersOf(catalogue.Groups[0]);
  ASSERT_EQ(first.size(), 20u);
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(block.Cells[i], first[i]);
  EXPECT_EQ(block.Cells[20], catalogue.NoIndex);
  EXPECT_EQ(block.Cells[2 * kBlockRows], *catalogue.Groups[1].begin());

  // Every advance of a full catalogue: 40 to a group, four columns each.
  const Catalogue full = Independent(119);
  EXPECT_EQ(LayOutStepBlock(full, false, AdvanceSet{}, FirstN(119)).ColumnsUsed, 12);
  // Groups without researchable members still take a column.
  EXPECT_EQ(LayOutStepBlock(full, false, AdvanceSet{}, AdvanceSet{}).ColumnsUsed, 3);
}

TEST(StepBlock, TheWidthIsTheCellsOrTheLabelWhicheverIsWider) {
  struct Case {
    int Columns;
    bool Brief;
    int Number;
    int Width;
  };
  for (const Case& c : {Case{1, true, 5, 4}, Case{3, true, 140, 12}, Case{3, false, 1, 13},
                        Case{12, false, 1, 49}, Case{1, true, -104, 5}, Case{1, false, -104, 5},
                        Case{1, true, -99, 4}}) {
    EXPECT_EQ(StepBlockWidth(c.Columns, c.Brief, 4, c.Number), c.Width)
        << c.Columns << " columns, step " << c.Number;
  }
}

}  // namespace
}  // namespace bw
