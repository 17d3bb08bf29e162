/*
 * Checks a terminal's mode report for mode 2026 and fills in the codes that bracket each frame.
 */
#include "terminal/synchronised_update.h"

namespace bw {

bool HasSynchronisedUpdates(const ModeReport& report) {
  return report.Mode == kSynchronisedUpdateMode && (report.Setting == 1 || report.Setting == 2);
}

void UseSynchronisedUpdateMode(FrameCodes& codes) {
  codes.BeginUpdate = "\x1b[?2026h";
  codes.EndUpdate = "\x1b[?2026l";
}

}  // namespace bw
