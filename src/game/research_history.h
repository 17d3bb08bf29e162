#pragma once
// The player's history: what is known, what was recorded in which order, what
// can be redone, and the step the game has reached. Only the functions below
// change it, so the known set always matches the done stack and the step
// count always follows from the free advances and the steps recorded.
#include <cstdint>
#include <string>

#include "catalogue/advance_set.h"
#include "game/byte_stack.h"

namespace bw {

inline constexpr int kStepLimit = 142;  // no new advance is chosen at this step count or later
inline constexpr int kMaxFreeAdvances = 120;

class ResearchHistory {
public:
  const AdvanceSet& Known() const { return KnownSet; }  // every advance on the done stack
  const ByteStack& Done() const { return DoneStack; }   // the earliest at the bottom
  const ByteStack& Redo() const { return RedoStack; }   // the next to redo on top
  int FreeAdvanceCount() const { return FreeAdvances; }
  // 1 - FreeAdvanceCount + the steps recorded: the free advances are steps
  // 1 - n .. 0, the first researched advance step 1.
  int StepCount() const { return 1 - FreeAdvances + static_cast<int>(DoneStack.Size); }

  // The allocation gate of both stacks (tests refuse memory with it).
  void SetAllocationGate(AllocationGate* gate) {
    DoneStack.Gate = gate;
    RedoStack.Gate = gate;
  }

private:
  AdvanceSet KnownSet;
  ByteStack DoneStack;
  ByteStack RedoStack;
  int FreeAdvances = 0;

  friend void SetFreeAdvances(ResearchHistory& history, int n);
  friend bool HistoryQueueRedo(ResearchHistory& history, AdvanceIndex advance);
  friend bool HistoryChoose(ResearchHistory& history, AdvanceIndex advance, bool& isNew);
  friend bool HistoryRedo(ResearchHistory& history);
  friend bool HistoryUndo(ResearchHistory& history, AdvanceIndex& advance);
};

// Resets the history for a game with n free advances (both stacks emptied).
void SetFreeAdvances(ResearchHistory& history, int n);
// The status line shown at row 1, column 25 after SetFreeAdvances.
std::string FreeAdvancesStatusLine(int n);

// Puts an advance on top of the redo stack, as a saved history is loaded
// (oldest last, so it is redone first). False, with nothing changed, when no
// memory can be had.
bool HistoryQueueRedo(ResearchHistory& history, AdvanceIndex advance);
bool HistoryChoose(ResearchHistory& history, AdvanceIndex advance, bool& isNew);
bool HistoryPeekRedo(const ResearchHistory& history, AdvanceIndex& advance);
bool HistoryRedo(ResearchHistory& history);
bool HistoryUndo(ResearchHistory& history, AdvanceIndex& advance);

}  // namespace bw
