/*
 * Loads the example rules file through ReadCatalogue and checks both the catalogue that comes out
 * and the raw bytes that went in. Counts, marker entries, prerequisites and abbreviations are
 * asked of the parsed catalogue. Line ends and the words ahead of the section are looked for in
 * the bytes, read in binary mode. Each test reads the file afresh, so none depends on another
 * having run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"

namespace bw {
namespace {

// BW_SOURCE_DIR has to be defined as a string when this is compiled; nothing here defines it.
const std::filesystem::path kExample = std::filesystem::path(BW_SOURCE_DIR) / "examples/rules.txt";

TEST(ExampleRules, LoadsWithTheGamesAdvances) {
  Catalogue catalogue;
  std::string error;
  ASSERT_TRUE(ReadCatalogue(kExample, catalogue, error)) << error;
  // 88 advances, Future Technology, and 10 entries that are never researched.
  EXPECT_EQ(catalogue.LastIndex + 1, 99);
  // The 99 entries less the 10 never researched leave 89, so Future Technology counts as
  // obtainable.
  EXPECT_EQ(ObtainableCount(catalogue), 89);
  EXPECT_EQ(catalogue.Records[0].Name, "Advanced Flight");
  EXPECT_EQ(AbbreviationOf(catalogue, 0), "AFl");
  EXPECT_EQ(catalogue.Records[catalogue.LastIndex].Name, "Extra Advance 7");

  AdvanceIndex future = 0;
  ASSERT_TRUE(FindAbbreviation(catalogue, "...", future));
  EXPECT_EQ(catalogue.RepeatableIndex, future);
  EXPECT_EQ(catalogue.Records[future].Name, "Future Technology");

  // Two-letter prerequisites: Advanced Flight needs Radio and Machine Tools,
  // Combined Arms needs Mobile Warfare and Advanced Flight.
  AdvanceIndex radio = 0, tools = 0, combined = 0, mobile = 0;
  ASSERT_TRUE(FindAbbreviation(catalogue, "Rad", radio));
  ASSERT_TRUE(FindAbbreviation(catalogue, "Too", tools));
  ASSERT_TRUE(FindAbbreviation(catalogue, "CA", combined));
  ASSERT_TRUE(FindAbbreviation(catalogue, "Mob", mobile));
  // Prerequisites are stored as indices into Records, not as text, so the expected values are
  // first looked up by abbreviation. Their order counts: Radio is the first, Machine Tools the
  // second.
  EXPECT_EQ(catalogue.Records[0].Prereq1, radio);
  EXPECT_EQ(catalogue.Records[0].Prereq2, tools);
  EXPECT_EQ(catalogue.Records[combined].Prereq1, mobile);
  // Index 0 is Advanced Flight, as checked above, so this 0 is a real prerequisite and not an
  // empty value.
  EXPECT_EQ(catalogue.Records[combined].Prereq2, 0);

  AdvanceIndex alphabet = 0;
  ASSERT_TRUE(FindAbbreviation(catalogue, "alp", alphabet));
  // Two different markers: Alphabet holds the nil index because it needs nothing, while the last
  // extra advance holds the no index, which keeps it out of the obtainable count.
  EXPECT_EQ(catalogue.Records[alphabet].Prereq1, catalogue.NilIndex);
  EXPECT_EQ(catalogue.Records[catalogue.LastIndex].Prereq1, catalogue.NoIndex);
}

// The file says before its section that it is an invented tree, not the
// game's, and writes the abbreviations of the game's advances the game's way.
TEST(ExampleRules, SaysItIsInventedAndSpellsAbbreviationsAsTheGame) {
  std::ifstream in(kExample, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Without the tag, find gives npos and substr keeps the whole text; the last test asserts that
  // the tag is there.
  const std::string before = text.substr(0, text.find("\r\n@CIVILIZE\r\n"));
  EXPECT_NE(before.find("NOT the game's file"), std::string::npos);
  EXPECT_NE(before.find("an invented tree for trying the program"), std::string::npos);

  Catalogue catalogue;
  std::string error;
  ASSERT_TRUE(ReadCatalogue(kExample, catalogue, error)) << error;
  const struct {
    const char* Abbrev;
    const char* Name;
  } spellings[] = {{"Ato", "Atomic Theory"},
                   {"Iro", "Iron Working"},
                   {"E1", "Electricity"},
                   {"E2", "Electronics"}};
  for (const auto& s : spellings) {
    AdvanceIndex found = 0;
    ASSERT_TRUE(FindAbbreviation(catalogue, s.Abbrev, found)) << s.Abbrev;
    EXPECT_EQ(catalogue.Records[found].Name, s.Name);
  }
}

TEST(ExampleRules, HasDosLineEndsAndLongAdvanceLines) {
  std::ifstream in(kExample, std::ios::binary);
  ASSERT_TRUE(in);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(text.empty());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      // The test of i comes first so that an LF as the very first byte does not read before the
      // text. Together with the CR check below, this makes each CR and LF half of a pair.
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "lone LF at byte " << i;
    }
    if (text[i] == '\r') {
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "lone CR at byte " << i;
    }
  }
  // Something stands before and after the section.
  const std::size_t tag = text.find("\r\n@CIVILIZE\r\n");
  ASSERT_NE(tag, std::string::npos);
  EXPECT_NE(text.find("\r\n@", 0), tag) << "another section comes first";
  // Starting at tag + 2 steps over the CR LF ahead of @CIVILIZE, so the search cannot find the
  // same tag again.
  EXPECT_NE(text.find("\r\n@", tag + 2), std::string::npos) << "a section follows";
}

}  // namespace
}  // namespace bw
