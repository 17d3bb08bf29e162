/*
 * Checks the bookkeeping that places blocks side by side on a strip of 2180 columns. A fresh room
 * has NextColumn at 1; taking a block records its width on the Widths stack and moves NextColumn
 * past it, and giving back pops the newest width and moves NextColumn back. The tests set
 * NextColumn directly to reach the limits without filling the strip.
 */
#include "game/strip_room.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace bw {
namespace {

struct RefusingGate : AllocationGate {
  bool MayAllocate(std::size_t) override { return false; }
};

// 1938 + 242 is exactly 2180, so one column further already fails.
TEST(StripRoom, RoomToStoreEndsAt242ColumnsFromTheEnd) {
  StripRoom room;
  room.NextColumn = 1938;
  EXPECT_TRUE(StripHasRoom(room));
  room.NextColumn = 1939;
  EXPECT_FALSE(StripHasRoom(room));
}

// The columns of the strip in view at once, as the screen shows it.
constexpr int kShown = 80;

TEST(StripRoom, OpeningNeedsABlockThatFitsTheViewAndTheMarginAfterIt) {
  StripRoom room;
  EXPECT_FALSE(StripCanOpen(room, 0, kShown));
  EXPECT_FALSE(StripCanOpen(room, 81, kShown));
  EXPECT_TRUE(StripCanOpen(room, 80, kShown));
  EXPECT_FALSE(StripCanOpen(room, 80, 60)) << "a narrower view takes narrower blocks";
  room.NextColumn = 2055;  // 4 + 2055 + 121 is exactly 2180
  EXPECT_TRUE(StripCanOpen(room, 4, kShown));
  room.NextColumn = 2056;
  EXPECT_FALSE(StripCanOpen(room, 4, kShown));
}

// The edge is the smaller of NextColumn and the view's width plus one: with 80 shown, 82 gives 81.
TEST(StripRoom, RightEdgeIsCappedJustRightOfTheView) {
  for (const auto& [next, edge] :
       std::vector<std::pair<int, int>>{{1, 1}, {80, 80}, {81, 81}, {82, 81}, {2000, 81}}) {
    EXPECT_EQ(StripRightEdge(next, kShown), edge) << "NextColumn " << next;
  }
  EXPECT_EQ(StripRightEdge(2000, 40), 41);
}

TEST(StripRoom, TakenBlocksLieSideBySideAndGoBackNewestFirst) {
  StripRoom room;
  ASSERT_TRUE(TakeStripRoom(room, 4));
  ASSERT_TRUE(TakeStripRoom(room, 13));
  // From column 1, widths 4 and 13 lead to 1 + 4 + 13 = 18.
  EXPECT_EQ(room.NextColumn, 18);
  EXPECT_EQ(StripBlockStarts(room), (std::vector<int>{1, 5}));
  EXPECT_EQ(GiveBackStripRoom(room), 13);
  EXPECT_EQ(GiveBackStripRoom(room), 4);
  EXPECT_EQ(GiveBackStripRoom(room), 0);  // nothing left to give back
  EXPECT_EQ(room.NextColumn, 1);
}

TEST(StripRoom, TakingRefusesWidthsItCannotRecordOrPlace) {
  StripRoom room;
  EXPECT_FALSE(TakeStripRoom(room, 0));
  EXPECT_FALSE(TakeStripRoom(room, 256));  // widths are kept in bytes
  room.NextColumn = 2170;
  EXPECT_FALSE(TakeStripRoom(room, 12));  // would pass column 2180
  // A refusal must leave both NextColumn and the width stack unchanged, or the two would disagree.
  EXPECT_EQ(room.NextColumn, 2170);
  EXPECT_TRUE(StackEmpty(room.Widths));
  EXPECT_TRUE(TakeStripRoom(room, 11));  // ends exactly on column 2180
  EXPECT_EQ(room.NextColumn, 2181);
}

TEST(StripRoom, ARefusedWidthPushTakesNothing) {
  StripRoom room;
  ASSERT_TRUE(TakeStripRoom(room, 4));
  RefusingGate refuse;
  room.Widths.Gate = &refuse;
  EXPECT_FALSE(TakeStripRoom(room, 8));
  // The gate is destroyed before the room, being declared later, so the pointer is cleared first.
  room.Widths.Gate = nullptr;
  EXPECT_EQ(room.NextColumn, 5);
  EXPECT_EQ(StackElements(room.Widths), (std::vector<std::uint8_t>{4}));
}

}  // namespace
}  // namespace bw
