/*
 * Checks the small queries made on a loaded catalogue: an index from typed text, an abbreviation
 * from an index, the lowest member of a set, and the number of obtainable advances. Load sends
 * hand-written lines through the real reader, which puts the nil and no entries right after the
 * listed advances. Several tests share the lines of Sample and spell out its indices as numbers,
 * so its order must not change without them.
 */
#include "catalogue/lookups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "support/hand_catalogue.h"
#include "support/rules_text.h"

namespace bw {
namespace {

using test::AdvanceLine;
using test::Section;
using test::SetOf;

Catalogue Load(const std::vector<std::string>& lines) {
  Catalogue catalogue;
  std::string error;
  // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot stand in a
  // function that returns a catalogue.
  EXPECT_TRUE(ReadCatalogueText(Section(lines), catalogue, error)) << error;
  return catalogue;
}

// 0 AFl, 1 MT, 2 Abc, 3 ABC, 4 e-acute t (code page 437), 5 [q, 6 `q; nil 7, no 8.
Catalogue Sample() {
  return Load({
      AdvanceLine("Advanced Flight", "nil", "nil", "AFl"),
      AdvanceLine("Monotheism", "nil", "nil", "MT"),
      AdvanceLine("Lower", "nil", "nil", "Abc"),
      AdvanceLine("Upper", "nil", "nil", "ABC"),
      AdvanceLine("Accent", "nil", "nil", "\x82t"),
      AdvanceLine("Bracket", "nil", "nil", "[q"),
      AdvanceLine("Backtick", "nil", "nil", "`q"),
  });
}

// Only three characters of the text count, and the lowest matching index wins: "aFlying" is
// compared as "aFl" and gives 0, and "ABC" gives 2 although entry 3 is spelled exactly so. A
// shorter abbreviation must match whole: "MTx" still has an x where MT has ended.
TEST(FindAbbreviation, MatchesTheFirstThreeCharactersFoldingOnlyAToZ) {
  const Catalogue catalogue = Sample();
  ASSERT_EQ(catalogue.NoIndex, 8);
  const std::vector<std::pair<std::string, int>> found = {
      {"AFl", 0}, {"afl", 0}, {"AFL", 0},   {"aFlying", 0}, {"MT", 1},  {"mt", 1},  {"mT", 1},
      {"abc", 2}, {"ABC", 2}, {"ABCD", 2},  {"nil", 7},     {"NIL", 7}, {"nIl", 7}, {"nill", 7},
      {"no", 8},  {"NO", 8},  {"\x82t", 4}, {"\x82T", 4},   {"[Q", 5},  {"`Q", 6},
  };
  for (const auto& [text, expected] : found) {
    // 99 is no index in this catalogue, so it shows whether the lookup has written its output.
    AdvanceIndex index = 99;
    EXPECT_TRUE(FindAbbreviation(catalogue, text, index)) << text;
    EXPECT_EQ(index, expected) << text;
  }
  const std::vector<std::string> missing = {
      "MTx",   "MT ", "M", "AF", "", "ni", "n",
      "\x90t",  // capital E-acute: only a..z fold
      "{q",     // "{" is not the small form of "["
      "@q",     // nor "@" of "`"
  };
  for (const std::string& text : missing) {
    AdvanceIndex index = 99;
    EXPECT_FALSE(FindAbbreviation(catalogue, text, index)) << text;
    EXPECT_EQ(index, 99) << "index changed on failure for " << text;
  }
}

TEST(FindAbbreviation, AdvanceNamedLikeNilOrNoIsFoundFirst) {
  // The advances take 0 to 2 and the reader's own nil and no come after them, so a search from the
  // front meets the advances first.
  const Catalogue catalogue = Load({
      AdvanceLine("One", "nil", "nil", "One"),
      AdvanceLine("Nope", "nil", "nil", "NO"),
      AdvanceLine("Nihil", "nil", "nil", "Nil"),
  });
  AdvanceIndex index = 0;
  ASSERT_TRUE(FindAbbreviation(catalogue, "no", index));
  EXPECT_EQ(index, 1);
  ASSERT_TRUE(FindAbbreviation(catalogue, "NIL", index));
  EXPECT_EQ(index, 2);
}

TEST(FindAbbreviation, EmptyTextFindsOnlyAnEmptyAbbreviation) {
  AdvanceIndex index = 99;
  EXPECT_FALSE(FindAbbreviation(Sample(), "", index));
  EXPECT_EQ(index, 99);
  // The second line has only blanks after its semicolon, which gives that advance an empty
  // abbreviation.
  const Catalogue withEmpty = Load({
      AdvanceLine("One", "nil", "nil", "One"),
      "Blank, 1, 1, nil, nil, 0, 0 ;                      ",
  });
  ASSERT_TRUE(FindAbbreviation(withEmpty, "", index));
  EXPECT_EQ(index, 1);
}

TEST(FindAbbreviation, SearchesNoFurtherThanTheNoEntry) {
  Catalogue catalogue = Sample();
  // Writes record 9, just past the no entry at 8. A search over the whole storage instead of the
  // entries in use would find it.
  catalogue.Records[catalogue.NoIndex + 1u].Abbrev = "Zzz";
  AdvanceIndex index = 99;
  EXPECT_FALSE(FindAbbreviation(catalogue, "Zzz", index));
}

TEST(AbbreviationOf, GivesTheAbbreviationAsStored) {
  const Catalogue catalogue = Sample();
  EXPECT_EQ(AbbreviationOf(catalogue, 0), "AFl");
  EXPECT_EQ(AbbreviationOf(catalogue, 2), "Abc");
  EXPECT_EQ(AbbreviationOf(catalogue, 1), "MT");
  EXPECT_EQ(AbbreviationOf(catalogue, catalogue.NilIndex), "nil");
  EXPECT_EQ(AbbreviationOf(catalogue, catalogue.NoIndex), "no");
  // Past the table there is nothing, rather than memory outside it.
  EXPECT_EQ(AbbreviationOf(catalogue, 250), "");
}

TEST(IsFirstMember, TrueOnlyForTheLowestAdvanceInTheSet) {
  const Catalogue catalogue = Sample();  // advances 0..6, nil 7, no 8
  struct Case {
    AdvanceSet set;
    int index;
    bool expected;
  };
  // Being the lowest member is not enough: {7, 8} gives false for 7, since nil and no are not
  // advances. An index outside the set gives false too, as 0 does for {2, 4}.
  const std::vector<Case> cases = {
      {SetOf({2, 4, 6}), 2, true}, {SetOf({2, 4, 6}), 4, false}, {SetOf({2, 4, 6}), 6, false},
      {SetOf({0, 1}), 0, true},    {SetOf({6}), 6, true},        {SetOf({2, 4}), 0, false},
      {SetOf({7, 8}), 7, false},   {SetOf({6, 7}), 6, true},     {SetOf({7, 8}), 8, false},
      {SetOf({}), 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsFirstMember(catalogue, static_cast<AdvanceIndex>(c.index), c.set), c.expected)
        << "index " << c.index << ", lowest member " << c.set.Lowest();
  }
}

TEST(ObtainableCount, LeavesOutAdvancesWithANoPrerequisite) {
  EXPECT_EQ(ObtainableCount(Load(test::NumberedAdvances(119))), 119);
  // One "no" in either place, in any letter case, leaves an advance out. The check goes no deeper:
  // Writing needs U1, which is left out, yet it counts, so Alphabet and Writing make 2.
  const Catalogue catalogue = Load({
      AdvanceLine("Alphabet", "nil", "nil", "Alp"), AdvanceLine("User A", "no", "nil", "U1"),
      AdvanceLine("User B", "nil", "No", "U2"), AdvanceLine("User C", "NO", "no", "U3"),
      AdvanceLine("Writing", "Alp", "U1", "Wri"),  // needs a never-researched one, still counted
  });
  EXPECT_EQ(ObtainableCount(catalogue), 2);
}

}  // namespace
}  // namespace bw
