// Reading what the advances allow: @IMPROVE, @ENDWONDER and @UNITS.
#include "catalogue/things_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "support/rules_text.h"

namespace bw {
namespace {

using test::AdvanceLine;
using test::ImproveSection;
using test::Section;
using test::SectionBlock;

// Three advances: Bronze Working (0), Literacy (1), Electricity (2).
std::string Advances() {
  // Each advance needs the one before it. The last argument is the short name the sections refer
  // to, so Bro, Lit, Ele and nil are known here, while Xyz and Whe name nothing.
  return Section({AdvanceLine("Bronze Working", "nil", "nil", "Bro"),
                  AdvanceLine("Literacy", "Bro", "nil", "Lit"),
                  AdvanceLine("Electricity", "Lit", "nil", "Ele")});
}

// What was read, one line a thing: "wonder Great Library Lit Ele".
std::vector<std::string> ThingsOf(const std::string& text,
                                  RulesEncoding encoding = RulesEncoding::Guess) {
  Catalogue catalogue;
  std::string error;
  // EXPECT, as ASSERT cannot stand in a function that returns a value: after a failed read the
  // caller still compares whatever the catalogue holds.
  EXPECT_TRUE(ReadCatalogueText(text, catalogue, error, encoding)) << error;
  std::vector<std::string> things;
  // The expected lists follow the catalogue's own order: buildings, wonders, units, even where
  // @UNITS stands before @IMPROVE in the text.
  for (const ThingRecord& thing : catalogue.Things) {
    if (thing.Name.starts_with("Spare")) continue;
    // Indexed by the value of Kind, so the words must keep the order of the enumeration, and a
    // further kind would need its word here.
    const char* kinds[] = {"building", "wonder", "unit"};
    // Both fields are indexes into Records, where "no advance" is a record too, printed as nil.
    things.push_back(std::string(kinds[static_cast<int>(thing.Kind)]) + " " + thing.Name + " " +
                     catalogue.Records[thing.AllowedBy].Abbrev + " " +
                     catalogue.Records[thing.EndedBy].Abbrev);
  }
  return things;
}

TEST(ThingsReader, EachSectionInTheGamesLayoutsAndOddOnes) {
  // @ENDWONDER lines go with the wonders by position, not by the name after the semicolon: a lone
  // Ele ends Pyramids, the first wonder, and Ele on the second line ends Great Library.
  const std::string wonders = ImproveSection({"Pyramids,           20, 0, Bro,  ; Pyramids",
                                       "Great Library,      30, 0, Lit,  ; Great Library"},
                                      {"Library,   6, 1, Lit, ; Library"});
  struct Case {
    const char* What;
    std::string Sections;
    std::vector<std::string> Things;
  };
  // An @IMPROVE line names its advance in the fourth field. A @UNITS line has the ending advance
  // second and the allowing one thirteenth, so Phalanx is printed as Bro Ele, and Broken, with
  // four fields, is dropped. An unknown code in the allowing field drops the thing; in @ENDWONDER
  // it only means no end. The substr(2) cuts the two characters before the tag, so that @IMPROVE
  // directly follows the Settlers line.
  const Case cases[] = {
      {"no sections after the advances", "", {}},
      {"buildings and wonders, their ends",
       wonders + SectionBlock("@ENDWONDER", {"nil,  ; Pyramids", "Ele   ; Great Library"}),
       {"building Library Lit nil", "wonder Pyramids Bro nil", "wonder Great Library Lit Ele"}},
      {"no @ENDWONDER: no wonder ends",
       wonders,
       {"building Library Lit nil", "wonder Pyramids Bro nil", "wonder Great Library Lit nil"}},
      {"a short @ENDWONDER ends the first wonders only",
       wonders + SectionBlock("@ENDWONDER", {"Ele"}),
       {"building Library Lit nil", "wonder Pyramids Bro Ele", "wonder Great Library Lit nil"}},
      {"an end that names no advance is no end",
       wonders + SectionBlock("@ENDWONDER", {"Xyz", "Ele"}),
       {"building Library Lit nil", "wonder Pyramids Bro nil", "wonder Great Library Lit Ele"}},
      {"a short @IMPROVE has buildings only",
       SectionBlock("@IMPROVE", {"Nothing, 0, 0, no, ; x", "Harbour, 6, 1, Bro, ; Harbour"}),
       {"building Harbour Bro nil"}},
      {"a line whose advance is not in the file is left out",
       SectionBlock("@IMPROVE", {"Nothing, 0, 0, no", "Mill, 6, 1, Whe, ; Mill", "Bank, 8, 2, Lit"}),
       {"building Bank Lit nil"}},
      {"units of both layouts; a short line and a bad prerequisite left out",
       SectionBlock("@UNITS", {"Warriors,     Lit,0,1.,0,1,1,1,1,1,0,1,nil,  0,0,0,0,0,0,0,0,0,0,0,0,0",
                        "Phalanx,      Ele,0,1.,0,1a,2d,1h,1f,2,0,2,Bro,000000000000000",
                        "Broken,       nil,0,1.",
                        "Ghost,        nil,0,1.,0,1a,2d,1h,1f,2,0,2,Xyz,000000000000000",
                        "Knights,      nil, 0, 2., 0, 4a, 2d, 1h, 1f, 4, 0, 1, Lit, 0 ; ok"}),
       {"unit Warriors nil Lit", "unit Phalanx Bro Ele", "unit Knights Lit nil"}},
      {"a section ends at an empty line or a comment",
       SectionBlock("@UNITS", {"Settlers, nil,0,1.,1,0a,1d,2h,1f,3,0,5,nil,0", "",
                        "Late, nil,0,1.,1,0a,1d,2h,1f,3,0,5,nil,0"}) +
           SectionBlock("@IMPROVE", {"Nothing, 0, 0, no", "; buildings", "Bank, 8, 2, Lit"}),
       {"unit Settlers nil nil"}},
      {"a tag straight after a section's last line begins its section; a second section of a "
       "tag is not read",
       SectionBlock("@UNITS", {"Settlers, nil,0,1.,1,0a,1d,2h,1f,3,0,5,nil,0"}) +
           SectionBlock("@IMPROVE", {"Nothing, 0, 0, no", "Bank, 8, 2, Lit"}).substr(2) +
           SectionBlock("@UNITS", {"Late, nil,0,1.,1,0a,1d,2h,1f,3,0,5,Lit,0"}),
       {"building Bank Lit nil", "unit Settlers nil nil"}},
      {"a longer tag is another section",
       SectionBlock("@UNITS_ADVANCED", {"Settlers, nil,0,1.,1,0a,1d,2h,1f,3,0,5,nil,0"}),
       {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ThingsOf(Advances() + c.Sections), c.Things) << c.What;
  }
}

TEST(ThingsReader, NamesAreReadInTheFilesEncoding) {
  // The Windows code page: "Légion" and the advances' "Théologie" as one byte each.
  const std::string text =
      Section({AdvanceLine("Th\xe9ologie", "nil", "nil", "The")}) +
      SectionBlock("@UNITS", {"L\xe9gion, nil,0,1.,0,4a,2d,1h,1f,4,0,1,The,000000000000000"});
  // Left to guess, the reader takes the byte E9 as Windows text, é, which is C3 A9 in UTF-8; E9
  // followed by a plain letter is not valid UTF-8.
  EXPECT_EQ(ThingsOf(text), std::vector<std::string>{"unit L\xc3\xa9gion The nil"});
  // In code page 437 the same byte is a Greek capital theta, CE 98 in UTF-8, so an encoding that
  // is given overrides the guess.
  EXPECT_EQ(ThingsOf(text, RulesEncoding::Dos437),
            std::vector<std::string>{"unit L\xce\x98gion The nil"})
      << "as named on the command line";
}

TEST(ThingsReader, TheExampleRulesAllowSomethingOfEachKind) {
  // Read as the program reads it, the bundled file's every section counts.
  Catalogue catalogue;
  std::string error;
  ASSERT_TRUE(ReadCatalogue(std::filesystem::path(BW_SOURCE_DIR) / "examples/rules.txt",
                            catalogue, error))
      << error;
  int kinds[3] = {0, 0, 0};
  int ended = 0;
  for (const ThingRecord& thing : catalogue.Things) {
    ++kinds[static_cast<int>(thing.Kind)];
    // Counts the ends of units as well as of wonders.
    if (thing.EndedBy != catalogue.NilIndex) ++ended;
  }
  // An exact count, so a building added to or removed from the bundled file changes it; the other
  // counts need only be 11 or more.
  EXPECT_EQ(kinds[0], 38);
  EXPECT_GT(kinds[1], 10);
  EXPECT_GT(kinds[2], 10);
  EXPECT_GT(ended, 10);
}

}  // namespace
}  // namespace bw
