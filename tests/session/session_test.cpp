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
#include "support/temp_directory.h"

namespace bw {
namespace {

// Stands in for the screen: records what the session tells it, and what the
// save file held at each moment, so the order "shown, then saved" can be
// checked.
class RecordingScreen : public SessionScreen {
public:
  explicit RecordingScreen(const Session& session) : Game(session) {}
  void ShowChange(const SessionChange& change) override { Changes.push_back(change); }
  void PresentStep() override {
    ++Presents;
    FileAtPresent.push_back(SaveFileBytes());
  }
  void SaveFailed(const SaveProblem& problem) override { Failures.push_back(problem.Box); }

  std::string SaveFileBytes() const {
    if (!Game.Save.HasSaveFile || !std::filesystem::is_regular_file(Game.Save.Path)) return {};
    return test::ReadBytes(Game.Save.Path);
  }

  const Session& Game;
  std::vector<SessionChange> Changes;
  std::vector<std::string> FileAtPresent;
  std::vector<std::string> Failures;
  int Presents = 0;
};

class SessionTest : public ::testing::Test {
protected:
  SessionTest() : game(std::make_unique<Session>()), screen(*game) {
    game->Rules = test::ExampleRules();
    BuildGroupSets(game->Rules);
    SetFreeAdvances(game->History, 0);
    game->Screen = &screen;
  }

  // 119 advances that need nothing: full mode's blocks stay at their widest
  // and fill the strip long before the game ends.
  void UseWideRules() {
    std::vector<test::HandAdvance> advances;
    for (int i = 0; i < 119; ++i) advances.push_back({"A" + std::to_string(i)});
    game->Rules = test::MakeCatalogue(advances);
    BuildGroupSets(game->Rules);
  }

  // Binds a save file in the temporary directory, as the start does.
  void BindSaveFile() {
    PrepareSaveFile(game->Save, "game.sav", directory.Path());
    LoadSaveFile(*game);
  }

  AdvanceSet Offered() const {
    AdvanceSet offered;
    AdvanceSet researchable;
    ComputeCandidates(game->Rules, game->History, offered, researchable);
    return offered;
  }

  // The first offered advance not known yet (the repeatable one may be both),
  // else the first one that could be typed in.
  AdvanceIndex FirstOffered() const {
    AdvanceSet offered;
    AdvanceSet researchable;
    ComputeCandidates(game->Rules, game->History, offered, researchable);
    for (const AdvanceSet& candidates : {offered, researchable}) {
      for (const AdvanceIndex advance : candidates) {
        if (!game->History.Known().Contains(advance)) return advance;
      }
    }
    ADD_FAILURE() << "nothing new to research at step " << game->History.StepCount();
    return game->Rules.NoIndex;
  }

  // Chooses the first offered advance `steps` times.
  void Play(int steps) {
    for (int i = 0; i < steps; ++i) {
      ASSERT_EQ(Choose(*game, FirstOffered()), ChoiceOutcome::Recorded);
    }
  }

  int WidthsSum() const {
    int sum = 0;
    for (const std::uint8_t width : StackElements(game->Room.Widths)) sum += width;
    return sum;
  }

  test::TempDirectory directory{"session"};
  std::unique_ptr<Session> game;
  RecordingScreen screen;
};

TEST_F(SessionTest, AChoiceIsShownBeforeItIsSaved) {
  BindSaveFile();
  const std::string before = screen.SaveFileBytes();
  const AdvanceIndex first = FirstOffered();
  ASSERT_EQ(Choose(*game, first), ChoiceOutcome::Recorded);

  ASSERT_EQ(screen.Presents, 1);
  EXPECT_EQ(screen.FileAtPresent[0], before) << "saved before the step was shown";
  EXPECT_EQ(screen.SaveFileBytes(), SaveFileText(game->History, game->Rules));
  EXPECT_EQ(game->History.StepCount(), 2);
  ASSERT_EQ(screen.Changes.size(), 1u);
  ASSERT_EQ(screen.Changes[0].Strip.size(), 1u);
  const StripEvent& block = screen.Changes[0].Strip[0];
  EXPECT_TRUE(block.Added);
  EXPECT_EQ(block.Chosen, first);
  EXPECT_EQ(block.Number, 1);
  EXPECT_EQ(block.Start, 1);
  EXPECT_EQ(game->Room.NextColumn, 1 + block.Width);
}

TEST_F(SessionTest, AKnownAdvanceRecordsNothingAndEndsNoStep) {
  Play(1);
  const AdvanceIndex known = *game->History.Known().begin();
  EXPECT_EQ(Choose(*game, known), ChoiceOutcome::Known);
  EXPECT_EQ(screen.Presents, 1);
  EXPECT_EQ(game->History.StepCount(), 2);
}

TEST_F(SessionTest, UndoAndRedoKeepTheRoomOneBlockPerStep) {
  Play(5);
  const int fullEnd = game->Room.NextColumn;
  const SessionChange undone = Undo(*game, 2);
  ASSERT_EQ(undone.Strip.size(), 2u);
  EXPECT_FALSE(undone.Strip[0].Added);
  // Newest first: each dropped block starts where the room now ends.
  EXPECT_EQ(undone.Strip[1].Start, game->Room.NextColumn);
  EXPECT_EQ(game->History.StepCount(), 4);
  EXPECT_EQ(game->History.Redo().Size, 2u);
  EXPECT_EQ(WidthsSum(), game->Room.NextColumn - 1);

  const SessionChange redone = Redo(*game);
  ASSERT_EQ(redone.Strip.size(), 1u);
  EXPECT_EQ(redone.Strip[0].Number, 4);
  Redo(*game);
  EXPECT_EQ(game->Room.NextColumn, fullEnd);
  EXPECT_EQ(game->History.StepCount(), 6);

  // Beyond the ends nothing happens, but the step is still shown again.
  const int presents = screen.Presents;
  EXPECT_TRUE(Redo(*game).Strip.empty());
  EXPECT_TRUE(Undo(*game, 10).Strip.size() == 5u);
  EXPECT_TRUE(Undo(*game, 1).Strip.empty());
  EXPECT_EQ(screen.Presents, presents + 3);
  EXPECT_EQ(game->Room.NextColumn, 1);
}

TEST_F(SessionTest, SwitchingModeRebuildsEveryBlockAndComesBackTheSame) {
  Play(6);
  const int briefEnd = game->Room.NextColumn;
  const SessionChange full = SwitchMode(*game);
  EXPECT_FALSE(game->BriefMode);
  ASSERT_EQ(full.Strip.size(), 12u);  // six taken back, six redone
  for (int i = 6; i < 12; ++i) {
    EXPECT_TRUE(full.Strip[static_cast<std::size_t>(i)].Added);
    EXPECT_FALSE(full.Strip[static_cast<std::size_t>(i)].BriefMode);
  }
  EXPECT_GT(game->Room.NextColumn, briefEnd);  // full mode's blocks are wider
  SwitchMode(*game);
  EXPECT_TRUE(game->BriefMode);
  EXPECT_EQ(game->Room.NextColumn, briefEnd);
  EXPECT_EQ(game->History.StepCount(), 7);
  EXPECT_EQ(game->StrandedSteps, 0);
}

TEST_F(SessionTest, AFullStripStrandsStepsUntilBriefModeHasRoomForThem) {
  UseWideRules();
  SwitchMode(*game);
  int steps = 0;
  while (StripHasRoom(game->Room)) {
    ASSERT_EQ(Choose(*game, FirstOffered()), ChoiceOutcome::Recorded);
    ASSERT_LT(++steps, kStepLimit);
  }
  // A new advance cannot be recorded now: it goes to the redo stack, and the
  // block that has no room is said once.
  ASSERT_EQ(Choose(*game, FirstOffered()), ChoiceOutcome::Recorded);
  ASSERT_TRUE(screen.Changes.back().Unfitted.has_value());
  EXPECT_EQ(game->History.Redo().Size, 1u);
  const int recorded = game->History.StepCount();
  // Another advance would throw the waiting one away: refused, nothing changed.
  AdvanceIndex waiting = 0;
  ASSERT_TRUE(HistoryPeekRedo(game->History, waiting));
  AdvanceIndex other = 0;
  for (const AdvanceIndex advance : Offered()) {
    if (advance != waiting && !game->History.Known().Contains(advance)) other = advance;
  }
  ASSERT_NE(other, waiting);
  EXPECT_EQ(Choose(*game, other), ChoiceOutcome::StripFull);
  EXPECT_EQ(game->History.Redo().Size, 1u);

  // Brief mode has room: the switch redoes every recorded step, and the
  // waiting advance is still the next to redo, recorded by one redo.
  SwitchMode(*game);
  EXPECT_EQ(game->History.StepCount(), recorded);
  AdvanceIndex next = 0;
  ASSERT_TRUE(HistoryPeekRedo(game->History, next));
  EXPECT_EQ(next, waiting);
  Redo(*game);
  EXPECT_EQ(game->History.StepCount(), recorded + 1);
  EXPECT_EQ(game->History.Redo().Size, 0u);
  EXPECT_EQ(WidthsSum(), game->Room.NextColumn - 1);
}

TEST_F(SessionTest, StepsASwitchCannotRedoStayStrandedAndComeBackAtTheNextSwitch) {
  UseWideRules();
  Play(60);
  const SessionChange full = SwitchMode(*game);
  ASSERT_GT(game->StrandedSteps, 0);
  EXPECT_TRUE(full.Unfitted.has_value());
  EXPECT_EQ(game->History.StepCount() + game->StrandedSteps, 61);
  EXPECT_EQ(game->History.Redo().Size, static_cast<std::size_t>(game->StrandedSteps));
  SwitchMode(*game);
  EXPECT_EQ(game->StrandedSteps, 0);
  EXPECT_EQ(game->History.StepCount(), 61);
  EXPECT_EQ(WidthsSum(), game->Room.NextColumn - 1);
}

TEST_F(SessionTest, FreeAdvancesChangeOnlyBeforeTheFirstStepAndForgetTheRedoStack) {
  EXPECT_TRUE(FreeAdvancesCanChange(*game));
  EXPECT_TRUE(ChangeFreeAdvances(*game, +1).FreeAdvancesReset);
  EXPECT_EQ(game->History.FreeAdvanceCount(), 1);
  EXPECT_EQ(game->History.StepCount(), 0);
  ChangeFreeAdvances(*game, -1);
  ChangeFreeAdvances(*game, -1);  // never below 0
  EXPECT_EQ(game->History.FreeAdvanceCount(), 0);

  Play(1);
  EXPECT_FALSE(FreeAdvancesCanChange(*game));
  Undo(*game, 1);
  ASSERT_TRUE(FreeAdvancesCanChange(*game));
  ASSERT_EQ(game->History.Redo().Size, 1u);
  ChangeFreeAdvances(*game, +1);
  EXPECT_EQ(game->History.Redo().Size, 0u);

  for (int i = 0; i < kMaxFreeAdvances + 5; ++i) ChangeFreeAdvances(*game, +1);
  EXPECT_EQ(game->History.FreeAdvanceCount(), kMaxFreeAdvances);
}

TEST_F(SessionTest, AFailedSaveIsToldOnceUntilASaveWorks) {
  BindSaveFile();
  // A directory takes the save file's name: every save now fails.
  const std::filesystem::path file = directory.Path() / "game.sav";
  const auto block = [&] {
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
  };
  block();
  Play(3);
  EXPECT_EQ(screen.Failures.size(), 1u);
  std::filesystem::remove(file);
  Play(1);
  EXPECT_FALSE(game->Save.FailureShown);
  EXPECT_EQ(screen.SaveFileBytes(), SaveFileText(game->History, game->Rules));
  block();
  Play(1);
  EXPECT_EQ(screen.Failures.size(), 2u);
}

TEST_F(SessionTest, TheGoalsViewIsWorkedOutOnlyForANewHistoryOrGoal) {
  std::vector<AdvanceIndex> goal;
  for (AdvanceIndex advance = 0; advance < kCatalogueEntries; ++advance) {
    if (game->Rules.Records[advance].Abbrev == "Mon") goal.push_back(advance);
  }
  ASSERT_EQ(goal.size(), 1u);
  EXPECT_FALSE(SetGoal(*game, goal).has_value());  // no save file: no goal file to write
  CurrentGoalView(*game);
  CurrentGoalView(*game);
  EXPECT_EQ(game->GoalMemo.Searches(), 1);
  EXPECT_EQ(CurrentGoalView(*game).Status, GoalStatus::Planned);

  Play(1);
  CurrentGoalView(*game);
  EXPECT_EQ(game->GoalMemo.Searches(), 2);
  // A mode switch changes the blocks, not the history.
  SwitchMode(*game);
  CurrentGoalView(*game);
  EXPECT_EQ(game->GoalMemo.Searches(), 2);
  SetGoal(*game, {});
  EXPECT_EQ(CurrentGoalView(*game).Status, GoalStatus::None);
  EXPECT_EQ(game->GoalMemo.Searches(), 3);
}

TEST_F(SessionTest, AReplayStopsWhereTheStripIsFullWithOrWithoutAScreen) {
  // A long game in full mode, saved, then replayed as the start does.
  UseWideRules();
  SwitchMode(*game);
  for (int steps = 0; StripHasRoom(game->Room); ++steps) {
    ASSERT_LT(steps, kStepLimit);
    ASSERT_EQ(Choose(*game, FirstOffered()), ChoiceOutcome::Recorded);
  }
  Choose(*game, FirstOffered());
  const std::string text = SaveFileText(game->History, game->Rules);
  const int stop = game->History.StepCount();
  test::WriteBytes(directory.Path() / "long.sav", text);

  for (const bool withScreen : {true, false}) {
    SCOPED_TRACE(withScreen);
    const auto replay = std::make_unique<Session>();
    replay->Rules = game->Rules;
    replay->BriefMode = false;
    RecordingScreen recording(*replay);
    if (withScreen) replay->Screen = &recording;
    std::string error;
    std::optional<int> stoppedAt;
    ASSERT_TRUE(ReplaySaveFile(*replay, "long.sav", directory.Path(), error, stoppedAt)) << error;
    ASSERT_TRUE(stoppedAt.has_value());
    EXPECT_EQ(*stoppedAt, stop);
    EXPECT_EQ(replay->History.Redo().Size, 1u);
    if (withScreen) {
      ASSERT_EQ(recording.Changes.size(), 1u);
      EXPECT_TRUE(recording.Changes[0].Unfitted.has_value());
      EXPECT_EQ(recording.Presents, 0);  // the first step is shown by the start, later
    }
  }
}

}  // namespace
}  // namespace bw
