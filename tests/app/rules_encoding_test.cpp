// The names of a rules file in each encoding the game's files come in, as
// the player sees, prints and types them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/plan_command.h"
#include "app_fixture.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace bw::test {
namespace {

// 0 The, 1 Gun, 2 Mar, none with a prerequisite: step 1 hides group 1
// (Gun), so the cursor starts on Théologie. The names as each encoding
// writes them.
struct Spelling {
  const char* Encoding;
  const char* Theologie;
  const char* Schiesspulver;
  const char* Marechal;
};
const Spelling kSpellings[] = {
    {"code page 437", "Th\x82ologie", "Schie\xe1pulver",
     "Mar\x82"
     "chal"},
    {"code page 1252", "Th\xe9ologie", "Schie\xdfpulver",
     "Mar\xe9"
     "chal"},
    {"UTF-8", "Th\xc3\xa9ologie", "Schie\xc3\x9fpulver",
     "Mar\xc3\xa9"
     "chal"},
};

std::string RulesIn(const Spelling& spelling) {
  return RulesText({{spelling.Theologie, "nil", "nil", "The"},
                    {spelling.Schiesspulver, "nil", "nil", "Gun"},
                    {spelling.Marechal, "nil", "nil", "Mar"}});
}

bool ScreenHolds(const ScreenModel& screen, const std::string& cells) {
  for (int row = 1; row <= screen.Rows; ++row) {
    if (RowText(screen, row).find(cells) != std::string::npos) return true;
  }
  return false;
}

TEST(RulesEncoding, NamesShowAsTheirLettersInEveryEncoding) {
  for (const Spelling& spelling : kSpellings) {
    SCOPED_TRACE(spelling.Encoding);
    // The name line under the strip, then the full-name window (Space) and
    // the prompt's name as "Mar" is typed; all in the cells' code page 437.
    const HeadlessResult shown = Play({}, RulesIn(spelling));
    EXPECT_NE(RowText(shown.Screen, 17).find("Th\x82ologie"), std::string::npos)
        << DumpScreen(shown.Screen);
    const HeadlessResult full = Play(Script({"DN", "SPACE"}), RulesIn(spelling));
    EXPECT_TRUE(ScreenHolds(full.Screen,
                            "\"Mar\x82"
                            "chal\""))
        << DumpScreen(full.Screen);
    const HeadlessResult prompt = Play(TypeKeys("Gun"), RulesIn(spelling));
    EXPECT_TRUE(ScreenHolds(prompt.Screen, "Schie\xe1pulver")) << DumpScreen(prompt.Screen);
  }
}

// A letter code page 437 lacks shows as itself, one cell a letter; the
// frame and the rest of the line keep their places. A character no cell
// holds (a CJK ideograph takes two columns) shows as a small square.
TEST(RulesEncoding, ALetterTheDosPageLacksShowsAsItself) {
  const HeadlessResult shown =
      Play({}, RulesText({{"\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0", "nil", "nil", "Igr"}}));
  EXPECT_EQ(Utf8At(shown.Screen, 17, 1, 8), "\u2500\u2500 \u0418\u0433\u0440\u0430 ")
      << DumpScreen(shown.Screen);
  const HeadlessResult wide = Play({}, RulesText({{"\xe8\xaa\x9e\xe5\xad\xa6", "nil", "nil", "Go"}}));
  EXPECT_EQ(Utf8At(wide.Screen, 17, 1, 6), "\u2500\u2500 \u25a0\u25a0 ") << DumpScreen(wide.Screen);
}

// Typed at the keyboard (whose keys come in code page 437), with or without
// accents: the prompt records, F2 sets the goal.
TEST(RulesEncoding, NamesAreTypedWithOrWithoutTheirAccents) {
  for (const Spelling& spelling : kSpellings) {
    SCOPED_TRACE(spelling.Encoding);
    for (const char* typed : {"Schie\xe1pulver", "Schiesspulver", "schie\xe1"}) {
      SCOPED_TRACE(typed);
      const HeadlessResult goal =
          Play(Script({"F2"}) + TypeKeys(typed) + Script({"ENTER"}), RulesIn(spelling));
      EXPECT_NE(RowText(goal.Screen, 1).find("Goal Gun"), std::string::npos)
          << DumpScreen(goal.Screen);
    }
    // A goal kept as letters opens in F2 as the cells show them.
    const HeadlessResult edit =
        Play(Script({"F2"}) + TypeKeys("Th\x82ologie, Mar") + Script({"ENTER", "F2"}),
             RulesIn(spelling));
    EXPECT_TRUE(ScreenHolds(edit.Screen,
                            "goal: Th\x82ologie, Mar\x82"
                            "chal"))
        << DumpScreen(edit.Screen);
  }
}

// A goal file's line that names nothing today opens in F2 to be corrected,
// in the cells' letters whether it is UTF-8 or an earlier copy's DOS bytes.
TEST(RulesEncoding, AnUnusedGoalOpensInItsLetters) {
  for (const char* line : {"Th\xc3\xa9ologie, Xyz", "Th\x82ologie, Xyz"}) {
    SCOPED_TRACE(line);
    HeadlessSetup setup = Game(RulesIn(kSpellings[2]), {"g.sav"}, Script({"ENTER", "F2"}));
    setup.Prepare = [line](const std::filesystem::path& directory) {
      WriteBytes(directory / "g.sav.goal", std::string(line) + "\r\n");
    };
    const HeadlessResult run = RunHeadless(setup);
    EXPECT_TRUE(ScreenHolds(run.Screen, "Goal: Th\x82ologie, Xyz")) << DumpScreen(run.Screen);
  }
}

// --offers and --plan print the names as letters (UTF-8), padded by letters.
TEST(RulesEncoding, PrintedNamesAreLettersPaddedByLetters) {
  for (const Spelling& spelling : kSpellings) {
    SCOPED_TRACE(spelling.Encoding);
    const TempDirectory directory("encoding");
    directory.Write("rules.txt", RulesIn(spelling));
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunOffersCommand({}, out, err, directory.Path(), {}, "Schiesspulver"), 0)
        << err.str();
    EXPECT_NE(out.str().find("The  Théologie             offered"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Gun  Schießpulver          hidden"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Goal Gun"), std::string::npos) << out.str();
  }
}

}  // namespace
}  // namespace bw::test
