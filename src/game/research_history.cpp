#include "game/research_history.h"

namespace bw {

void SetFreeAdvances(ResearchHistory& history, int n) {
  StackInit(history.Done);
  StackInit(history.Redo);
  history.Known.Clear();
  history.StepCount = 1 - n;
  history.FreeAdvanceCount = n;
}

std::string FreeAdvancesStatusLine(int n) {
  return " Number of free advances:  " + std::to_string(n) + "   ";
}

bool HistoryChoose(ResearchHistory& history, AdvanceIndex advance, bool& isNew) {
  isNew = !history.Known.Contains(advance);
  // A known advance (the repeatable one included) records nothing, so the
  // step limit does not apply to it.
  if (!isNew) return true;
  if (history.StepCount >= kStepLimit) return false;
  AdvanceIndex next = 0;
  // Choosing the advance that was taken back last keeps the ones taken back
  // after it, ready to be redone.
  if (HistoryPeekRedo(history, next) && next == advance) return true;
  StackInit(history.Redo);
  // A refused push leaves the redo stack empty: the redo the caller asks for
  // then finds nothing and the step stays as it was, instead of committing an
  // advance the player did not choose.
  StackPush(history.Redo, advance);
  return true;
}

bool HistoryPeekRedo(const ResearchHistory& history, AdvanceIndex& advance) {
  if (StackEmpty(history.Redo)) return false;
  advance = history.Redo.Top->Element;
  return true;
}

// Redo and undo push onto the receiving stack before they pop the giving one,
// so a push that finds no memory loses no advance and changes nothing.
bool HistoryRedo(ResearchHistory& history) {
  AdvanceIndex advance = 0;
  if (!HistoryPeekRedo(history, advance)) return false;
  if (!StackPush(history.Done, advance)) return false;
  StackPop(history.Redo, advance);
  history.Known.Insert(advance);
  ++history.StepCount;
  return true;
}

bool HistoryUndo(ResearchHistory& history, AdvanceIndex& advance) {
  if (StackEmpty(history.Done)) return false;
  const AdvanceIndex last = history.Done.Top->Element;
  if (!StackPush(history.Redo, last)) return false;
  StackPop(history.Done, advance);
  RebuildKnownSet(history);
  --history.StepCount;
  return true;
}

// An advance can stand on the done stack more than once, so the known set is
// rebuilt from every node rather than losing the undone advance outright.
void RebuildKnownSet(ResearchHistory& history) {
  history.Known.Clear();
  for (const StackNode* node = history.Done.Top; node != nullptr; node = node->Below) {
    history.Known.Insert(node->Element);
  }
}

}  // namespace bw
