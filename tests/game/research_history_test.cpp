/*
 * Tests the research history, which keeps recorded advances on a done stack and waiting ones on a
 * redo stack. Choosing an advance only puts it on top of redo; HistoryRedo then commits it to
 * done, and HistoryUndo moves it back. The known set and the step count must follow the done stack
 * throughout. Single cases cover the step limit, duplicates, empty stacks and refused memory, and
 * a long random run then compares the history with a simple model after each operation.
 */
#include "game/research_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace bw {
namespace {

using Elements = std::vector<std::uint8_t>;

struct SwitchGate : AllocationGate {
  bool Refuse = false;
  bool MayAllocate(std::size_t) override { return !Refuse; }
};

// Records the advances through choose + redo, as the main loop does.
void Record(ResearchHistory& history, const Elements& advances) {
  // An advance already known would fail the isNew check, so the list must hold no repeats and
  // nothing recorded earlier.
  for (const AdvanceIndex a : advances) {
    bool isNew = false;
    ASSERT_TRUE(HistoryChoose(history, a, isNew));
    ASSERT_TRUE(isNew);
    ASSERT_TRUE(HistoryRedo(history));
  }
}

TEST(FreeAdvancesStatusLine, IsTheLabelTheNumberAndThreeBlanks) {
  EXPECT_EQ(FreeAdvancesStatusLine(0), " Number of free advances:  0   ");
  // The label with its blanks takes 27 characters, the digit one and the trailing blanks three.
  EXPECT_EQ(FreeAdvancesStatusLine(0).size(), 31u);
  EXPECT_EQ(FreeAdvancesStatusLine(120), " Number of free advances:  120   ");
}

TEST(SetFreeAdvances, ResetsEverything) {
  ResearchHistory history;
  SetFreeAdvances(history, 0);
  Record(history, {1, 2, 3});
  AdvanceIndex undone = 0;
  ASSERT_TRUE(HistoryUndo(history, undone));
  ASSERT_FALSE(StackEmpty(history.Redo()));

  SetFreeAdvances(history, 3);
  EXPECT_TRUE(StackEmpty(history.Done()));
  EXPECT_TRUE(StackEmpty(history.Redo()));
  EXPECT_TRUE(history.Known().Empty());
  // The count starts at 1 minus the free advances: 1 - 3 = -2.
  EXPECT_EQ(history.StepCount(), -2);
  EXPECT_EQ(history.FreeAdvanceCount(), 3);
  // The free advances take steps -2, -1 and 0; the first real choice is step 1.
  Record(history, {4, 5, 6});
  EXPECT_EQ(history.StepCount(), 1);
}

TEST(HistoryChoose, StepLimitAppliesOnlyToAdvancesNotYetKnown) {
  ResearchHistory history;
  SetFreeAdvances(history, 120);  // step count -119
  Elements first;
  // These 119 distinct advances bring the step count from -119 to 0; the 141 duplicates below then
  // bring it to 141 while 119 and 120 stay unknown.
  for (int i = 0; i < 119; ++i) first.push_back(static_cast<AdvanceIndex>(i));
  Record(history, first);
  // Duplicates arrive only through the save file: pushed straight onto redo.
  for (int i = 0; i < 141; ++i) {
    ASSERT_TRUE(HistoryQueueRedo(history, 0));
    ASSERT_TRUE(HistoryRedo(history));
  }
  ASSERT_EQ(history.StepCount(), 141);

  bool isNew = false;
  // At step 141 one more new advance is still accepted; committing it reaches 142, where the next
  // new one is refused.
  ASSERT_TRUE(HistoryChoose(history, 119, isNew));
  EXPECT_TRUE(isNew);
  ASSERT_TRUE(HistoryRedo(history));
  ASSERT_EQ(history.StepCount(), 142);

  ASSERT_TRUE(HistoryQueueRedo(history, 7));  // something to be kept as it is
  EXPECT_FALSE(HistoryChoose(history, 120, isNew));
  // isNew tells whether the advance was unknown, not whether it was accepted, so it is true for a
  // refused choice as well.
  EXPECT_TRUE(isNew);
  EXPECT_EQ(StackElements(history.Redo()), Elements{7});
  EXPECT_FALSE(history.Known().Contains(120));

  EXPECT_TRUE(HistoryChoose(history, 5, isNew));  // known: accepted, records nothing
  EXPECT_FALSE(isNew);
  EXPECT_EQ(StackElements(history.Redo()), Elements{7});
  EXPECT_EQ(history.StepCount(), 142);
}

TEST(HistoryChoose, KeepsTheRedoStackWholeOnlyForItsTop) {
  ResearchHistory history;
  SetFreeAdvances(history, 0);
  Record(history, {10, 11, 12});
  AdvanceIndex undone = 0;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(HistoryUndo(history, undone));
  EXPECT_EQ(undone, 10);
  ASSERT_EQ(StackElements(history.Redo()), (Elements{12, 11, 10}));  // last undone on top

  bool isNew = false;
  // Choosing what is already on top leaves the advances below it available for further redos.
  ASSERT_TRUE(HistoryChoose(history, 10, isNew));
  EXPECT_EQ(StackElements(history.Redo()), (Elements{12, 11, 10}));

  ASSERT_TRUE(HistoryChoose(history, 11, isNew));  // in the stack, but not on top
  EXPECT_TRUE(isNew);
  EXPECT_EQ(StackElements(history.Redo()), Elements{11});
  EXPECT_EQ(history.StepCount(), 1);
}

TEST(HistoryUndo, DuplicatedAdvanceStaysKnownUntilItsLastCopyGoes) {
  ResearchHistory history;
  SetFreeAdvances(history, 0);
  // HistoryChoose records nothing for a known advance, so the second 3 has to be queued directly.
  for (const AdvanceIndex a : Elements{3, 4, 3}) {
    ASSERT_TRUE(HistoryQueueRedo(history, a));
    ASSERT_TRUE(HistoryRedo(history));
  }
  AdvanceIndex undone = 0;
  ASSERT_TRUE(HistoryUndo(history, undone));
  EXPECT_EQ(undone, 3);
  // One 3 is still at the bottom of done, so removing the top copy must not clear it from the
  // known set.
  EXPECT_TRUE(history.Known().Contains(3));
  ASSERT_TRUE(HistoryUndo(history, undone));
  EXPECT_EQ(undone, 4);
  EXPECT_FALSE(history.Known().Contains(4));
  EXPECT_TRUE(history.Known().Contains(3));
  ASSERT_TRUE(HistoryUndo(history, undone));
  EXPECT_TRUE(history.Known().Empty());
  EXPECT_EQ(history.StepCount(), 1);
  EXPECT_EQ(StackElements(history.Redo()), (Elements{3, 4, 3}));
}

TEST(HistoryUndo, EmptyStacksGiveFalseAndChangeNothing) {
  ResearchHistory history;
  SetFreeAdvances(history, 2);
  // An arbitrary value that shows the failing calls leave their output alone.
  AdvanceIndex a = 77;
  EXPECT_FALSE(HistoryUndo(history, a));
  EXPECT_FALSE(HistoryRedo(history));
  EXPECT_FALSE(HistoryPeekRedo(history, a));
  EXPECT_EQ(a, 77);
  EXPECT_EQ(history.StepCount(), -1);
}

TEST(HistoryUndo, RefusedMemoryLosesNoAdvance) {
  SwitchGate gate;
  ResearchHistory history;
  history.SetAllocationGate(&gate);
  SetFreeAdvances(history, 0);
  Record(history, {1, 2});
  gate.Refuse = true;
  AdvanceIndex a = 0;
  // Undo needs a node on the redo stack. When that is refused, the advance must remain on done and
  // stay known, or it would be on neither stack.
  EXPECT_FALSE(HistoryUndo(history, a));
  EXPECT_EQ(StackElements(history.Done()), (Elements{1, 2}));
  EXPECT_TRUE(history.Known().Contains(2));
  gate.Refuse = false;
  ASSERT_TRUE(HistoryUndo(history, a));
  gate.Refuse = true;
  // The same holds in the other direction: 2 stays on redo and the step count does not move.
  EXPECT_FALSE(HistoryRedo(history));
  EXPECT_EQ(StackElements(history.Redo()), Elements{2});
  EXPECT_EQ(history.StepCount(), 2);
  // The choice replaces the redo stack; with no memory it ends empty, so the
  // redo that follows commits nothing rather than an advance not chosen.
  bool isNew = false;
  EXPECT_TRUE(HistoryChoose(history, 9, isNew));
  EXPECT_TRUE(isNew);
  EXPECT_TRUE(StackEmpty(history.Redo()));
}

// The history against a plain model of two vectors.
struct ModelHistory {
  // The back of each vector is the top of the stack, matching the order of StackElements. Known
  // advances and the step count are not stored but worked out from Done and Free.
  Elements Done;
  Elements Redo;
  int Free = 0;
};

// A failed ASSERT returns only from this function, so the caller wraps the call in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void ExpectMatches(const ResearchHistory& history, const ModelHistory& model) {
  ASSERT_EQ(StackElements(history.Done()), model.Done);
  ASSERT_EQ(StackElements(history.Redo()), model.Redo);
  ASSERT_EQ(history.Done().Size, model.Done.size());
  ASSERT_EQ(history.Redo().Size, model.Redo.size());
  ASSERT_EQ(history.FreeAdvanceCount(), model.Free);
  // With 120 free advances and 2 done, the step count is 1 - 120 + 2 = -117.
  ASSERT_EQ(history.StepCount(), 1 - model.Free + static_cast<int>(model.Done.size()));
  // Covers the full range of a byte, so a stray member that was never recorded is found too.
  for (int i = 0; i < 256; ++i) {
    const auto a = static_cast<AdvanceIndex>(i);
    const bool onDone = std::find(model.Done.begin(), model.Done.end(), a) != model.Done.end();
    ASSERT_EQ(history.Known().Contains(a), onDone) << "advance " << i;
  }
  ASSERT_EQ(StackEmpty(history.Done()), model.Done.empty());
  ASSERT_EQ(StackEmpty(history.Redo()), model.Redo.empty());
}

TEST(ResearchHistory, RandomOperationsKeepEveryInvariant) {
  std::mt19937 random(20240611);
  auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  SwitchGate gate;
  ResearchHistory history;
  history.SetAllocationGate(&gate);
  ModelHistory model;
  SetFreeAdvances(history, 0);
  int limitRefusals = 0;
  int gateRefusals = 0;

  for (int op = 0; op < 6000; ++op) {
    // The gate is set afresh for each operation and refuses in about one of twelve.
    gate.Refuse = roll(12) == 0;
    // Counts operations run with the gate refusing, whether or not they ask for memory.
    gateRefusals += gate.Refuse ? 1 : 0;
    // Mostly a few distinct advances, so choices often hit known ones and the
    // top of redo; now and then any advance, so unknown ones are left late on.
    const auto a = static_cast<AdvanceIndex>(roll(4) == 0 ? roll(121) : roll(12));
    const int kind = roll(1000);
    // Out of 1000 rolls, about 250 choose, 350 redo, 150 undo, 240 queue a read advance and 10
    // start over.
    switch (kind < 250 ? 0 : kind < 600 ? 1 : kind < 750 ? 2 : kind < 990 ? 3 : 4) {
      case 0: {  // choose
        bool isNew = false;
        const bool known = std::find(model.Done.begin(), model.Done.end(), a) != model.Done.end();
        const int step = 1 - model.Free + static_cast<int>(model.Done.size());
        const bool accepted = HistoryChoose(history, a, isNew);
        ASSERT_EQ(isNew, !known);
        ASSERT_EQ(accepted, known || step < kStepLimit);
        if (!known && step >= kStepLimit) ++limitRefusals;
        // Only a new advance below the limit that is not already on top replaces redo. The
        // clearing comes before the push, so a refusal leaves redo empty.
        if (!known && step < kStepLimit && (model.Redo.empty() || model.Redo.back() != a)) {
          model.Redo.clear();
          if (!gate.Refuse) model.Redo.push_back(a);
        }
        break;
      }
      case 1: {  // redo
        const bool can = !model.Redo.empty() && !gate.Refuse;
        ASSERT_EQ(HistoryRedo(history), can);
        if (can) {
          model.Done.push_back(model.Redo.back());
          model.Redo.pop_back();
        }
        break;
      }
      case 2: {  // undo
        // Rolled advances stop at 120, so 200 would show up below if undo did not set its output.
        AdvanceIndex undone = 200;
        const bool can = !model.Done.empty() && !gate.Refuse;
        ASSERT_EQ(HistoryUndo(history, undone), can);
        if (can) {
          ASSERT_EQ(undone, model.Done.back());
          model.Redo.push_back(model.Done.back());
          model.Done.pop_back();
        }
        break;
      }
      case 3: {  // an advance read from the save file, duplicates allowed
        ASSERT_EQ(HistoryQueueRedo(history, a), !gate.Refuse);
        if (!gate.Refuse) model.Redo.push_back(a);
        break;
      }
      default: {  // a new free-advance count, now and then with a long save file read
        const int n = roll(4) == 0 ? 120 : roll(4);
        SetFreeAdvances(history, n);
        model = ModelHistory{{}, {}, n};
        const int lines = roll(2) == 0 ? 0 : 100 + roll(200);
        for (int line = 0; line < lines; ++line) {
          const auto read = static_cast<AdvanceIndex>(roll(121));
          // The gate keeps this operation's setting, so a refusing one drops all the lines, and
          // the model takes only those accepted.
          if (HistoryQueueRedo(history, read)) model.Redo.push_back(read);
        }
        // The main loop replays what was read, the last line first.
        if (roll(2) == 0) {
          // With the gate refusing, the first redo would return false and end the replay with
          // advances still waiting.
          gate.Refuse = false;
          while (HistoryRedo(history)) {
            model.Done.push_back(model.Redo.back());
            model.Redo.pop_back();
          }
        }
        break;
      }
    }
    ASSERT_NO_FATAL_FAILURE(ExpectMatches(history, model)) << "after operation " << op;
    AdvanceIndex top = 0;
    ASSERT_EQ(HistoryPeekRedo(history, top), !model.Redo.empty());
    if (!model.Redo.empty()) {
      ASSERT_EQ(top, model.Redo.back());
    }
  }
  // The run must have reached the situations it is meant to check.
  EXPECT_GT(limitRefusals, 0);
  EXPECT_GT(gateRefusals, 0);
}

}  // namespace
}  // namespace bw
