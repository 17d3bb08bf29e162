/*
 * Checks the window at the bottom of the screen that lists the known advances by abbreviation,
 * eight to a column of four cells. A test makes the window with InitDiscoveredWindow, hands a
 * known set to ShowDiscovered and reads text and attributes back from the screen's model. The
 * fixture fills the screen with marked cells first, so that a cell written outside the window
 * shows up.
 */
#include "widgets/discovered_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hand_catalogue.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"

namespace bw {
namespace {

using test::SetOf;

// Compared together with the '#', so a cell rewritten with the same character in another attribute
// still counts as touched.
constexpr std::uint8_t kMarkAttr = 0x1E;

// Advances "A00", "A01", ... so each one's position tells its index.
Catalogue NumberedCatalogue(int count) {
  Catalogue catalogue;
  for (int i = 0; i < count; ++i) {
    // Index 27 gives "A27"; from index 100 on the abbreviation would grow to four characters.
    std::string abbrev = "A" + std::to_string(i / 10) + std::to_string(i % 10);
    catalogue.Records[static_cast<std::size_t>(i)].Abbrev = abbrev;
    catalogue.Records[static_cast<std::size_t>(i)].Name = "Advance " + abbrev;
  }
  test::PlaceNilAndNo(catalogue, count);
  return catalogue;
}

class DiscoveredListTest : public ::testing::Test {
protected:
  DiscoveredListTest() : screen(terminal) {
    // A marked screen shows every cell the list touches.
    for (int row = 1; row <= kScreenRows; ++row)
      WriteOnScreen(screen, std::string(kScreenColumns, '#'), row, 1, kMarkAttr);
  }

  // True when no cell outside rows 18..25, columns left..right was touched.
  ::testing::AssertionResult OutsideUntouched(int left, int right) {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        // The row needs no lower limit, because the window reaches down to the last screen row.
        const bool inside = row >= kDiscoveredTop && column >= left && column <= right;
        const Cell& cell = screen.Model.At(row, column);
        if (!inside && !(cell == Cell{'#', kMarkAttr}))
          return ::testing::AssertionFailure() << "cell " << row << "," << column << " written";
      }
    }
    return ::testing::AssertionSuccess();
  }

  // Must stay declared before screen, which is constructed from it; members are built in
  // declaration order.
  ScriptedTerminal terminal;
  Screen screen;
  DiscoveredList list;
  Catalogue catalogue = NumberedCatalogue(40);
};

// Expected layout for one count; Right is Left + 4 * Columns - 1.
struct Geometry {
  int ObtainableCount;
  int Columns;
  int Left;
  int Right;
};

TEST_F(DiscoveredListTest, WindowIsSizedForTheObtainableAdvancesAndCentred) {
  // Columns are the count divided by eight, rounded up, but at least one: 16 needs 2, 17 needs 3
  // and 0 still gets 1. Left is 40 - 2 * Columns, so the 15 columns for 119 advances start at 10
  // and end at 69.
  const Geometry cases[] = {
      {40, 5, 30, 49}, {16, 2, 36, 43}, {17, 3, 34, 45}, {8, 1, 38, 41},
      {9, 2, 36, 43},  {1, 1, 38, 41},  {0, 1, 38, 41},  {119, 15, 10, 69},
  };
  for (const Geometry& g : cases) {
    SCOPED_TRACE("ObtainableCount " + std::to_string(g.ObtainableCount));
    // A screen of its own for each case keeps cells drawn by the case before from hiding a wrong
    // edge.
    ScriptedTerminal term;
    Screen fresh(term);
    for (int row = 1; row <= kScreenRows; ++row)
      WriteOnScreen(fresh, std::string(kScreenColumns, '#'), row, 1, kMarkAttr);
    DiscoveredList made;
    InitDiscoveredWindow(fresh, made, g.ObtainableCount, 4);
    EXPECT_EQ(made.Columns, g.Columns);
    EXPECT_EQ(made.Left, g.Left);
    EXPECT_TRUE(fresh.Stack.empty()) << "the window is made, not shown";

    // An empty known set still paints the whole window with blanks, which makes its exact edges
    // visible.
    ShowDiscovered(fresh, made, catalogue, AdvanceSet{});
    EXPECT_EQ(CurrentWindow(fresh), &made.View);
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const bool inside = row >= 18 && column >= g.Left && column <= g.Right;
        const Cell expected = inside ? Cell{' ', kAttrLabel} : Cell{'#', kMarkAttr};
        ASSERT_EQ(fresh.Model.At(row, column), expected) << "row " << row << " column " << column;
      }
    }
  }
}

TEST_F(DiscoveredListTest, ListsKnownAdvancesInIndexOrderEightToAColumn) {
  InitDiscoveredWindow(screen, list, 40, 4);
  // Acquired in another order than their indices; nil and no are never listed.
  const AdvanceSet known = SetOf({39, 12, 3, 0, 7, 21, 5, 30, 2, 40, 41, 17});
  ShowDiscovered(screen, list, catalogue, known);

  // Sorted and without 40 and 41 the set is 0, 2, 3, 5, 7, 12, 17, 21, 30, 39: eight fill the
  // first column and two are left for the second.
  const std::vector<std::string> firstColumn = {"A00", "A02", "A03", "A05",
                                                "A07", "A12", "A17", "A21"};
  for (int row = 1; row <= 8; ++row) {
    EXPECT_EQ(TextAt(screen.Model, 17 + row, 30, 4),
              firstColumn[static_cast<std::size_t>(row - 1)] + " ")
        << "row " << row;
  }
  // The 9th known advance opens the second column at window row 1, column 5.
  EXPECT_EQ(TextAt(screen.Model, 18, 34, 4), "A30 ");
  EXPECT_EQ(TextAt(screen.Model, 19, 34, 4), "A39 ");
  // Sixteen cells cover the second column and the three unused ones to its right.
  EXPECT_EQ(TextAt(screen.Model, 20, 34, 16), std::string(16, ' '));
  for (int column = 30; column <= 49; ++column)
    EXPECT_EQ(AttrAt(screen.Model, 18, column), kAttrLabel) << "column " << column;
  EXPECT_TRUE(OutsideUntouched(30, 49));
}

TEST_F(DiscoveredListTest, RedrawShowsOnlyTheCurrentKnownSet) {
  InitDiscoveredWindow(screen, list, 40, 4);
  ShowDiscovered(screen, list, catalogue, SetOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // The list before reached into the second column with A08 to A10; these must go as well as the
  // rest of the first column.
  ShowDiscovered(screen, list, catalogue, SetOf({4}));
  EXPECT_EQ(TextAt(screen.Model, 18, 30, 20), "A04" + std::string(17, ' '));
  for (int row = 19; row <= 25; ++row)
    EXPECT_EQ(TextAt(screen.Model, row, 30, 20), std::string(20, ' ')) << "row " << row;

  ShowDiscovered(screen, list, catalogue, AdvanceSet{});
  for (int row = 18; row <= 25; ++row)
    EXPECT_EQ(TextAt(screen.Model, row, 30, 20), std::string(20, ' ')) << "row " << row;
}

TEST_F(DiscoveredListTest, AdvancesBeyondTheWindowsPlacesAreCountedInTheLastPlace) {
  // Advances with a "no" prerequisite can become known without being counted
  // as obtainable, so the known set may outgrow the window.
  InitDiscoveredWindow(screen, list, 8, 4);
  ShowDiscovered(screen, list, catalogue, SetOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  for (int row = 1; row <= 7; ++row)
    EXPECT_EQ(TextAt(screen.Model, 17 + row, 38, 4), "A0" + std::to_string(row - 1) + " ");
  // Ten known less the seven shown gives 3; the place that holds the mark shows no advance itself.
  EXPECT_EQ(TextAt(screen.Model, 25, 38, 4), "+3  ") << "A07, A08 and A09 left out";
  EXPECT_TRUE(OutsideUntouched(38, 41));

  // Exactly as many as the places: all shown, no mark.
  ShowDiscovered(screen, list, catalogue, SetOf({0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(TextAt(screen.Model, 25, 38, 4), "A07 ");
}

TEST_F(DiscoveredListTest, ComesBackOnTopOfWindowsOpenedSinceAndRestoresTheAttribute) {
  InitDiscoveredWindow(screen, list, 40, 4);
  ShowDiscovered(screen, list, catalogue, SetOf({1}));
  Window other;
  // Columns 25 to 45 of rows 15 to 20 cover part of the list, which lies at columns 30 to 49 from
  // row 18 down.
  ASSERT_TRUE(OpenWindow(screen, other,
                         {.Left = 25,
                          .Top = 15,
                          .Right = 45,
                          .Bottom = 20,
                          .WindowAttr = 7,
                          .FrameAttr = 7,
                          .HeaderAttr = 7}));
  ASSERT_TRUE(ShowWindow(screen, other));
  screen.CurrentAttr = 7;

  ShowDiscovered(screen, list, catalogue, SetOf({2}));
  EXPECT_EQ(CurrentWindow(screen), &list.View);
  // Rows 18 and 20 at column 30 lay under the other window, so finding the list there proves it
  // was drawn over it.
  EXPECT_EQ(TextAt(screen.Model, 18, 30, 4), "A02 ");
  EXPECT_EQ(AttrAt(screen.Model, 20, 30), kAttrLabel);
  EXPECT_EQ(screen.CurrentAttr, 7);
}

}  // namespace
}  // namespace bw
