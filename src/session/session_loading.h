#pragma once
// Loading a session: the rules, the save file and its replay. The screen and
// the command-line modes load through the same functions, so they say the
// same words and stop at the same step.
#include <filesystem>
#include <optional>
#include <string>

#include "catalogue/catalogue.h"
#include "game/save_file.h"
#include "session/notice.h"
#include "session/session.h"

namespace bw {

// Where rules.txt is: `rules` (--rules: the file or its directory, relative
// to `directory`) or, when it is empty, `directory` itself.
struct RulesPlace {
  std::filesystem::path Directory;
  std::filesystem::path Rules;
  RulesEncoding Encoding = RulesEncoding::Guess;  // --encoding
};

// The rules file at its place; none, with the message, when it is missing
// (its lines parted by line feeds: see RulesMissingLines) or is a device.
std::optional<std::filesystem::path> FindRules(const RulesPlace& place, std::string& error);
// Reads the catalogue and its index groups; false with the message.
bool ReadRules(const std::filesystem::path& file, Catalogue& rules, std::string& error,
               RulesEncoding encoding = RulesEncoding::Guess);
// Both.
bool LoadRules(const RulesPlace& place, Catalogue& rules, std::string& error);

// The history that a save file's contents (with a good first line) start
// from: their free-advance count, and their advances on the redo stack with
// the oldest on top, ready for ReplaySavedSteps.
void StartFromContents(Session& session, const SaveFileContents& contents);

// Reads the bound save file, if any: always leaves the history reset and the
// file's advances, if any, on the redo stack. A faulty file is marked for a
// backup and given back to be told.
std::optional<Notice> LoadSaveFile(Session& session);

// For the command-line modes: the save file `name` (relative to `directory`)
// read and replayed, without binding, creating or writing it. One that does
// not exist or cannot be read whole is an error, with its message. A replay
// that the strip stops is no error: `stoppedAt` then tells the step.
bool ReplaySaveFile(Session& session, const std::string& name,
                    const std::filesystem::path& directory, std::string& error,
                    std::optional<int>& stoppedAt);

// For the command-line modes: the goal kept beside the save file `name`
// (relative to `directory`) taken as the session's goal, as the screen takes
// it at start, and what the screen would tell about it in a box.
std::optional<Notice> ReadKeptGoal(Session& session, const std::string& name,
                                   const std::filesystem::path& directory);

}  // namespace bw
