#pragma once
// Loading a session: the rules, the save file and its replay. The screen and
// the command-line modes load through the same functions, so they say the
// same words and stop at the same step.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "game/save_file.h"
#include "game/research_history.h"
#include "session/goal_state.h"
#include "session/save_file_state.h"
#include "session/session_outcomes.h"
#include "session/taken_back_note.h"

namespace bw {

// Where rules.txt is: `rules` (--rules: the file or its directory, relative
// to `directory`) or, when it is empty, `directory` itself.
struct RulesPlace {
  std::filesystem::path Directory;
  std::filesystem::path Rules;
  RulesEncoding Encoding = RulesEncoding::Guess;  // --encoding
};

// The rules file at its place; none, with the message, when it is missing
// (its lines parted by line feeds: RulesMissingText) or is a device.
std::optional<std::filesystem::path> FindRules(const RulesPlace& place, std::string& error);
// What a run that finds no rules.txt says, in lines parted by line feeds:
// "Error: file RULES.TXT is missing", then where it looked (the folder
// searched, or the file --rules named; a place that does not exist is said
// to be missing) and how to name another place, and where the system starts
// a program in a shortcut's folder, that this is a place to name it too.
std::string RulesMissingText(const RulesPlace& place);

// Why a file the run would open by `name` is refused: a device under
// Windows. `what` says which file it is ("save file"): "Error: save file
// con.sav is the device CON under Windows, not a file".
std::optional<std::string> DeviceNameProblem(std::string_view what, std::string_view name);

// Reads the catalogue and its index groups; false with the message.
bool ReadRules(const std::filesystem::path& file, Catalogue& rules, std::string& error,
               RulesEncoding encoding = RulesEncoding::Guess);
// Both.
bool LoadRules(const RulesPlace& place, Catalogue& rules, std::string& error);

// The history that a save file's contents (with a good first line) start
// from: their free-advance count, and their advances on the redo stack with
// the oldest on top, ready for the replay.
void StartFromContents(ResearchHistory& history, const SaveFileContents& contents);

// Reads the bound save file, if any: always leaves the history reset and the
// file's advances, if any, on the redo stack, and `takenBack` how many of
// them the note beside it (bound here) says were taken back. A faulty file
// is marked for a backup and given back to be told.
std::optional<StartNote> LoadSaveFile(SaveFileState& save, TakenBackNote& note,
                                      ResearchHistory& history, const Catalogue& rules,
                                      int& takenBack);

// For the command-line modes: the save file `name` (relative to `directory`)
// read, without binding, creating or writing it, into `history` as
// LoadSaveFile does, `takenBack` set from the note beside it. One that does
// not exist or cannot be read whole is an error, with its message.
bool PeekSaveFile(ResearchHistory& history, const Catalogue& rules, const std::string& name,
                  const std::filesystem::path& directory, std::string& error, int& takenBack);

// For the command-line modes: the goal kept beside the save file `name`
// (relative to `directory`) taken as the goal, as the screen takes it at
// start, and what the screen would tell about it.
std::optional<StartNote> PeekKeptGoal(GoalState& goal, const Catalogue& rules,
                                      const std::string& name,
                                      const std::filesystem::path& directory);

}  // namespace bw
