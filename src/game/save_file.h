#pragma once
// The save file: the free-advance count on the first line, then one
// abbreviation per line, newest first. Lines end in CR LF.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "files/file_access.h"
#include "files/file_place.h"
#include "files/replace_file.h"
#include "files/save_file_io.h"
#include "game/research_history.h"

namespace bw {

enum class SaveFileError {
  None,
  CannotRead,  // "Error: cannot read " + name
  BadCount,    // "Error reading " + name
  BadAdvance,  // "Error reading an advance from " + name
  // A line that holds more than one abbreviation, run together (a lost line
  // end): "Error reading an advance from " + name + ": line N holds more than one"
  RunTogether,
};

struct SaveFileContents {
  SaveFileError Error = SaveFileError::None;
  bool HasCount = false;  // a valid first line was read
  int FreeAdvances = 0;
  std::vector<AdvanceIndex> Advances;  // in file order (newest first)
  // The file went on past the most a save file is read of: what follows is
  // no history, but it is kept as "<name>.bak" when the file is rewritten.
  bool CutShort = false;
  ReadFailure Failure;  // why, for CannotRead
  int Line = 0;         // the faulty line's number (the first is 1), for RunTogether
};

// A game records at most 142 steps; a file with more advance lines than this
// is no history of a game, and reading it stops there as at a bad line, so
// memory stays bounded and the file is kept as "<name>.bak" when rewritten.
inline constexpr std::size_t kMaxSaveFileAdvances = 100000;

// The first line: leading blanks, an optional sign, then decimal digits or "$"
// and hexadecimal digits, nothing after; the value must lie in 0..120.
bool ParseFreeAdvanceCount(std::string_view line, int& value);

// Creates the file, empty, when nothing of that name exists. False with the
// system's error number when it cannot (a directory of that name included).
bool PrepareSaveFile(const std::filesystem::path& file, int& errorNumber);

SaveFileContents ReadSaveFile(const std::filesystem::path& file, const Catalogue& catalogue);
// The file where it was found at start.
SaveFileContents ReadSaveFile(const FilePlace& place, const Catalogue& catalogue);

// The message shown for a read error, with the name as the player typed it.
std::string SaveFileErrorMessage(SaveFileError error, std::string_view name);
// The same with the reason a file that cannot be read gives:
// "Error: cannot read g.sav: Permission denied (error 13)".
std::string SaveFileErrorMessage(const SaveFileContents& contents, std::string_view name);

// The file's text for the history: the count, the redo stack bottom to top,
// then the done stack top to bottom, each line ended by CR LF.
std::string SaveFileText(const ResearchHistory& history, const Catalogue& catalogue);

// Writes the history's text through ReplaceFile (a new file renamed over the
// old one; see there for the backup and the in-place fallback). False on any
// failure, the old file then left as it was; `result` tells why.
bool WriteSaveFile(const std::filesystem::path& file, const ResearchHistory& history,
                   const Catalogue& catalogue, const ReplaceOptions& options, SaveFileIo& io,
                   ReplaceResult& result);
// The same with the system's file steps, a backup when asked, and only the
// error number kept.
bool WriteSaveFile(const std::filesystem::path& file, const ResearchHistory& history,
                   const Catalogue& catalogue, bool keepBackup, int& errorNumber);

}  // namespace bw
