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

// The environment variable read when --rules is not given.
inline constexpr const char* kRulesVariable = "BRINDLEWORTHERAM_RULES";

// Where rules.txt is: `rules` (--rules: the file or its directory, relative
// to `directory`) or, when it is empty, `directory` itself.
struct RulesPlace {
  std::filesystem::path Directory;
  std::filesystem::path Rules;
};

// The words for a rules file that is not at its place, the same for every
// mode: "Error: file RULES.TXT is missing", then the folder looked in (or the
// place that does not exist) and how to name another.
Notice MissingRulesMessage(const RulesPlace& place);

// The rules file at its place; none, with the message, when it is missing.
std::optional<std::filesystem::path> FindRules(const RulesPlace& place, Notice& error);
// Reads the catalogue and its index groups; false with the message.
bool ReadRules(const std::filesystem::path& file, Catalogue& rules, std::string& error);
// Both; a faulty file's message is the first line only.
bool LoadRules(const RulesPlace& place, Catalogue& rules, Notice& error);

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

}  // namespace bw
