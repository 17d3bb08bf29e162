// Advances named as a player names them, alone and in lists.
#include "catalogue/target_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hand_catalogue.h"

namespace bw {
namespace {

// Abbreviations and names as in the game's file: "E1" and "E2" share the
// start of their names with Economics.
Catalogue Names() {
  Catalogue catalogue = test::MakeCatalogue(
      {{"Eco"}, {"E1"}, {"E2"}, {"Mon"}, {"MT"}, {"ToG"}, {"The"}, {"Bro"}, {"BW"}});
  const char* names[] = {"Economics", "Electricity",       "Electronics",
                         "Monarchy",  "Monotheism",        "Theory of Gravity",
                         "Theology",  "Bronze Working   ", "Bridge Working"};
  for (int i = 0; i < 9; ++i) catalogue.Records[static_cast<std::size_t>(i)].Name = names[i];
  return catalogue;
}

TEST(TargetNames, OneTextNamesOneAdvanceOrSaysWhyNot) {
  const Catalogue catalogue = Names();
  struct Case {
    std::string Text;
    TargetMatch Match;
    int Advance;  // for Found
  };
  const Case cases[] = {
      {"Mon", TargetMatch::Found, 3},                // an abbreviation
      {"mOn", TargetMatch::Found, 3},                // in any case
      {"E1", TargetMatch::Found, 1},                 // not cut to three characters
      {"Electricity", TargetMatch::Found, 1},        // a full name
      {"theory of gravity", TargetMatch::Found, 5},  // with its blanks, any case
      {"Theory", TargetMatch::Found, 5},             // the start of one name
      {"The", TargetMatch::Found, 6},                // an abbreviation before a start
      {"Bronze Working", TargetMatch::Found, 7},     // the file's trailing blanks do not count
      {"Mo", TargetMatch::Ambiguous, 0},
      {"E", TargetMatch::Ambiguous, 0},
      {"Xyz", TargetMatch::Unknown, 0},
      {"nil", TargetMatch::Unknown, 0},  // the catalogue's own entries are no advances
      {"no", TargetMatch::Unknown, 0},
      {"", TargetMatch::Unknown, 0},
      {"Electricity2", TargetMatch::Unknown, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const TargetLookup lookup = LookUpTarget(catalogue, c.Text);
    EXPECT_EQ(lookup.Match, c.Match);
    if (c.Match == TargetMatch::Found) {
      EXPECT_EQ(lookup.Advance, c.Advance);
    }
  }
  EXPECT_EQ(TargetProblem(catalogue, "E", LookUpTarget(catalogue, "E")),
            "E: did you mean E1 Electricity, E2 Electronics, Eco Economics?");
  EXPECT_EQ(TargetProblem(catalogue, "Xyz", LookUpTarget(catalogue, "Xyz")),
            "Xyz: no advance has this abbreviation or name");
}

TEST(TargetNames, AListTakesCommasBlanksAndNamesWithBlanks) {
  const Catalogue catalogue = Names();
  struct Case {
    std::string Text;
    std::vector<AdvanceIndex> Targets;
    std::string Problem;
  };
  const Case cases[] = {
      {"Mon, The", {3, 6}, ""},
      {"Mon The", {3, 6}, ""},
      {"Theory of Gravity Mon", {5, 3}, ""},
      {"Bronze Wor,,Mon", {7, 3}, ""},
      {"Mon mon MONARCHY", {3}, ""},  // each once
      {"  ", {}, ""},
      {"", {}, ""},
      {"Mon, Mo", {}, "Mo: did you mean MT Monotheism, Mon Monarchy?"},
      {"Theory of Gravitation", {}, "Gravitation: no advance has this abbreviation or name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const TargetList list = LookUpTargets(catalogue, c.Text);
    EXPECT_EQ(list.Ok, c.Problem.empty());
    EXPECT_EQ(list.Targets, c.Targets);
    EXPECT_EQ(list.Problem, c.Problem);
  }
  EXPECT_EQ(TargetAbbreviations(catalogue, {3, 6}, "+"), "Mon+The");
}

}  // namespace
}  // namespace bw
