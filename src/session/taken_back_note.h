#pragma once
// The note beside the save file of how many of its newest lines are steps
// taken back: the save file holds them too (they stay redoable) and keeps
// its format, so where the player stood is kept in "<name>.undone". The note
// names the save file's text it belongs to, so a note left from another text
// (a crash between the two writes, a file edited by hand) is not applied.
#include <optional>
#include <string>
#include <string_view>

#include "session/save_file_state.h"

namespace bw {

inline constexpr std::string_view kTakenBackSuffix = ".undone";

// The note beside a bound save file of its own.
struct TakenBackNote {
  bool Bound = false;
  FilePlace Place;
  std::string Written;  // what the note holds, as far as this run knows
};

// The note for `takenBack` newest lines of the save file text `saved`.
std::string TakenBackNoteText(int takenBack, std::string_view saved);

// What the note `note` says of the save file text `saved` with `lines`
// advance lines: how many of them were taken back. 0 for a note of another
// text, a faulty one, or one that says more than there are.
int TakenBackFromNote(std::string_view note, std::string_view saved, int lines);

// At load, the save file read: binds the note beside a save file of its own
// and reads it. Gives how many of the file's `lines` advance lines were taken
// back (0 without a note that belongs to the file as read).
int ReadTakenBackNote(TakenBackNote& note, const SaveFileState& save, int lines);

// Reads the note beside `save` (bound or not) without binding it.
int PeekTakenBackNote(const SaveFileState& save, int lines);

// After a save: the note made to say `takenBack` for the text the save file
// holds now, removed when none are; for a failure `failure` tells why.
// A note that cannot be written is removed, so that no old note sends the
// next start to a step the player left.
WriteResult WriteTakenBackNote(TakenBackNote& note, const SaveFileState& save, int takenBack,
                               SaveFailure& failure);

// What the note as it stands says the next start takes back of the save file.
int NoteTakesBack(const TakenBackNote& note, const SaveFileState& save);

}  // namespace bw
