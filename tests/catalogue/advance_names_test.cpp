#include "catalogue/advance_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "support/rules_text.h"

namespace bw {
namespace {

using test::AdvanceLine;
using test::Section;

// The catalogue of a section of these advance lines.
Catalogue Read(const std::vector<std::string>& lines) {
  Catalogue catalogue;
  std::string error;
  EXPECT_TRUE(ReadCatalogueText(Section(lines), catalogue, error)) << error;
  return catalogue;
}

// 0 E1 Electricity, 1 E2 Electronics, 2 Eco Economics, 3 Mon Monarchy,
// 4 MT Monotheism, 5 ToG Theory of Gravity, 6 The Theology, 7 Mag Magnetism,
// 8 NIL "Nilpotence" (no, not the nil entry), 9 AFl Advanced Flight,
// 10 Dup Theology again; nil 11, no 12.
Catalogue Named() {
  return Read({
      AdvanceLine("Electricity", "nil", "nil", "E1"),
      AdvanceLine("Electronics", "E1", "nil", "E2"),
      AdvanceLine("Economics", "nil", "nil", "Eco"),
      AdvanceLine("Monarchy", "nil", "nil", "Mon"),
      AdvanceLine("Monotheism", "Mon", "nil", "MT"),
      AdvanceLine("Theory of Gravity", "nil", "nil", "ToG"),
      AdvanceLine("Theology", "MT", "nil", "The"),
      AdvanceLine("Magnetism", "nil", "nil", "Mag"),
      AdvanceLine("Nilpotence", "nil", "nil", "Nlp"),
      AdvanceLine("Advanced Flight", "nil", "nil", "AFl"),
      AdvanceLine("Theology", "nil", "nil", "Dup"),
  });
}

TEST(ResolveAdvanceName, TakesAnAbbreviationANameOrTheOnlyNameBeginningSo) {
  const Catalogue catalogue = Named();
  const struct {
    const char* text;
    int index;
  } cases[] = {
      {"E1", 0},                 // an abbreviation the old three-letter lookup shares
      {"e2", 1},                 // any case
      {"Mon", 3},                // the abbreviation wins over names beginning with it
      {"Monotheism", 4},         // a full name: not Mon cut to three letters
      {"MONOTHEISM", 4},         // in any case
      {"Theory of Gravity", 5},  // not "The" cut from it
      {"theory of gravity", 5},  //
      {"Electricity", 0},        // the name of an advance whose abbreviation is E1
      {"Electri", 0},            // the only name beginning so
      {"mono", 4},               //
      {"Magn", 7},               //
      {"Theology", 6},           // two advances of this name: the lower index
      {"nil", 11},               // the nil entry, as every lookup finds it
      {"NO", 12},                // and the no entry
      {"Nilp", 8},               // a name beginning with nil is still a name
      {"Advanced Flight", 9},    // blanks as in the file
  };
  for (const auto& c : cases) {
    const NameMatch match = ResolveAdvanceName(catalogue, c.text);
    EXPECT_TRUE(match.Found) << c.text;
    EXPECT_EQ(match.Index, c.index) << c.text;
  }
}

TEST(ResolveAdvanceName, RefusesWhatCouldMeanSeveralOrNoneWithTheCandidates) {
  const Catalogue catalogue = Named();
  const struct {
    const char* text;
    std::vector<int> candidates;
    const char* message;
  } cases[] = {
      {"E", {0, 1, 2}, "E: did you mean E1 Electricity, E2 Electronics, Eco Economics?"},
      {"elec", {0, 1}, "elec: did you mean E1 Electricity, E2 Electronics?"},
      {"Mo", {3, 4}, "Mo: did you mean Mon Monarchy, MT Monotheism?"},
      {"Theo", {5, 6, 10}, "Theo: did you mean ToG Theory of Gravity, The Theology, Dup Theology?"},
      {"AF", {9}, "AF: did you mean AFl Advanced Flight?"},  // begins an abbreviation only
      {"Advanced  Flight", {}, "no advance has the abbreviation or name Advanced  Flight"},
      {"Electricityx", {}, "no advance has the abbreviation or name Electricityx"},
      {"Xyz", {}, "no advance has the abbreviation or name Xyz"},
      {"", {}, "no advance has the abbreviation or name "},
  };
  for (const auto& c : cases) {
    const NameMatch match = ResolveAdvanceName(catalogue, c.text);
    EXPECT_FALSE(match.Found) << c.text;
    const std::vector<int> candidates(match.Candidates.begin(), match.Candidates.end());
    EXPECT_EQ(candidates, c.candidates) << c.text;
    EXPECT_EQ(UnresolvedNameMessage(catalogue, c.text, match), c.message);
  }
}

// Players say "Republic" and "Wheel": a name's leading "The" may be left
// out, in any case, for the whole name and for its beginning.
TEST(ResolveAdvanceName, ANamesLeadingTheMayBeLeftOut) {
  const Catalogue catalogue = Read({
      AdvanceLine("The Republic", "nil", "nil", "Rep"),
      AdvanceLine("The Wheel", "nil", "nil", "Whe"),
      AdvanceLine("Theology", "nil", "nil", "The"),
      AdvanceLine("Refining", "nil", "nil", "Ref"),
      AdvanceLine("Wheelwright", "nil", "nil", "WW"),
  });
  const struct {
    const char* text;
    bool found;
    int index;
  } cases[] = {
      {"Republic", true, 0}, {"republic", true, 0},
      {"REPUB", true, 0},    {"The Republic", true, 0},
      {"the rep", true, 0},  {"Wheel", true, 1},  // whole before start
      {"wheelw", true, 4},   {"The", true, 2},    // the abbreviation comes first
      {"Theol", true, 2},    {"Re", false, 0},    // Republic and Refining
      {"Th", false, 0},      {"Republican", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const NameMatch match = ResolveAdvanceName(catalogue, c.text);
    EXPECT_EQ(match.Found, c.found);
    if (c.found) {
      EXPECT_EQ(match.Index, c.index);
    }
  }
  EXPECT_EQ(UnresolvedNameMessage(catalogue, "Re", ResolveAdvanceName(catalogue, "Re")),
            "Re: did you mean Rep The Republic, Ref Refining?");
}

TEST(ResolveAdvanceName, ALongListOfCandidatesIsCut) {
  std::vector<std::string> lines;
  for (int i = 0; i < 11; ++i) {
    lines.push_back(
        AdvanceLine("Extra " + std::to_string(i), "nil", "nil", "X" + std::to_string(i)));
  }
  Catalogue catalogue;
  std::string error;
  ASSERT_TRUE(ReadCatalogueText(Section(lines), catalogue, error)) << error;
  const NameMatch match = ResolveAdvanceName(catalogue, "ex");
  ASSERT_EQ(match.Candidates.size(), 11u);
  EXPECT_EQ(UnresolvedNameMessage(catalogue, "ex", match),
            "ex: did you mean X0 Extra 0, X1 Extra 1, X2 Extra 2, X3 Extra 3, X4 Extra 4, "
            "X5 Extra 5, X6 Extra 6, X7 Extra 7 or one of 3 more?");
}

// Names are found by their letters: in any case, without their accents, and
// typed at the terminal, whose keys come in the DOS code page.
TEST(ResolveAdvanceName, FindsNamesByTheirLettersWithOrWithoutAccents) {
  const Catalogue catalogue = Read({
      AdvanceLine("Th\xc3\xa9ologie", "nil", "nil", "Thé"),
      AdvanceLine("Schie\xc3\x9fpulver", "nil", "nil", "Sch"),
      AdvanceLine("\xc3\x89lectricit\xc3\xa9", "nil", "nil", "Elc"),
      AdvanceLine("\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0", "nil", "nil", "Igr"),
      AdvanceLine("Theory of Gravity", "nil", "nil", "ToG"),
  });
  const struct {
    const char* text;
    int index;
  } cases[] = {
      {"Théologie", 0},    {"Theologie", 0},     {"THÉOLOGIE", 0}, {"theologie", 0},
      {"Théol", 0},        {"Th\x82ologie", 0},  // é as the DOS keys give it
      {"Th\x90OLOGIE", 0},                       // É in the DOS code page
      {"Schießpulver", 1}, {"Schiesspulver", 1}, {"schiess", 1},   {"Schie\xe1p", 1},
      {"Electricite", 2},  {"élec", 2},          {"игра", 3},      {"ИГРА", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const NameMatch match = ResolveAdvanceName(catalogue, c.text);
    EXPECT_TRUE(match.Found);
    EXPECT_EQ(match.Index, c.index);
  }
  // An accent typed counts no more than one left out: "Théo" begins both
  // names, and the refusal shows the typed text and the names as letters.
  const NameMatch both = ResolveAdvanceName(catalogue, "Th\x82o");
  EXPECT_FALSE(both.Found);
  EXPECT_EQ(UnresolvedNameMessage(catalogue, "Th\x82o", both),
            "Théo: did you mean Thé Théologie, ToG Theory of Gravity?");
}

// After a rules file in the Windows code page, a text that is not UTF-8 is
// read in the DOS page (typed keys) and in the Windows page (a goal file an
// earlier copy of the program wrote in the file's bytes).
TEST(ResolveAdvanceName, ReadsOtherBytesInTheDosAndTheFilesCodePage) {
  const Catalogue catalogue = Read({AdvanceLine("Th\xe9ologie", "nil", "nil", "Th\xe9"),
                                    AdvanceLine("Zoo", "nil", "nil", "Zoo")});
  ASSERT_EQ(catalogue.Encoding, RulesEncoding::Windows1252);
  for (const char* text :
       {"Th\x82ologie", "Th\xe9ologie", "Th\xc3\xa9ologie", "Th\xe9", "th\x82"}) {
    SCOPED_TRACE(text);
    const NameMatch match = ResolveAdvanceName(catalogue, text);
    EXPECT_TRUE(match.Found);
    EXPECT_EQ(match.Index, 0);
  }
}

}  // namespace
}  // namespace bw
