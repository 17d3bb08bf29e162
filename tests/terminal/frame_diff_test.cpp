#include "terminal/frame_diff.h"

#include <gtest/gtest.h>

#include <vector>

namespace bw {
namespace {

TEST(FrameDiff, RunsOfChangedCellsRowByRow) {
  const ScreenModel shown;
  ScreenModel wanted;
  EXPECT_TRUE(ChangedRuns(shown, wanted).empty());

  wanted.At(3, 10).Char = 'x';
  wanted.At(3, 11).Char = 'y';
  wanted.At(3, 13).Attr = kAttrAlert;  // an attribute alone is a change
  wanted.At(5, 80).Char = 'z';
  wanted.At(6, 1).Char = 'w';  // a run never reaches over a row's end
  EXPECT_EQ(ChangedRuns(shown, wanted),
            (std::vector<CellRun>{{3, 10, 11}, {3, 13, 13}, {5, 80, 80}, {6, 1, 1}}));
}

TEST(FrameDiff, OnlyTheChangedRectangleIsWritten) {
  const ScreenModel shown;
  ScreenModel wanted;
  EXPECT_EQ(BoundsOf(ChangedRuns(shown, wanted)), std::nullopt);

  wanted.At(3, 10).Char = 'x';
  wanted.At(7, 4).Attr = kAttrAlert;
  wanted.At(5, 70).Char = 'y';
  EXPECT_EQ(BoundsOf(ChangedRuns(shown, wanted)), (CellRect{2, 3, 6, 69}));

  ScreenModel corner;
  corner.At(kScreenRows, kScreenColumns).Char = '*';
  EXPECT_EQ(BoundsOf(ChangedRuns(shown, corner)),
            (CellRect{kScreenRows - 1, kScreenColumns - 1, kScreenRows - 1, kScreenColumns - 1}));
  // A 24-row screen leaves its 25th row alone.
  corner.Rows = kShortScreenRows;
  EXPECT_EQ(BoundsOf(ChangedRuns(shown, corner)), std::nullopt);
}

}  // namespace
}  // namespace bw
