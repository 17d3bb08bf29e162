// Steps taken back stay taken back across a start: the save file keeps every
// line (the taken-back steps stay redoable), and the note beside it tells how
// many of the newest lines were taken back, so the next start shows the step
// where the player stood. A note that does not belong to the file is not used.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/plan_command.h"
#include "app_fixture.h"
#include "session/taken_back_note.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace bw::test {
namespace {

using Files = std::map<std::string, std::string>;

// A run on the save file g.sav that starts from `files` (none: a new game).
HeadlessResult RunOn(const Files& files, const std::vector<KeyPress>& keys) {
  HeadlessSetup setup = Game(SmallRules(), {"g.sav"}, keys);
  setup.Prepare = [files](const std::filesystem::path& dir) {
    for (const auto& [name, bytes] : files) WriteBytes(dir / name, bytes);
  };
  return RunHeadless(setup);
}

// Only what a later run finds: the save file and what lies beside it.
Files Kept(const HeadlessResult& run) {
  Files kept;
  for (const auto& [name, bytes] : run.Files) {
    if (name.starts_with("g.sav")) kept[name] = bytes;
  }
  return kept;
}

constexpr std::string_view kRecordedThree = "0\r\nCer\r\nBro\r\nAlp\r\n";

TEST(TakenBack, AStartShowsTheStepWhereThePlayerStoodTheStepsStayRedoable) {
  // Three recorded, two taken back; the keys run out as a kill would end it.
  const HeadlessResult played = RunOn({}, Script({"ENTER", "ENTER", "ENTER", "BS", "BS"}));
  ASSERT_TRUE(played.KeysRanOut);
  const Files kept = Kept(played);
  // The save file keeps its format and every line.
  ASSERT_EQ(kept.at("g.sav"), kRecordedThree);
  ASSERT_EQ(kept.count("g.sav.undone"), 1u);

  const HeadlessResult again = RunOn(kept, {});
  ASSERT_TRUE(again.KeysRanOut);
  EXPECT_EQ(Labels(again.Screen), "=1  =2");
  EXPECT_EQ(Listed(again.Screen), "Alp");
  EXPECT_EQ(CursorText(again.Screen), "Bro");
  EXPECT_EQ(Kept(again), kept) << "a start that changes nothing writes nothing";

  // Both redo, in their order; with nothing left taken back the note goes.
  const HeadlessResult redone = RunOn(kept, Script({"CTRL-RIGHT", "CTRL-RIGHT"}));
  EXPECT_EQ(Labels(redone.Screen), "=1  =2  =3  =4");
  EXPECT_EQ(Listed(redone.Screen), "Alp Bro Cer");
  EXPECT_EQ(Kept(redone), (Files{{"g.sav", std::string(kRecordedThree)}}));

  // F10 after the undo ends the same way.
  const HeadlessResult quit =
      RunOn({}, Script({"ENTER", "ENTER", "ENTER", "BS", "BS", "F10", "WAIT", "y"}));
  EXPECT_EQ(quit.ExitCode, 0);
  EXPECT_EQ(Kept(quit), kept);

  // --offers and --plan start where the screen does.
  test::TempDirectory dir;
  dir.Write("rules.txt", SmallRules());
  for (const auto& [name, bytes] : kept) dir.Write(name, bytes);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunOffersCommand({"g.sav"}, out, err, dir.Path(), {}), 0) << err.str();
  EXPECT_EQ(out.str().substr(0, 7), "Step 2\n");
}

TEST(TakenBack, ANoteThatIsNotTheFilesOwnIsNotUsedEverythingIsReplayed) {
  const Files kept = Kept(RunOn({}, Script({"ENTER", "ENTER", "ENTER", "BS", "BS"})));
  const std::string note = kept.at("g.sav.undone");
  const struct {
    const char* Title;
    Files Start;
  } cases[] = {
      {"no note", {{"g.sav", std::string(kRecordedThree)}}},
      {"the save file changed after the note (a kill between the two)",
       {{"g.sav", "0\r\nWri\r\nCer\r\nBro\r\nAlp\r\n"}, {"g.sav.undone", note}}},
      {"more taken back than there are lines",
       {{"g.sav", std::string(kRecordedThree)},
        {"g.sav.undone", TakenBackNoteText(4, kRecordedThree)}}},
      {"no number", {{"g.sav", std::string(kRecordedThree)}, {"g.sav.undone", "two\n"}}},
      {"binary",
       {{"g.sav", std::string(kRecordedThree)}, {"g.sav.undone", std::string(300, '\0')}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Title);
    const HeadlessResult run = RunOn(c.Start, {});
    ASSERT_TRUE(run.KeysRanOut);
    const bool longer = c.Start.at("g.sav").size() > kRecordedThree.size();
    EXPECT_EQ(Labels(run.Screen), longer ? "=1  =2  =3  =4  =5" : "=1  =2  =3  =4");
    // The stray note goes at the first step, which has nothing taken back.
    EXPECT_EQ(Kept(run).count("g.sav.undone"), 0u);
  }
}

TEST(TakenBack, ANewChoiceAfterAStartForgetsTheStepsTakenBack) {
  const Files kept = Kept(RunOn({}, Script({"ENTER", "ENTER", "ENTER", "BS", "BS"})));
  // At step 2, Wri instead of Bro: Bro and Cer are gone from the file too.
  const HeadlessResult run = RunOn(kept, Script({"DN", "ENTER"}));
  EXPECT_EQ(Labels(run.Screen), "=1  =2  =3");
  EXPECT_EQ(Listed(run.Screen), "Alp Wri");
  EXPECT_EQ(Kept(run), (Files{{"g.sav", "0\r\nWri\r\nAlp\r\n"}}));
}

}  // namespace
}  // namespace bw::test
