// A goal's list of advances as a player types it.
#include "catalogue/target_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "support/hand_catalogue.h"
#include "support/rules_text.h"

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

// Three advances and what they allow: the Great Library (Writing, ended by
// Bronze Working), the Great Wall (Masonry), a Harbour (Bronze Working) and
// Legion (Bronze Working, obsolete with Masonry).
Catalogue WithThings() {
  const std::string text =
      test::RulesText({{"Bronze Working", "nil", "nil", "Bro"},
                       {"Masonry", "nil", "nil", "Mas"},
                       {"Writing", "nil", "nil", "Wri"}}) +
      test::ImproveSection({"Great Library, 30, 0, Wri", "Great Wall, 30, 0, Mas"},
                           {"Harbour, 6, 1, Bro", "Barracks, 4, 1, nil"}) +
      test::SectionBlock("@ENDWONDER", {"Bro", "nil"}) +
      test::SectionBlock("@UNITS", {"Legion, Mas,0,1.,0,4a,2d,1h,1f,4,0,1,Bro,0"});
  Catalogue catalogue;
  std::string error;
  EXPECT_TRUE(ReadCatalogueText(text, catalogue, error)) << error;
  return catalogue;
}

TEST(TargetNames, WondersBuildingsAndUnitsAndAdvancesToAvoid) {
  const Catalogue catalogue = WithThings();
  struct Case {
    std::string Text;
    std::vector<AdvanceIndex> Targets;
    std::vector<AdvanceIndex> Avoided;
    std::string Problem;  // empty: Ok
    std::string Written;  // GoalNames then AvoidedNames, as the goal file holds them
  };
  const Case cases[] = {
      {"Great Library", {2}, {}, "", "Great Library"},
      {"great wall, wri", {1, 2}, {}, "", "Great Wall, Wri"},
      {"Harbour Legion", {0}, {}, "", "Harbour, Legion"},
      {"Wri -Bro", {2}, {0}, "", "Wri, -Bro"},
      {"Wri, -Great Library", {2}, {0}, "", "Wri, -Great Library"},  // ended by Bro
      {"Harbour -Legion", {0}, {1}, "", "Harbour, -Legion"},         // obsolete with Mas
      {"Mas -masonry", {1}, {1}, "", "Mas, -Mas"},  // the planner says it cannot be both
      {"Great", {}, {}, "Great: did you mean Great Library (wonder), Great Wall (wonder)?", ""},
      {"Barracks", {}, {}, "Barracks needs no advance", ""},
      {"Wri -Harbour", {}, {}, "Harbour is ended by no advance", ""},
      {"Wri -Great Wall", {}, {}, "Great Wall is ended by no advance", ""},
      {"-Bro", {}, {}, std::string(kOnlyAvoided), ""},
      {"Wri, -", {}, {}, "a minus sign names no advance to avoid", ""},
      {"Wri -nil", {}, {}, "nil is no advance", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const TargetList list = LookUpTargets(catalogue, c.Text);
    EXPECT_EQ(list.Ok, c.Problem.empty());
    EXPECT_EQ(list.Problem, c.Problem);
    EXPECT_EQ(list.Targets, c.Targets);
    std::vector<AdvanceIndex> avoided;
    for (AdvanceIndex a : list.Avoided) avoided.push_back(a);
    EXPECT_EQ(avoided, c.Avoided);
    if (!list.Ok) continue;
    std::vector<std::string> names = GoalNames(catalogue, list.Targets, list.Things);
    for (std::string& name : AvoidedNames(catalogue, list.Avoided, list.AvoidedThings)) {
      names.push_back(name);
    }
    const std::string written = JoinedNames(names, ", ");
    EXPECT_EQ(written, c.Written);
    // Read back, the written text is the same goal.
    const TargetList again = LookUpTargets(catalogue, written);
    EXPECT_EQ(again.Targets, list.Targets);
    EXPECT_EQ(again.Things, list.Things);
    EXPECT_EQ(again.Avoided, list.Avoided);
  }
}

TEST(TargetNames, AnAdvanceAndAUnitSpeltAlikeAreAmbiguousAsAWhole) {
  Catalogue catalogue = WithThings();
  catalogue.Things.push_back({ThingKind::Unit, "Masonry", 0, catalogue.NilIndex});
  const TargetList list = LookUpTargets(catalogue, "masonry");
  EXPECT_FALSE(list.Ok);
  EXPECT_EQ(list.Problem, "masonry: did you mean Mas Masonry, Masonry (unit)?");
  EXPECT_EQ(LookUpTargets(catalogue, "Mas").Targets, std::vector<AdvanceIndex>{1})
      << "the abbreviation is the advance's alone";
}

}  // namespace
}  // namespace bw
