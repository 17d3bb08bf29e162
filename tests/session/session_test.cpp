#include "session/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/candidates.h"
#include "game/game_rules.h"
#include "game/save_file.h"
#include "game/step_block.h"
#include "session/session_loading.h"
#include "support/example_rules.h"
#include "support/file_bytes.h"
#include "support/hand_catalogue.h"
#include "support/platform.h"
#include "support/temp_directory.h"

namespace bw {
namespace {

class SessionTest : public ::testing::Test {
protected:
  SessionTest() : game(std::make_unique<Session>()) {
    game->UseRules(test::ExampleRules());
    ReadOnlyReport report;
    EXPECT_TRUE(game->OpenReadOnly({}, report));
  }

  // 119 advances that need nothing: full mode's blocks stay at their widest
  // and fill the strip long before the game ends.
  static Catalogue WideRules() {
    std::vector<test::HandAdvance> advances;
    for (int i = 0; i < 119; ++i) advances.push_back({"A" + std::to_string(i)});
    return test::MakeCatalogue(advances);
  }
  void UseWideRules() { game->UseRules(WideRules()); }

  // A session bound to a save file in the temporary directory, opened as the
  // screen's start opens it.
  void BindSaveFile() {
    game = std::make_unique<Session>();
    game->UseRules(test::ExampleRules());
    game->BindSaveFile("game.sav", directory.Path());
    const StartReport start = game->Open({});
    EXPECT_TRUE(start.Loaded.empty());
    EXPECT_TRUE(start.Checks.empty());
  }

  std::string SaveFileBytes() const {
    const std::filesystem::path file = directory.Path() / "game.sav";
    if (!std::filesystem::is_regular_file(file)) return {};
    return test::ReadBytes(file);
  }

  AdvanceSet Offered() const { return game->CurrentBlock().Offered; }

  // The first offered advance not known yet (the repeatable one may be both),
  // else the first one that could be typed in.
  AdvanceIndex FirstOffered() const {
    const StepBlockView block = game->CurrentBlock();
    for (const AdvanceSet& candidates : {block.Offered, block.Researchable}) {
      for (const AdvanceIndex advance : candidates) {
        if (!game->History().Known().Contains(advance)) return advance;
      }
    }
    ADD_FAILURE() << "nothing new to research at step " << game->History().StepCount();
    return game->Rules().NoIndex;
  }

  ChoiceOutcome Choose(AdvanceIndex advance) {
    const ChoiceResult result = game->Choose(advance);
    changes.push_back(result.Change);
    return result.Outcome;
  }

  // Chooses the first offered advance `steps` times.
  void Play(int steps) {
    for (int i = 0; i < steps; ++i) {
      ASSERT_EQ(Choose(FirstOffered()), ChoiceOutcome::Recorded);
    }
  }

  int WidthsSum() const {
    int sum = 0;
    for (const std::uint8_t width : StackElements(game->Room().Widths)) sum += width;
    return sum;
  }

  test::TempDirectory directory{"session"};
  std::unique_ptr<Session> game;
  std::vector<SessionChange> changes;  // of every choice, in order
};

TEST_F(SessionTest, AChoiceIsSavedOnlyWhenTheScreenAsks) {
  BindSaveFile();
  const std::string before = SaveFileBytes();
  const StepBlockView shown = game->CurrentBlock();
  const AdvanceIndex first = FirstOffered();
  const ChoiceResult result = game->Choose(first);
  ASSERT_EQ(result.Outcome, ChoiceOutcome::Recorded);
  EXPECT_EQ(SaveFileBytes(), before) << "saved before the step could be shown";

  const SaveReport report = game->SaveChanges();
  EXPECT_EQ(report.History, WriteResult::Written);
  EXPECT_EQ(SaveFileBytes(), SaveFileText(game->History(), game->Rules()));
  EXPECT_EQ(game->SaveChanges().History, WriteResult::Unchanged) << "nothing new to write";
  EXPECT_EQ(game->History().StepCount(), 2);

  // The block that joins the strip is the one the step showed, laid out once.
  ASSERT_EQ(result.Change.Strip.size(), 1u);
  const StripEvent& block = result.Change.Strip[0];
  EXPECT_TRUE(block.Added);
  EXPECT_EQ(block.Chosen, first);
  EXPECT_EQ(block.Number, 1);
  EXPECT_EQ(block.Start, 1);
  EXPECT_EQ(block.Width, shown.Layout.Width);
  EXPECT_EQ(block.Layout.Block.Cells, shown.Layout.Block.Cells);
  EXPECT_EQ(block.Layout.Block.ColumnsUsed, shown.Layout.Block.ColumnsUsed);
  EXPECT_EQ(game->Room().NextColumn, 1 + block.Width);
  EXPECT_EQ(game->CurrentBlock().Start, game->Room().NextColumn);
}

TEST_F(SessionTest, AKnownAdvanceRecordsNothingAndEndsNoStep) {
  Play(1);
  const AdvanceIndex known = *game->History().Known().begin();
  const ChoiceResult result = game->Choose(known);
  EXPECT_EQ(result.Outcome, ChoiceOutcome::Known);
  EXPECT_TRUE(result.Change.Strip.empty());
  EXPECT_EQ(game->History().StepCount(), 2);
}

TEST_F(SessionTest, UndoAndRedoKeepTheRoomOneBlockPerStep) {
  Play(5);
  const int fullEnd = game->Room().NextColumn;
  const SessionChange undone = game->Undo(2);
  ASSERT_EQ(undone.Strip.size(), 2u);
  EXPECT_EQ(undone.TakenBack, 2);
  EXPECT_FALSE(undone.Strip[0].Added);
  // Newest first: each dropped block starts where the room now ends.
  EXPECT_EQ(undone.Strip[1].Start, game->Room().NextColumn);
  EXPECT_EQ(game->History().StepCount(), 4);
  EXPECT_EQ(game->History().Redo().Size, 2u);
  EXPECT_EQ(WidthsSum(), game->Room().NextColumn - 1);

  const SessionChange redone = game->Redo();
  ASSERT_EQ(redone.Strip.size(), 1u);
  EXPECT_EQ(redone.Strip[0].Number, 4);
  game->Redo();
  EXPECT_EQ(game->Room().NextColumn, fullEnd);
  EXPECT_EQ(game->History().StepCount(), 6);

  // Beyond the ends nothing happens.
  EXPECT_TRUE(game->Redo().Strip.empty());
  EXPECT_EQ(game->Undo(10).TakenBack, 5);
  EXPECT_TRUE(game->Undo(1).Strip.empty());
  EXPECT_EQ(game->Room().NextColumn, 1);
}

TEST_F(SessionTest, SwitchingModeRebuildsEveryBlockAndComesBackTheSame) {
  Play(6);
  const int briefEnd = game->Room().NextColumn;
  const SessionChange full = game->SwitchMode();
  EXPECT_FALSE(game->BriefMode());
  ASSERT_EQ(full.Strip.size(), 12u);  // six taken back, six redone
  for (int i = 6; i < 12; ++i) {
    EXPECT_TRUE(full.Strip[static_cast<std::size_t>(i)].Added);
    EXPECT_FALSE(full.Strip[static_cast<std::size_t>(i)].BriefMode);
  }
  EXPECT_GT(game->Room().NextColumn, briefEnd);  // full mode's blocks are wider
  game->SwitchMode();
  EXPECT_TRUE(game->BriefMode());
  EXPECT_EQ(game->Room().NextColumn, briefEnd);
  EXPECT_EQ(game->History().StepCount(), 7);
  EXPECT_EQ(game->StrandedSteps(), 0);
}

TEST_F(SessionTest, AFullStripStrandsStepsUntilBriefModeHasRoomForThem) {
  UseWideRules();
  game->SwitchMode();
  int steps = 0;
  while (StripHasRoom(game->Room())) {
    ASSERT_EQ(Choose(FirstOffered()), ChoiceOutcome::Recorded);
    ASSERT_LT(++steps, kStepLimit);
  }
  // A new advance cannot be recorded now: it goes to the redo stack, and the
  // block that has no room is said once.
  ASSERT_EQ(Choose(FirstOffered()), ChoiceOutcome::Recorded);
  ASSERT_TRUE(changes.back().Unfitted.has_value());
  EXPECT_EQ(game->History().Redo().Size, 1u);
  const int recorded = game->History().StepCount();
  // Another advance would throw the waiting one away: refused, nothing changed.
  AdvanceIndex waiting = 0;
  ASSERT_TRUE(HistoryPeekRedo(game->History(), waiting));
  AdvanceIndex other = 0;
  for (const AdvanceIndex advance : Offered()) {
    if (advance != waiting && !game->History().Known().Contains(advance)) other = advance;
  }
  ASSERT_NE(other, waiting);
  EXPECT_EQ(Choose(other), ChoiceOutcome::StripFull);
  EXPECT_EQ(game->History().Redo().Size, 1u);

  // Brief mode has room: the switch redoes every recorded step, and the
  // waiting advance is still the next to redo, recorded by one redo.
  game->SwitchMode();
  EXPECT_EQ(game->History().StepCount(), recorded);
  AdvanceIndex next = 0;
  ASSERT_TRUE(HistoryPeekRedo(game->History(), next));
  EXPECT_EQ(next, waiting);
  game->Redo();
  EXPECT_EQ(game->History().StepCount(), recorded + 1);
  EXPECT_EQ(game->History().Redo().Size, 0u);
  EXPECT_EQ(WidthsSum(), game->Room().NextColumn - 1);
}

TEST_F(SessionTest, StepsASwitchCannotRedoStayStrandedAndComeBackAtTheNextSwitch) {
  UseWideRules();
  Play(60);
  const SessionChange full = game->SwitchMode();
  ASSERT_GT(game->StrandedSteps(), 0);
  EXPECT_TRUE(full.Unfitted.has_value());
  EXPECT_EQ(game->History().StepCount() + game->StrandedSteps(), 61);
  EXPECT_EQ(game->History().Redo().Size, static_cast<std::size_t>(game->StrandedSteps()));
  game->SwitchMode();
  EXPECT_EQ(game->StrandedSteps(), 0);
  EXPECT_EQ(game->History().StepCount(), 61);
  EXPECT_EQ(WidthsSum(), game->Room().NextColumn - 1);
}

TEST_F(SessionTest, FreeAdvancesChangeOnlyBeforeTheFirstStepAndForgetTheRedoStack) {
  EXPECT_TRUE(game->FreeAdvancesCanChange());
  EXPECT_TRUE(game->ChangeFreeAdvances(+1).FreeAdvancesReset);
  EXPECT_EQ(game->History().FreeAdvanceCount(), 1);
  EXPECT_EQ(game->History().StepCount(), 0);
  game->ChangeFreeAdvances(-1);
  game->ChangeFreeAdvances(-1);  // never below 0
  EXPECT_EQ(game->History().FreeAdvanceCount(), 0);

  Play(1);
  EXPECT_FALSE(game->FreeAdvancesCanChange());
  game->Undo(1);
  ASSERT_TRUE(game->FreeAdvancesCanChange());
  ASSERT_EQ(game->History().Redo().Size, 1u);
  game->ChangeFreeAdvances(+1);
  EXPECT_EQ(game->History().Redo().Size, 0u);

  for (int i = 0; i < kMaxFreeAdvances + 5; ++i) game->ChangeFreeAdvances(+1);
  EXPECT_EQ(game->History().FreeAdvanceCount(), kMaxFreeAdvances);
}

TEST_F(SessionTest, EveryFailedSaveIsReportedWithItsCauseUntilOneWorks) {
  BindSaveFile();
  // A directory takes the save file's name: every save now fails.
  const std::filesystem::path file = directory.Path() / "game.sav";
  const auto block = [&] {
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
  };
  block();
  for (int i = 0; i < 3; ++i) {
    Play(1);
    const SaveReport report = game->SaveChanges();
    EXPECT_EQ(report.History, WriteResult::Failed);
    EXPECT_NE(report.Failure.ErrorNumber, 0);
    EXPECT_EQ(report.Note, WriteResult::Unchanged) << "no note for a history not on disk";
  }
  std::filesystem::remove(file);
  Play(1);
  EXPECT_EQ(game->SaveChanges().History, WriteResult::Written);
  EXPECT_EQ(SaveFileBytes(), SaveFileText(game->History(), game->Rules()));

  // Quitting: the save at the end gives a failure's exit code, never 0.
  block();
  const std::optional<SaveFailure> atEnd = game->SaveNow();
  ASSERT_TRUE(atEnd.has_value());
  EXPECT_NE(atEnd->ErrorNumber, 0);
}

TEST_F(SessionTest, TheLimitMessageDecidesHowManyStepsAreTakenBack) {
  EXPECT_EQ(StepsTakenBackAtLimit(kBarbarianMessage), kBarbarianStepsTakenBack);
  for (const int message : {2, 5, 10}) EXPECT_EQ(StepsTakenBackAtLimit(message), 1);
  Play(60);
  EXPECT_EQ(game->TakeBackAtLimit(kBarbarianMessage).TakenBack, 52);
  EXPECT_EQ(game->History().StepCount(), 9);
  EXPECT_EQ(game->TakeBackAtLimit(3).TakenBack, 1);
  EXPECT_EQ(game->History().StepCount(), 8);
}

TEST_F(SessionTest, TheGoalsViewIsWorkedOutOnlyForANewHistoryOrGoal) {
  std::vector<AdvanceIndex> goal;
  for (AdvanceIndex advance = 0; advance < kCatalogueEntries; ++advance) {
    if (game->Rules().Records[advance].Abbrev == "Mon") goal.push_back(advance);
  }
  ASSERT_EQ(goal.size(), 1u);
  EXPECT_FALSE(game->SetGoal(goal).has_value());  // no save file: no goal file to write
  game->CurrentGoalView();
  game->CurrentGoalView();
  EXPECT_EQ(game->GoalSearches(), 1);
  EXPECT_EQ(game->CurrentGoalView().Status, GoalStatus::Planned);

  Play(1);
  game->CurrentGoalView();
  EXPECT_EQ(game->GoalSearches(), 2);
  // A mode switch changes the blocks, not the history.
  game->SwitchMode();
  game->CurrentGoalView();
  EXPECT_EQ(game->GoalSearches(), 2);
  game->SetGoal({});
  EXPECT_EQ(game->CurrentGoalView().Status, GoalStatus::None);
  EXPECT_EQ(game->GoalSearches(), 3);
}

TEST_F(SessionTest, AReplayStopsWhereTheStripIsFullOpenedReadWriteOrReadOnly) {
  // A long game in full mode, saved, then replayed as the start does.
  UseWideRules();
  game->SwitchMode();
  for (int steps = 0; StripHasRoom(game->Room()); ++steps) {
    ASSERT_LT(steps, kStepLimit);
    ASSERT_EQ(Choose(FirstOffered()), ChoiceOutcome::Recorded);
  }
  Choose(FirstOffered());
  const std::string text = SaveFileText(game->History(), game->Rules());
  const int stop = game->History().StepCount();
  test::WriteBytes(directory.Path() / "long.sav", text);

  for (const bool readOnly : {true, false}) {
    SCOPED_TRACE(readOnly);
    const auto replay = std::make_unique<Session>();
    replay->UseRules(WideRules());
    replay->SwitchMode();
    if (readOnly) {
      ReadOnlyReport report;
      ASSERT_TRUE(replay->OpenReadOnly(
          {.Directory = directory.Path(), .SaveFile = "long.sav", .KeptGoal = true}, report))
          << report.Error;
      ASSERT_TRUE(report.StoppedAt.has_value());
      EXPECT_EQ(*report.StoppedAt, stop);
      EXPECT_FALSE(report.Goal.has_value());
      // Nothing was created or written beside it.
      EXPECT_FALSE(std::filesystem::exists(directory.Path() / "long.sav.undone"));
    } else {
      replay->BindSaveFile("long.sav", directory.Path());
      const StartReport start = replay->Open({});
      EXPECT_TRUE(start.Replayed.Unfitted.has_value());
      EXPECT_EQ(replay->History().StepCount(), stop);
      replay->Close();
    }
    EXPECT_EQ(replay->History().Redo().Size, 1u);
    EXPECT_EQ(test::ReadBytes(directory.Path() / "long.sav"), text);
  }
}

TEST_F(SessionTest, AReadOnlyOpenOfAFileThatIsNotThereSaysWhyAndCreatesNothing) {
  const auto session = std::make_unique<Session>();
  session->UseRules(test::ExampleRules());
  ReadOnlyReport report;
  EXPECT_FALSE(session->OpenReadOnly({.Directory = directory.Path(), .SaveFile = "none.sav"},
                                     report));
  EXPECT_NE(report.Error.find("none.sav"), std::string::npos) << report.Error;
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / "none.sav"));
}

// The Windows program refuses a device's name, naming the file and the
// device; the others take such a name as the file it is there.
TEST(SessionLoading, ADeviceNameIsRefusedOnlyWhereItIsADevice) {
  const std::optional<std::string> problem = DeviceNameProblem("save file", "C:\\saves\\Con.sav");
  if (test::kWindows) {
    EXPECT_EQ(problem.value_or(""),
              "Error: save file C:\\saves\\Con.sav is the device CON under Windows, not a file");
  } else {
    EXPECT_FALSE(problem.has_value());
  }
  EXPECT_FALSE(DeviceNameProblem("rules file", "C:\\Games\\rules.txt").has_value());
}

// Started by a double click in the unpacked ZIP's folder, the message shows
// in a console of 80 columns: no line of it passes them where the folder's
// name leaves room, and a short name keeps the other place on its line.
TEST(RulesMissingText, KeepsWithinEightyColumnsWhereTheNameAllows) {
  const std::filesystem::path unpacked = std::filesystem::path("/Tools") / "brindlewortheram-0.3.0-windows-x86_64";
  const std::string text = RulesMissingText({.Directory = unpacked, .Rules = {}});
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
    start = end + 1;
  }
  EXPECT_NE(text.find(unpacked.filename().string() +
                      "\n(another place: --rules or BRINDLEWORTHERAM_RULES)"),
            std::string::npos)
      << text;
  EXPECT_NE(RulesMissingText({.Directory = "/games", .Rules = {}}).find(
                "games (another place: --rules or BRINDLEWORTHERAM_RULES)"),
            std::string::npos);
}

}  // namespace
}  // namespace bw
