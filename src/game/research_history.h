#pragma once
// The player's history: what is known, what was recorded in which order, what
// can be redone, and the step the game has reached.
#include <cstdint>
#include <string>

#include "catalogue/advance_set.h"
#include "game/byte_stack.h"

namespace bw {

inline constexpr int kStepLimit = 142;  // no new advance is chosen at this step count or later
inline constexpr int kMaxFreeAdvances = 120;

struct ResearchHistory {
  AdvanceSet Known;   // every advance on the done stack
  ByteStack Done;     // the earliest at the bottom
  ByteStack Redo;     // the next to redo on top
  int StepCount = 1;  // 1 - FreeAdvanceCount + Done.Size
  int FreeAdvanceCount = 0;
};

// Resets the history for a game with n free advances (both stacks emptied).
void SetFreeAdvances(ResearchHistory& history, int n);
// The status line shown at row 1, column 25 after SetFreeAdvances.
std::string FreeAdvancesStatusLine(int n);

bool HistoryChoose(ResearchHistory& history, AdvanceIndex advance, bool& isNew);
bool HistoryPeekRedo(const ResearchHistory& history, AdvanceIndex& advance);
bool HistoryRedo(ResearchHistory& history);
bool HistoryUndo(ResearchHistory& history, AdvanceIndex& advance);
void RebuildKnownSet(ResearchHistory& history);

}  // namespace bw
