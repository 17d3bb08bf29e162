#include "app/plan_command.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "files/system_error.h"
#include "support/hand_catalogue.h"
#include "support/missing_rules.h"
#include "support/platform.h"
#include "support/temp_directory.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// A fresh directory holding rules.txt (unless told otherwise) and any save files.
class PlanCommandTest : public ::testing::Test {
protected:
  void Write(const std::string& name, const std::string& text) { temp_.Write(name, text); }
  // Binary mode keeps the \r\n of a save file, so a changed line ending shows up in a comparison.
  // A missing file reads as an empty string, so absence has to be checked with fs::exists or
  // Entries instead.
  std::string Read(const std::string& name) {
    std::ifstream in(directory_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The directory iterator gives names in no fixed order; the set makes two listings comparable. A
  // subdirectory is listed by its name but not entered.
  std::set<std::string> Entries() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  struct Result {
    int code;
    std::string out;
    std::string err;
  };
  Result Plan(const std::vector<std::string>& args, const PlanLimits& limits = ProofLimits()) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunPlanCommand(args, out, err, directory_, {}, limits);
    return {code, out.str(), err.str()};
  }
  Result Offers(const std::vector<std::string>& args,
                const std::optional<std::string>& goal = std::nullopt,
                const PlanLimits& limits = ProofLimits()) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunOffersCommand(args, out, err, directory_, {}, goal, limits);
    return {code, out.str(), err.str()};
  }

  // The game built to defeat the planner's bounds; gives the targets for --plan.
  std::string WriteBoundDefeatingGame() {
    const test::BoundDefeatingFiles files = test::BoundDefeatingGameFiles();
    Write("rules.txt", files.Rules);
    Write("game.sav", files.Save);
    return files.Targets;
  }

  // Must stay declared before directory_: members are initialised in declaration order, and
  // directory_ takes its value from temp_.Path().
  test::TempDirectory temp_{"plan"};
  fs::path directory_ = temp_.Path();
};

// Drops the line feeds and also counts a last line that has none. Empty text gives an empty
// vector, so callers assert the size or use at(), which throws, before they rely on a line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The small game: Alp 0, Bro 1, Cer 2, Wri 3 (Alp), Hor 4, Mas 5, CoL 6 (Alp,
// Wri), "..." 7, Sec 8 (no). Step 1 hides indices 1, 4, 7; step 2 hides 2, 5,
// 8; step 3 hides 0, 3, 6 apart from the lowest researchable one.

TEST_F(PlanCommandTest, PlansFromTheStartWithADetourWhereTheHidingRuleForcesOne) {
  Write("rules.txt", test::SmallRules());
  const Result r = Plan({"col"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  // Code of Laws would come at step 3, which hides it behind Bronze Working.
  const std::vector<std::string> lines = Lines(r.out);
  // An assertion that ends the test here, because the lines below index up to 4.
  ASSERT_EQ(lines.size(), 5u) << r.out;
  EXPECT_EQ(lines[0], "4 steps to Code of Laws (CoL)");
  EXPECT_EQ(lines[1], "   1  Alp  Alphabet");
  EXPECT_EQ(lines[2], "   2  Wri  Writing");
  // Just the step number and the reason are compared: several advances are open at step 3 and none
  // of them brings Code of Laws closer, so the planner may pick any for the detour.
  EXPECT_EQ(lines[3].substr(0, 6), "   3  ");
  EXPECT_NE(lines[3].find("detour: every advance needed is hidden at this step"),
            std::string::npos);
  EXPECT_EQ(lines[4], "   4  CoL  Code of Laws");
}

// A new game with three free advances: the game hands them out, so neither
// --plan nor --offers counts them as the player's choices, as the screen.
TEST_F(PlanCommandTest, TheFreeAdvancesAreTheGamesNotPlannedChoices) {
  Write("rules.txt", test::SmallRules());
  Write("new.sav", "3\r\n");
  const Result plan = Plan({"col", "new.sav"});
  EXPECT_EQ(plan.code, 0);
  EXPECT_EQ(plan.err, "");
  EXPECT_EQ(plan.out,
            "Code of Laws (CoL): planned from step 1, once the free advances are recorded\n"
            "The game hands out the free advances itself at steps 0 and below: they are no "
            "research choice, so no offer is marked and none is given a cost until they are all "
            "recorded.\n");
  const Result offers = Offers({"new.sav"}, "col");
  EXPECT_EQ(offers.code, 0);
  EXPECT_EQ(offers.out.substr(0, offers.out.find('\n', offers.out.find('\n') + 1) + 1),
            "Step -2\nGoal CoL: planned after the free advances\n");
  EXPECT_EQ(offers.out.find("plan"), offers.out.find("planned")) << "no offer has a plan: "
                                                                  << offers.out;
  EXPECT_EQ(offers.out.find("marked"), std::string::npos) << offers.out;
  // What the free advances cannot change is said as before: known, or barred.
  Write("given.sav", "3\r\nAlp\r\n");
  EXPECT_EQ(Plan({"alp", "given.sav"}).out, "Alphabet (Alp) is known already\n");
  const Result never = Plan({"sec", "new.sav"});
  EXPECT_EQ(never.code, 2);
  EXPECT_EQ(never.out, "Secret (Sec) can never be researched under these rules\n");
  // Once they are in, the plan is the player's from step 1.
  Write("in.sav", "3\r\nMas\r\nCer\r\nBro\r\n");
  const Result planned = Plan({"col", "in.sav"});
  EXPECT_EQ(planned.code, 0);
  EXPECT_EQ(Lines(planned.out).at(1).substr(0, 6), "   1  ") << planned.out;
}

TEST_F(PlanCommandTest, PlansFromTheSaveFileWithoutTouchingIt) {
  Write("rules.txt", test::SmallRules());
  // One free advance, Alphabet: the next choice is step 1 with Alp known.
  Write("game.sav", "1\r\nAlp\r\n");
  // Taken before the run, since a rewrite with the same bytes would pass the content comparison
  // and show up in the time alone.
  const auto before = fs::last_write_time(directory_ / "game.sav");
  const std::set<std::string> entries = Entries();

  // The step is 1 - 1 + 1 = 1. Writing (index 3) is clear at step 1 and Code of Laws (6) at step
  // 2, so no detour is needed and the plan numbers start at 1 again.
  const Result r = Plan({"CoL", "game.sav"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "2 steps to Code of Laws (CoL)\n   1  Wri  Writing\n   2  CoL  Code of Laws\n");
  EXPECT_EQ(Read("game.sav"), "1\r\nAlp\r\n");
  EXPECT_EQ(fs::last_write_time(directory_ / "game.sav"), before);
  EXPECT_EQ(Entries(), entries);  // no temporary or backup file either

  // A target known already is a success with a sentence on standard output, not an error. The full
  // name matches whatever its case.
  const Result known = Plan({"alphabet", "game.sav"});
  EXPECT_EQ(known.code, 0);
  EXPECT_EQ(known.out, "Alphabet (Alp) is known already\n");
}

TEST_F(PlanCommandTest, EveryAdvanceOfTheSaveFileCountsAsAStepDuplicatesIncluded) {
  Write("rules.txt", test::SmallRules());
  // Alphabet twice: steps 1 and 2, so the plan starts at step 3, which hides
  // Writing behind Bronze Working.
  Write("game.sav", "0\r\nAlp\r\nAlp\r\n");
  // The step is 1 - 0 + 2 = 3. At step 3 index 3 is hidden (3 % 3 == 0) and Bronze Working (1) is
  // the lowest researchable, so Writing waits for step 4 and Code of Laws for step 5.
  const Result r = Plan({"CoL", "game.sav"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines[0], "3 steps to Code of Laws (CoL)");
  EXPECT_EQ(lines[1].substr(0, 6), "   3  ");
  EXPECT_NE(lines[1].find("detour"), std::string::npos);
  EXPECT_EQ(lines[2], "   4  Wri  Writing");
  EXPECT_EQ(lines[3], "   5  CoL  Code of Laws");
}

TEST_F(PlanCommandTest, ExitCodesAndMessagesForWhatCannotBePlanned) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int code;
    std::string out;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"needs no", {"Sec"}, 2, "Secret (Sec) can never be researched under these rules\n", ""},
      {"the nil entry", {"nil"}, 2, "nil is not an advance: it cannot be researched\n", ""},
      {"the no entry", {"NO"}, 2, "no is not an advance: it cannot be researched\n", ""},
      {"unknown abbreviation",
       {"Xyz"},
       1,
       "",
       "Error: --plan: no advance has the abbreviation or name Xyz\n"},
      {"no abbreviation",
       {},
       1,
       "",
       "Error: --plan needs the abbreviation or name of an advance\n"},
      {"too many", {"Alp", "a.sav", "b.sav"}, 1, "", "Error: too many parameters\n"},
      {"missing save file",
       {"Alp", "nosuch.sav"},
       1,
       "",
       "Error: cannot read nosuch.sav: " + ErrorReason(ENOENT) + "\n"},
      {"bad count", {"Alp", "bad.sav"}, 1, "", "Error reading bad.sav\n"},
      {"bad advance", {"Alp", "badline.sav"}, 1, "", "Error reading an advance from badline.sav\n"},
      // A known "no" would make Secret plannable.
      {"the no entry saved", {"Sec", "no.sav"}, 1, "", "Error reading an advance from no.sav\n"},
      {"two lines run together",
       {"Alp", "joined.sav"},
       1,
       "",
       "Error reading an advance from joined.sav: line 3 holds more than one\n"},
      {"a directory",
       {"Alp", "folder"},
       1,
       "",
       "Error: cannot read folder: " + ErrorReason(test::kErrorIsADirectory) + "\n"},
  };
  Write("rules.txt", test::SmallRules());
  Write("bad.sav", "x\r\n");
  Write("badline.sav", "0\r\nAlp\r\nZzz\r\n");
  Write("no.sav", "0\r\nno\r\n");
  Write("joined.sav", "0\r\nCer\r\nBroAlp\r\n");
  fs::create_directory(directory_ / "folder");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = Plan(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
  // Read only: the missing file is not created, the faulty ones stay as they were.
  EXPECT_FALSE(fs::exists(directory_ / "nosuch.sav"));
  EXPECT_EQ(Read("bad.sav"), "x\r\n");
  EXPECT_EQ(Read("badline.sav"), "0\r\nAlp\r\nZzz\r\n");
  EXPECT_EQ(Entries(), (std::set<std::string>{"bad.sav", "badline.sav", "folder", "joined.sav",
                                              "no.sav", "rules.txt"}));
}

TEST_F(PlanCommandTest, TargetsByAbbreviationNameOrPrefixAndSeveralAtOnce) {
  Write("rules.txt", test::SmallRules());
  const struct {
    const char* targets;
    const char* heading;
  } cases[] = {
      {"Code of Laws", "4 steps to Code of Laws (CoL)"},  // not "Cod" cut to three letters
      {"code", "4 steps to Code of Laws (CoL)"},          // the only name beginning so
      {"WRITING", "2 steps to Writing (Wri)"},
      {"Alp,Hor", "2 steps to Alphabet (Alp) and Horseback Riding (Hor)"},
      {"hor, alp", "2 steps to Alphabet (Alp) and Horseback Riding (Hor)"},
      {"Wri,Alp", "2 steps to Alphabet (Alp) and Writing (Wri)"},  // one needs the other
      {"CoL,Bro,Hor",
       "5 steps to Bronze Working (Bro), Horseback Riding (Hor) and Code of Laws "
       "(CoL)"},
      // Blanks part targets as in the goal, full names keeping theirs.
      {"Alp Hor", "2 steps to Alphabet (Alp) and Horseback Riding (Hor)"},
      {"Code of Laws Hor", "4 steps to Horseback Riding (Hor) and Code of Laws (CoL)"},
  };
  for (const auto& c : cases) {
    const Result r = Plan({c.targets});
    EXPECT_EQ(r.code, 0) << c.targets << ": " << r.err;
    EXPECT_EQ(Lines(r.out).at(0), c.heading) << c.targets;
  }
  const Result ambiguous = Plan({"C"});
  EXPECT_EQ(ambiguous.code, 1);
  EXPECT_EQ(ambiguous.out, "");
  // In the words --goal refuses the same text with.
  EXPECT_EQ(ambiguous.err, "Error: --plan: C: did you mean Cer Ceremonial Burial, CoL Code of Laws?\n");
  const Result second = Plan({"Alp,Xyz"});
  EXPECT_EQ(second.code, 1);
  EXPECT_EQ(second.err, "Error: --plan: no advance has the abbreviation or name Xyz\n");
  EXPECT_EQ(Plan({"Code of Laws Hor"}).out, Plan({"Code of Laws, Hor"}).out);
  const Result wordUnknown = Plan({"Alp Xyz"});  // refused as typed, not word by word
  EXPECT_EQ(wordUnknown.code, 1);
  EXPECT_EQ(wordUnknown.err, "Error: --plan: no advance has the abbreviation or name Alp Xyz\n");
  const Result empty = Plan({"Alp,"});
  EXPECT_EQ(empty.code, 1);
  EXPECT_EQ(empty.err, "Error: --plan needs the abbreviation or name of an advance\n");
  Write("game.sav", "1\r\nAlp\r\n");
  EXPECT_EQ(Plan({"Alp,alphabet", "game.sav"}).out, "Alphabet (Alp) is known already\n");
}

TEST_F(PlanCommandTest, TargetsByTheWonderBuildingOrUnitTheyAllow) {
  Write("rules.txt", test::SmallRulesWithThings());
  const struct {
    const char* targets;
    const char* heading;
  } cases[] = {
      {"Great Library", "2 steps to the Great Library (Writing)"},
      {"great lib", "2 steps to the Great Library (Writing)"},  // a beginning, in any case
      {"Pikemen", "2 steps to Pikemen (Horseback Riding)"},
      {"Harbour, Alp", "2 steps to Alphabet (Alp) and Harbour (Bronze Working)"},
      {"Harbour Legion", "2 steps to Harbour (Bronze Working) and Legion (Bronze Working)"},
      {"Wri, Great Library", "2 steps to the Great Library (Writing)"},  // one advance, as asked
  };
  for (const auto& c : cases) {
    const Result r = Plan({c.targets});
    EXPECT_EQ(r.code, 0) << c.targets << ": " << r.err;
    EXPECT_EQ(Lines(r.out).at(0), c.heading) << c.targets << "\n" << r.out;
  }
  const struct {
    const char* targets;
    const char* error;
  } refused[] = {
      {"Great", "Error: --plan: Great: did you mean Great Library (wonder), Great Wall (wonder)?\n"},
      {"Barracks", "Error: --plan: Barracks needs no advance\n"},
  };
  for (const auto& c : refused) {
    const Result r = Plan({c.targets});
    EXPECT_EQ(r.code, 1) << c.targets;
    EXPECT_EQ(r.err, c.error);
  }
  // A unit spelt as an advance is named: it is answered as ambiguous.
  Write("rules.txt", test::SmallRules() +
                         test::SectionBlock("@UNITS", {"Writing, nil,0,1.,0,1a,2d,1h,1f,2,0,2,"
                                                       "Hor,000000000000000"}));
  const Result both = Plan({"writing"});
  EXPECT_EQ(both.code, 1);
  EXPECT_EQ(both.err, "Error: --plan: writing: did you mean Wri Writing, Writing (unit)?\n");
  EXPECT_EQ(Plan({"Wri"}).code, 0) << "the abbreviation is the advance's alone";
}

TEST_F(PlanCommandTest, AvoidedAdvancesAreNeverChosenAndWhatCannotBeAvoidedIsSaid) {
  Write("rules.txt", test::SmallRulesWithThings());
  // Alphabet is offered first; avoiding it, Code of Laws cannot be had.
  const Result col = Plan({"CoL -Alp"});
  EXPECT_EQ(col.code, 2);
  EXPECT_EQ(col.out,
            "Code of Laws (CoL) cannot be reached without Alphabet (Alp), which the goal avoids\n");
  // A target avoided at once.
  EXPECT_EQ(Plan({"Hor, -Hor"}).out, "Horseback Riding (Hor) is a target and avoided at once\n");
  // Avoiding Masonry: a plan without it, which says what it avoids.
  const Result mas = Plan({"Hor -Masonry"});
  EXPECT_EQ(mas.code, 0) << mas.err;
  ASSERT_GE(Lines(mas.out).size(), 2u);
  EXPECT_EQ(Lines(mas.out)[1], "avoiding Masonry (Mas)");
  EXPECT_EQ(mas.out.find("Mas  Masonry"), std::string::npos) << mas.out;
  // The Great Library ends with Code of Laws; Legion is obsolete with Horseback Riding.
  EXPECT_EQ(Lines(Plan({"Wri -Great Library"}).out).at(1), "avoiding Code of Laws (CoL)");
  EXPECT_EQ(Lines(Plan({"Wri, -Legion"}).out).at(1), "avoiding Horseback Riding (Hor)");
  const struct {
    const char* targets;
    const char* error;
  } refused[] = {
      {"-Alp", "Error: --plan: name an advance to head for, not only ones to avoid\n"},
      {"Wri -Harbour", "Error: --plan: Harbour is ended by no advance\n"},
      {"Wri, -Xyz", "Error: --plan: no advance has the abbreviation or name Xyz\n"},
  };
  for (const auto& c : refused) {
    const Result r = Plan({c.targets});
    EXPECT_EQ(r.code, 1) << c.targets;
    EXPECT_EQ(r.err, c.error) << c.targets;
  }
}

// Every offer of a step is avoided: the game would force one of them.
TEST_F(PlanCommandTest, AStepThatOffersOnlyAvoidedAdvancesEndsThePlan) {
  // Step 1 hides Bro (index 1): Alphabet is all it offers.
  Write("rules.txt", test::RulesText({{"Alphabet", "nil", "nil", "Alp"},
                                      {"Bronze Working", "nil", "nil", "Bro"},
                                      {"Temple", "Bro", "nil", "Tem"}}));
  EXPECT_EQ(Lines(Plan({"Tem"}).out).at(0), "3 steps to Temple (Tem)");
  const Result forced = Plan({"Tem -Alp"});
  EXPECT_EQ(forced.code, 2);
  EXPECT_EQ(forced.out,
            "Temple (Tem) cannot be reached avoiding Alphabet (Alp): on every way the game comes "
            "to a step where it offers nothing else\n");
}

// A save file of `steps` lines of the repeatable advance: the next choice is
// step steps + 1, nothing else known.
std::string SaveAtStep(int step) {
  std::string text = "0\r\n";
  for (int i = 1; i < step; ++i) text += "...\r\n";
  return text;
}

TEST_F(PlanCommandTest, APlanNeverReachesTheStepLimit) {
  Write("rules.txt", test::SmallRules());
  Write("s140.sav", SaveAtStep(140));
  Write("s141.sav", SaveAtStep(141));
  Write("s142.sav", SaveAtStep(142));
  // Steps 140 and 141 are the last two: exactly room for two.
  Result r = Plan({"Alp,Hor", "s140.sav"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "2 steps to Alphabet (Alp) and Horseback Riding (Hor)\n"
            " 140  Alp  Alphabet\n"
            " 141  Hor  Horseback Riding\n");
  // Three targets would need steps 140, 141 and 142, one more than there is room for. The refusal
  // names the whole set, as no single target is to blame.
  r = Plan({"Alp,Hor,Bro", "s140.sav"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.out,
            "Alphabet (Alp), Bronze Working (Bro) and Horseback Riding (Hor) cannot all be "
            "reached before step 142, where the game's research ends\n");
  r = Plan({"Hor", "s141.sav"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "1 step to Horseback Riding (Hor)\n 141  Hor  Horseback Riding\n");
  // Code of Laws needs Alphabet and Writing first, so three steps, and only step 141 is left.
  r = Plan({"CoL", "s141.sav"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.out,
            "Code of Laws (CoL) cannot be reached before step 142, where the game's research "
            "ends\n");
  // At step 142 there is no room even for an advance without prerequisites.
  r = Plan({"Hor", "s142.sav"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.out,
            "Horseback Riding (Hor) cannot be reached before step 142, where the game's "
            "research ends\n");
}

TEST_F(PlanCommandTest, ASearchPastTheNodeBudgetSaysSoAndShowsTheBestPlanFound) {
  const std::string targets = WriteBoundDefeatingGame();
  PlanLimits small;
  small.NodeBudget = 2000;
  const Result r = Plan({targets, "game.sav"}, small);
  EXPECT_EQ(r.code, 3) << r.err;
  const std::vector<std::string> out = Lines(r.out);
  ASSERT_GE(out.size(), 3u) << r.out;
  EXPECT_EQ(out[0], "no plan proven within the search budget");
  EXPECT_EQ(out[1], "the best plan found, 30 steps (a shortest plan has at least 28):");
  EXPECT_EQ(out[2].substr(0, 6), "   3  ") << out[2];  // from the save file's step

  // The same budget for --offers: every offer "at least", none "no plan",
  // and the best plan found's first steps told apart from proven marks.
  const Result offers = Offers({"game.sav"}, targets, small);
  EXPECT_EQ(offers.code, 0) << offers.err;
  EXPECT_NE(offers.out.find(": 30 steps, not proven\n"), std::string::npos) << offers.out;
  EXPECT_EQ(offers.out.find("plan -"), std::string::npos) << offers.out;
  EXPECT_EQ(offers.out.find("marked"), std::string::npos) << offers.out;
  EXPECT_NE(offers.out.find("A4   A4 name               offered, plan >=28, best found\n"),
            std::string::npos)
      << offers.out;

  // A budget a proof can finish in settles it: the plan, and the marks. (A
  // budget in states, not the proof's time limit, so that a slow build, a
  // sanitizer's say, gives the same answer.)
  const PlanLimits enough = BudgetLimits(2'000'000);
  const Result proven = Plan({targets, "game.sav"}, enough);
  EXPECT_EQ(proven.code, 0) << proven.err;
  EXPECT_EQ(Lines(proven.out).front(), "30 steps to A5 name (A5), A25 name (A25) and A31 name (A31)");
  const Result settled = Offers({"game.sav"}, targets, enough);
  EXPECT_NE(settled.out.find(": 30 steps\n"), std::string::npos) << settled.out;
  EXPECT_EQ(settled.out.find(">="), std::string::npos) << settled.out;
  EXPECT_NE(settled.out.find("A4   A4 name               offered, plan 30, marked\n"),
            std::string::npos)
      << settled.out;
}

TEST_F(PlanCommandTest, ReportsAMissingOrFaultyRulesFile) {
  const Result missing = Plan({"Alp"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, test::MissingRulesText(directory_));
  EXPECT_EQ(Offers({}).err, test::MissingRulesText(directory_));

  Write("RULES.TXT", test::RulesText({{"Alphabet", "nil", "Zzz", "Alp"}}));
  const Result faulty = Plan({"Alp"});
  EXPECT_EQ(faulty.code, 1);
  EXPECT_EQ(faulty.out, "");
  EXPECT_EQ(faulty.err, "Error in rules.txt: prerequisite Zzz does not exist\n");
  EXPECT_EQ(Offers({}).code, 1);
}

TEST_F(PlanCommandTest, OffersWithAGoalTellEachOffersPlanAndTheMarksOfTheScreen) {
  Write("rules.txt", test::SmallRules());
  // Alp first: Wri, then CoL once the detour at step 3 is past. Cer or Mas
  // first cost a step more; hidden advances have no plan of their own.
  const Result start = Offers({}, "Code of Laws");
  EXPECT_EQ(start.code, 0) << start.err;
  EXPECT_EQ(start.out,
            "Step 1\n"
            "Goal CoL: 4 steps\n"
            "Alp  Alphabet              offered, plan 4, marked\n"
            "Bro  Bronze Working        hidden\n"
            "Cer  Ceremonial Burial     offered, plan 5\n"
            "Hor  Horseback Riding      hidden\n"
            "Mas  Masonry               offered, plan 5\n"
            "...  Future Technology     hidden\n");
  Write("game.sav", "0\r\nAlp\r\n");
  const Result never = Offers({"game.sav"}, "sec");
  EXPECT_EQ(never.code, 0);
  EXPECT_NE(never.out.find("Goal Sec cannot be reached\n"), std::string::npos) << never.out;
  EXPECT_NE(never.out.find("Wri  Writing               offered, plan -\n"), std::string::npos);
  // A goal reached: row 1 says so, and no offer is given a plan, not even "-".
  const Result reached = Offers({"game.sav"}, "Alp");
  EXPECT_EQ(reached.out,
            "Step 2\n"
            "Goal reached: Alp\n"
            "Bro  Bronze Working        offered\n"
            "Cer  Ceremonial Burial     hidden\n"
            "Wri  Writing               offered\n"
            "Hor  Horseback Riding      offered\n"
            "Mas  Masonry               hidden\n"
            "...  Future Technology     offered\n");
  // Without --goal, the goal kept beside the save file, as the screen shows it.
  Write("game.sav.goal", "CoL\n");
  const Result kept = Offers({"game.sav"});
  EXPECT_NE(kept.out.find("Step 2\nGoal CoL: 3 steps\n"), std::string::npos) << kept.out;
  EXPECT_NE(kept.out.find("Wri  Writing               offered, plan 3, marked\n"),
            std::string::npos)
      << kept.out;
  Write("game.sav.goal", "Zz\n");
  EXPECT_EQ(Offers({"game.sav"}).out.find("Goal"), std::string::npos)
      << "a goal file that names nothing is left out";
  const Result unknown = Offers({"game.sav"}, "Zz");
  EXPECT_EQ(unknown.code, 1);
  EXPECT_EQ(unknown.err, "Error: --goal: no advance has the abbreviation or name Zz\n");
}

TEST_F(PlanCommandTest, OffersListsEveryResearchableAdvanceAndWhetherItIsHidden) {
  Write("rules.txt", test::SmallRules());
  const Result start = Offers({});
  EXPECT_EQ(start.code, 0);
  EXPECT_EQ(start.out,
            "Step 1\n"
            "Alp  Alphabet              offered\n"
            "Bro  Bronze Working        hidden\n"
            "Cer  Ceremonial Burial     offered\n"
            "Hor  Horseback Riding      hidden\n"
            "Mas  Masonry               offered\n"
            "...  Future Technology     hidden\n");

  // The repeatable advance stays researchable once known; step 2 hides 2 and 5.
  Write("game.sav", "0\r\n...\r\n");
  const auto before = fs::last_write_time(directory_ / "game.sav");
  const Result later = Offers({"game.sav"});
  EXPECT_EQ(later.code, 0) << later.err;
  EXPECT_EQ(later.out,
            "Step 2\n"
            "Alp  Alphabet              offered\n"
            "Bro  Bronze Working        offered\n"
            "Cer  Ceremonial Burial     hidden\n"
            "Hor  Horseback Riding      offered\n"
            "Mas  Masonry               hidden\n"
            "...  Future Technology     offered, known\n");
  EXPECT_EQ(Read("game.sav"), "0\r\n...\r\n");
  EXPECT_EQ(fs::last_write_time(directory_ / "game.sav"), before);

  // Free advances: the first choices are numbered 0 and below.
  Write("free.sav", "3\r\n");
  EXPECT_EQ(Lines(Offers({"free.sav"}).out).at(0), "Step -2");

  const Result missing = Offers({"nosuch.sav"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "Error: cannot read nosuch.sav: " + ErrorReason(ENOENT) + "\n");
  EXPECT_FALSE(fs::exists(directory_ / "nosuch.sav"));
  const Result many = Offers({"a.sav", "b.sav"});
  EXPECT_EQ(many.code, 1);
  EXPECT_EQ(many.err, "Error: too many parameters\n");
}

}  // namespace
}  // namespace bw
