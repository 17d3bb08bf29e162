#include "game/research_history.h"

namespace bw {

namespace {

// An advance can stand on the done stack more than once, so the known set is
// rebuilt from every node rather than losing the undone advance outright.
AdvanceSet KnownFrom(const ByteStack& done) {
  AdvanceSet known;
  for (const StackNode* node = done.Top; node != nullptr; node = node->Below) {
    known.Insert(node->Element);
  }
  return known;
}

}  // namespace

void SetFreeAdvances(ResearchHistory& history, int n) {
  StackInit(history.DoneStack);
  StackInit(history.RedoStack);
  history.KnownSet.Clear();
  history.FreeAdvances = n;
}

bool HistoryQueueRedo(ResearchHistory& history, AdvanceIndex advance) {
  return StackPush(history.RedoStack, advance);
}

std::string FreeAdvancesStatusLine(int n) {
  return " Number of free advances:  " + std::to_string(n) + "   ";
}

bool HistoryChoose(ResearchHistory& history, AdvanceIndex advance, bool& isNew) {
  isNew = !history.KnownSet.Contains(advance);
  // A known advance (the repeatable one included) records nothing, so the
  // step limit does not apply to it.
  if (!isNew) return true;
  if (history.StepCount() >= kStepLimit) return false;
  AdvanceIndex next = 0;
  // Choosing the advance that was taken back last keeps the ones taken back
  // after it, ready to be redone.
  if (HistoryPeekRedo(history, next) && next == advance) return true;
  StackInit(history.RedoStack);
  // A refused push leaves the redo stack empty: the redo the caller asks for
  // then finds nothing and the step stays as it was, instead of committing an
  // advance the player did not choose.
  StackPush(history.RedoStack, advance);
  return true;
}

bool HistoryPeekRedo(const ResearchHistory& history, AdvanceIndex& advance) {
  if (StackEmpty(history.Redo())) return false;
  advance = history.Redo().Top->Element;
  return true;
}

// Redo and undo push onto the receiving stack before they pop the giving one,
// so a push that finds no memory loses no advance and changes nothing.
bool HistoryRedo(ResearchHistory& history) {
  AdvanceIndex advance = 0;
  if (!HistoryPeekRedo(history, advance)) return false;
  if (!StackPush(history.DoneStack, advance)) return false;
  StackPop(history.RedoStack, advance);
  history.KnownSet.Insert(advance);
  return true;
}

bool HistoryUndo(ResearchHistory& history, AdvanceIndex& advance) {
  if (StackEmpty(history.DoneStack)) return false;
  const AdvanceIndex last = history.DoneStack.Top->Element;
  if (!StackPush(history.RedoStack, last)) return false;
  StackPop(history.DoneStack, advance);
  history.KnownSet = KnownFrom(history.DoneStack);
  return true;
}

}  // namespace bw
