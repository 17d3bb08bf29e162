#pragma once
// Synchronised updates asked of the terminal itself, where its description
// says nothing of them: the question at take-over (DECRQM for DEC private
// mode 2026), what its answer means, and the frame's brackets once it is
// known. A terminal that does not answer is never sent the brackets.
#include <string_view>

#include "terminal/frame_bytes.h"
#include "terminal/key_decode.h"

namespace bw {

inline constexpr int kSynchronisedUpdateMode = 2026;
inline constexpr std::string_view kSynchronisedUpdateQuery = "\x1b[?2026$p";

// True when `report` says the terminal has synchronised updates: the mode
// is known to it, set or reset now. A mode it does not know, or one fixed
// for good, is no update to bracket a frame with.
bool HasSynchronisedUpdates(const ModeReport& report);

// Each frame from now on set in the mode and reset after it.
void UseSynchronisedUpdateMode(FrameCodes& codes);

}  // namespace bw
