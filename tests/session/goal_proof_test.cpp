// The goal's proof in the background: it gives what the same search gives in
// the foreground, tells once that it has, and a stop or a new question drops
// it; the view's memo starts it only for an unproven view and only while a
// screen listens.
#include "session/goal_proof.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "game/research_history.h"
#include "session/goal_state.h"
#include "support/hand_catalogue.h"

namespace bw {
namespace {

// The game built to defeat the planner's bounds: its first budget proves the
// length but not every mark; the proof's budget settles it.
struct HardGame {
  HardGame() : Rules(test::MakeCatalogue(test::BoundDefeatingGame().Advances)) {
    const test::HandGame& game = test::BoundDefeatingGame();
    Question.Known = game.KnownSet();
    Question.StepCount = game.StepCount;
    Question.Targets = game.TargetList();
  }
  Catalogue Rules;
  GoalQuestion Question;
};

// Counts the calls of a proof's `ended` and lets the test wait for one.
struct EndedCalls {
  std::mutex Lock;
  std::condition_variable Signal;
  int Calls = 0;
  std::thread::id On;

  std::function<void()> Callback() {
    return [this] {
      {
        const std::lock_guard<std::mutex> guard(Lock);
        ++Calls;
        On = std::this_thread::get_id();
      }
      Signal.notify_all();
    };
  }
  bool WaitFor(int calls) {
    std::unique_lock<std::mutex> lock(Lock);
    return Signal.wait_for(lock, std::chrono::seconds(60), [&] { return Calls >= calls; });
  }
  bool WaitForOne() { return WaitFor(1); }
};

void ExpectSameView(const GoalView& got, const GoalView& expected) {
  EXPECT_EQ(got.Status, expected.Status);
  EXPECT_EQ(got.StepsLeft, expected.StepsLeft);
  EXPECT_EQ(got.Marked, expected.Marked);
  EXPECT_EQ(got.AtLeast, expected.AtLeast);
  EXPECT_EQ(got.OfferPlan, expected.OfferPlan);
  ASSERT_EQ(got.Plan.Steps.size(), expected.Plan.Steps.size());
  for (std::size_t i = 0; i < got.Plan.Steps.size(); ++i) {
    EXPECT_EQ(got.Plan.Steps[i].Advance, expected.Plan.Steps[i].Advance) << "step " << i;
  }
}

TEST(GoalProof, GivesTheForegroundSearchsAnswerAndTellsOnceFromItsOwnThread) {
  const HardGame game;
  const GoalQuestion& q = game.Question;
  // A budget in states, so that a slow build gives the same answer.
  const PlanLimits enough = BudgetLimits(2'000'000);
  const GoalView expected = ViewGoal(game.Rules, q.Known, q.StepCount, q.Targets, enough);
  ASSERT_EQ(expected.Status, GoalStatus::Planned);

  EndedCalls ended;
  GoalProof proof;
  proof.Start(game.Rules, q, enough, ended.Callback());
  EXPECT_TRUE(proof.Pending());
  ASSERT_TRUE(ended.WaitForOne());
  const std::optional<GoalView> answer = proof.Take();
  ASSERT_TRUE(answer.has_value());
  ExpectSameView(*answer, expected);
  EXPECT_NE(ended.On, std::this_thread::get_id());
  EXPECT_FALSE(proof.Pending());
  EXPECT_FALSE(proof.Take().has_value()) << "an answer is taken once";
  EXPECT_EQ(ended.Calls, 1);
}

TEST(GoalProof, AStoppedOrReplacedProofIsDropped) {
  const HardGame game;
  EndedCalls ended;
  {
    GoalProof proof;
    proof.Start(game.Rules, game.Question, ProofLimits(), ended.Callback());
    proof.Stop();
    EXPECT_FALSE(proof.Pending());
    EXPECT_FALSE(proof.Take().has_value());
    // A new question stops the one before: only its answer comes.
    GoalQuestion later = game.Question;
    later.Targets = {later.Targets.front()};
    proof.Start(game.Rules, game.Question, ProofLimits(), ended.Callback());
    proof.Start(game.Rules, later, ProofLimits(), ended.Callback());
    ASSERT_TRUE(ended.WaitForOne());
    const std::optional<GoalView> answer = proof.Take();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->Targets, later.Targets);
    // Going out of scope with a proof under way stops it too.
    proof.Start(game.Rules, game.Question, ProofLimits(), ended.Callback());
  }
  EXPECT_EQ(ended.Calls, 1);
}

// One worker answers every question of a run, and a question asked again
// after a stop is answered afresh.
TEST(GoalProof, OneWorkerAnswersQuestionAfterQuestion) {
  const HardGame game;
  GoalQuestion easy = game.Question;
  easy.Targets = {easy.Targets.front()};
  EndedCalls ended;
  GoalProof proof;
  proof.Start(game.Rules, easy, ProofLimits(), ended.Callback());
  ASSERT_TRUE(ended.WaitFor(1));
  const std::thread::id worker = ended.On;
  ASSERT_TRUE(proof.Take().has_value());
  EXPECT_FALSE(proof.Running());

  proof.Start(game.Rules, game.Question, ProofLimits(), ended.Callback());
  EXPECT_TRUE(proof.Pending());
  proof.Stop();
  EXPECT_FALSE(proof.Running());
  proof.Start(game.Rules, game.Question, ProofLimits(), ended.Callback());
  ASSERT_TRUE(ended.WaitFor(2));
  const std::optional<GoalView> answer = proof.Take();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->Status, GoalStatus::Planned);
  EXPECT_EQ(ended.On, worker) << "the same thread, not one per question";
  EXPECT_EQ(ended.Calls, 2) << "the stopped question is never answered";
}

// The key thread looks at the proof whenever it likes (a wake-up that was
// not the proof's, a new question at every key), while the worker searches.
TEST(GoalProof, TheKeyThreadMayLookAndAskAnewWhileTheWorkerSearches) {
  const HardGame game;
  GoalProof proof;
  for (int round = 0; round < 20; ++round) {
    proof.Start(game.Rules, game.Question, ProofLimits(), {});
    for (int look = 0; look < 50; ++look) {
      if (proof.Take()) break;
      EXPECT_TRUE(proof.Pending());
      static_cast<void>(proof.Running());
    }
    if (round % 2 == 0) proof.Stop();
  }
  proof.Start(game.Rules, game.Question, ProofLimits(), {});
  std::optional<GoalView> answer;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!(answer = proof.Take()) && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->Status, GoalStatus::Planned);
  EXPECT_FALSE(proof.Pending());
}

TEST(GoalViewMemo, ProvesAnUnprovenViewInTheBackgroundWhileAScreenListens) {
  const HardGame game;
  ResearchHistory history;
  SetFreeAdvances(history, 1 - game.Question.StepCount +
                               static_cast<int>(test::BoundDefeatingGame().Known.size()));
  for (int k : test::BoundDefeatingGame().Known) {
    bool isNew = false;
    ASSERT_TRUE(HistoryChoose(history, static_cast<AdvanceIndex>(k), isNew));
    ASSERT_TRUE(HistoryRedo(history));
  }
  ASSERT_EQ(history.StepCount(), game.Question.StepCount);
  const std::vector<AdvanceIndex>& goal = game.Question.Targets;

  // No screen listens: the first pass is all there is, with the planner's
  // budget.
  GoalViewMemo quiet;
  const GoalView& alone = quiet.ViewFor(game.Rules, history, goal);
  EXPECT_EQ(alone.Status, GoalStatus::Unproven);
  EXPECT_GT(alone.SearchNodes, kFramePassNodeBudget);
  EXPECT_FALSE(quiet.Proving());

  GoalViewMemo memo;
  EndedCalls ended;
  memo.ProofEnded = ended.Callback();
  // A budget in states, not the proof's time limit, so that a slow build
  // (a sanitizer's) gives the same answer.
  const PlanLimits enough = BudgetLimits(2'000'000);
  memo.ProofLimits = enough;
  // While a proof can follow, the pass before the frame is a short one.
  const GoalView& first = memo.ViewFor(game.Rules, history, goal);
  EXPECT_EQ(first.Status, GoalStatus::Unproven);
  EXPECT_LE(first.SearchNodes, kFramePassNodeBudget + 1);
  EXPECT_TRUE(memo.Proving());
  ASSERT_TRUE(ended.WaitForOne());
  EXPECT_TRUE(memo.Proving()) << "proving until its answer is taken";
  ASSERT_TRUE(memo.TakeProof());
  EXPECT_FALSE(memo.TakeProof()) << "an answer arrives once";
  EXPECT_FALSE(memo.Proving());
  const GoalView& proven = memo.ViewFor(game.Rules, history, goal);
  EXPECT_EQ(proven.Status, GoalStatus::Planned);
  EXPECT_EQ(memo.Searches(), 1) << "the proof's answer is the view; no search again";
  ExpectSameView(proven, ViewGoal(game.Rules, history.Known(), history.StepCount(), goal,
                                  enough));

  // A view the first budget proves starts no proof.
  const GoalView& easy = memo.ViewFor(game.Rules, history, {goal.front()});
  EXPECT_EQ(easy.Status, GoalStatus::Planned);
  EXPECT_FALSE(memo.Proving());
}

// A view whose length the first pass proves, with offers it did not settle:
// the proof goes on for them, so the screen ends with what --offers prints.
TEST(GoalViewMemo, ProvesTheOffersAProvenLengthLeftUnsettled) {
  // Alp, Bro and Cer need nothing; T needs Alp and Bro. With one state the
  // first pass proves T's length by a plan made without search, but not the
  // offers that begin longer plans.
  const Catalogue rules =
      test::MakeCatalogue({{"Alp"}, {"Bro"}, {"Cer"}, {"Dan"}, {"T", 0, 1}});
  ResearchHistory history;
  SetFreeAdvances(history, 0);
  const std::vector<AdvanceIndex> goal{4};
  GoalViewMemo memo;
  memo.FrameLimits.NodeBudget = 1;
  EndedCalls ended;
  memo.ProofEnded = ended.Callback();
  const GoalView& first = memo.ViewFor(rules, history, goal);
  ASSERT_EQ(first.Status, GoalStatus::Planned);
  ASSERT_FALSE(first.AtLeast.Empty());
  ASSERT_TRUE(ended.WaitForOne());
  ASSERT_TRUE(memo.TakeProof());
  const GoalView& settled = memo.ViewFor(rules, history, goal);
  EXPECT_EQ(settled.Status, GoalStatus::Planned);
  EXPECT_TRUE(settled.AtLeast.Empty());
  EXPECT_FALSE(LeftToProve(settled));
}

}  // namespace
}  // namespace bw
