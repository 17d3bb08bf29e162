// A goal's list of advances as a player types it.
#include "catalogue/target_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hand_catalogue.h"

namespace bw {
namespace {

// Names as in the game's file, one with the blanks the file pads it with.
Catalogue Names() {
  Catalogue catalogue = test::MakeCatalogue({{"Mon"}, {"MT"}, {"ToG"}, {"The"}, {"Bro"}, {"BW"}});
  const char* names[] = {"Monarchy", "Monotheism",        "Theory of Gravity",
                         "Theology", "Bronze Working   ", "Bridge Working"};
  for (int i = 0; i < 6; ++i) catalogue.Records[static_cast<std::size_t>(i)].Name = names[i];
  return catalogue;
}

TEST(TargetNames, AListTakesCommasBlanksAndNamesWithBlanks) {
  const Catalogue catalogue = Names();
  struct Case {
    std::string Text;
    std::vector<AdvanceIndex> Targets;
    bool Ok;
  };
  const Case cases[] = {
      {"Mon, The", {0, 3}, true},
      {"The, Mon", {0, 3}, true},  // in the catalogue's order, however typed
      {"Mon The", {0, 3}, true},
      {"mon,the", {0, 3}, true},
      {"Theory of Gravity Mon", {0, 2}, true},  // a full name with blanks, then another
      {"theory of gravity", {2}, true},
      {"Bronze Wor,,Mon", {0, 4}, true},  // the start of a name with a blank
      {"Bronze Working", {4}, true},      // the file's padding does not count
      {"Mon mon MONARCHY", {0}, true},    // each once
      {"  ", {}, true},
      {"", {}, true},
      {"Mon, Mo", {}, false},                // the start of two names
      {"Theory of Gravitation", {}, false},  // "Theory of" names one, "Gravitation" none
      {"Mon nil", {}, false},                // the catalogue's own entries are no advances
      {"no", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const TargetList list = LookUpTargets(catalogue, c.Text);
    EXPECT_EQ(list.Ok, c.Ok) << list.Problem;
    EXPECT_EQ(list.Targets, c.Targets);
    EXPECT_EQ(list.Problem.empty(), c.Ok);
  }
  EXPECT_EQ(LookUpTargets(catalogue, "Mon, Mo").Problem,
            "Mo: did you mean Mon Monarchy, MT Monotheism?");
  EXPECT_EQ(LookUpTargets(catalogue, "Mon nil").Problem, "nil is no advance");
  EXPECT_NE(LookUpTargets(catalogue, "Theory of Gravitation").Problem.find("Gravitation"),
            std::string::npos);
  EXPECT_EQ(TargetAbbreviations(catalogue, {0, 3}, "+"), "Mon+The");
}

// Every list is read in the same pieces; the goal and the plan differ only
// in what they accept of them.
TEST(TargetNames, PiecesAreReadAsOneNameAndAsRunsOfNames) {
  const Catalogue catalogue = Names();
  const std::vector<TargetPiece> pieces =
      ReadTargetPieces(catalogue, " Mon , ,Theory of Gravity Mon,no,Theory of Gravitation");
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[0].Text, "Mon");
  EXPECT_TRUE(pieces[0].Whole.Found);
  EXPECT_EQ(pieces[0].Runs.Targets, (std::vector<AdvanceIndex>{0}));
  EXPECT_EQ(pieces[1].Text, "");
  EXPECT_FALSE(pieces[1].Whole.Found);
  EXPECT_TRUE(pieces[1].Runs.Ok && pieces[1].Runs.Targets.empty());
  EXPECT_FALSE(pieces[2].Whole.Found);
  EXPECT_EQ(pieces[2].Runs.Targets, (std::vector<AdvanceIndex>{0, 2}));
  EXPECT_TRUE(pieces[3].Whole.Found) << "no names the catalogue's entry";
  EXPECT_EQ(pieces[3].Runs.Problem, "no is no advance");
  EXPECT_FALSE(pieces[4].Whole.Found);
  EXPECT_FALSE(pieces[4].Runs.Ok);
  EXPECT_EQ(ReadTargetPieces(catalogue, "").size(), 1u);
}

// Future Technology's abbreviation "..." would read as a cut: a goal names
// it in full, and the text reads back as the same goal.
TEST(TargetNames, TheRepeatableAdvanceIsNamedInFull) {
  Catalogue catalogue = test::MakeCatalogue({{"Mon"}, {"..."}, {"AFl"}});
  catalogue.Records[1].Name = "Future Technology";
  catalogue.RepeatableIndex = 1;
  const std::string text = TargetAbbreviations(catalogue, {0, 1, 2}, ", ");
  EXPECT_EQ(text, "Mon, Future Technology, AFl");
  EXPECT_EQ(TargetAbbreviations(catalogue, {0, 1, 2}, "+"), "Mon+Future Technology+AFl");
  EXPECT_EQ(LookUpTargets(catalogue, text).Targets, (std::vector<AdvanceIndex>{0, 1, 2}));
  EXPECT_EQ(LookUpTargets(catalogue, "AFl, ...").Targets, (std::vector<AdvanceIndex>{1, 2}))
      << "a goal written with the abbreviation still reads";
}

// A goal in the letters of a European edition: typed without accents or in
// the DOS code page of the keys, and written back in UTF-8 that reads again.
TEST(TargetNames, AccentedNamesAreFoundByTheirLetters) {
  Catalogue catalogue = test::MakeCatalogue({{"Mon"}, {"..."}, {"Thé"}});
  catalogue.Records[0].Name = "Monarchie";
  catalogue.Records[1].Name = "Technologie Avancée";
  catalogue.Records[2].Name = "Théologie";
  catalogue.RepeatableIndex = 1;
  const std::vector<AdvanceIndex> all = {0, 1, 2};
  EXPECT_EQ(LookUpTargets(catalogue, "Theologie Technologie Avancee Monarchie").Targets, all);
  EXPECT_EQ(LookUpTargets(catalogue,
                          "Th\x82ologie, Technologie Avanc\x82"
                          "e, Mon")
                .Targets,
            all);
  const std::string text = TargetAbbreviations(catalogue, all, ", ");
  EXPECT_EQ(text, "Mon, Technologie Avancée, Thé");
  EXPECT_EQ(LookUpTargets(catalogue, text).Targets, all);
  const TargetList refused = LookUpTargets(catalogue, "Mon, Th\x82orie");
  EXPECT_FALSE(refused.Ok);
  EXPECT_EQ(refused.Problem, "no advance has the abbreviation or name Théorie");
}

}  // namespace
}  // namespace bw
