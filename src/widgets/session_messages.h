#pragma once
// The words of what the session tells: its typed outcomes (a save that
// failed, a save written in place, a goal file that cannot be read or names
// nothing, ...) as the lines of a message box or of the shell, and which of
// them are said only once. Every such message is worded here.
#include <string>
#include <string_view>
#include <vector>

#include "session/session.h"

namespace bw {

// The two lines of a message box (the second may be empty).
struct BoxLines {
  std::string First;
  std::string Second;
};

// What was said of the saves, so that each is said once: a failed save until
// one works again, writing in place once a run, a failed note until one is
// written.
struct SaidOnce {
  bool FailureShown = false;
  bool InPlaceShown = false;
  bool NoteFailureShown = false;
};

// The second line of the box of a save after a step that failed.
inline constexpr std::string_view kSaveRetriedHint =
    "Play goes on; the next step tries again. F10 tells if it still fails.";

// What the start tells of `note`; a save that cannot work, or only in place,
// counts as said.
BoxLines StartNoteLines(const Session& session, const StartNote& note, SaidOnce& said);

// The boxes the saves after a step call for, in order, each said once.
std::vector<BoxLines> SaveReportLines(const Session& session, const SaveReport& report,
                                          SaidOnce& said);

// The box of a goal that cannot be kept in the goal file.
BoxLines GoalFileFailureLines(const Session& session, const SaveFailure& failure);

// The first line of a box about a save that failed or cannot work.
std::string SaveFailureText(const SaveFailure& failure);

// The line for the shell when the run ends without its save (the save file
// `name`); the exit code is failure.ErrorNumber.
std::string SaveStopText(std::string_view name, const SaveFailure& failure);

}  // namespace bw
