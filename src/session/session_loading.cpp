#include "session/session_loading.h"

#include "catalogue/catalogue_reader.h"
#include "files/file_names.h"
#include "files/find_rules_file.h"
#include "game/game_rules.h"
#include "session/taken_back_note.h"

namespace bw {
namespace {

// The width of a console window opened by a double click.
constexpr std::size_t kWindowColumns = 80;

// The columns a UTF-8 text takes, one a character.
std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

}  // namespace

std::string RulesMissingText(const RulesPlace& place) {
  const RulesSearch search = WhereRulesWereSought(place.Directory, place.Rules);
  // A place that is not there was never looked in: it is said so.
  const std::string where =
      search.There ? "Looked in " + search.Searched : search.Searched + " does not exist";
  // A line wider than the window wraps: the other place then goes on a line
  // of its own.
  const std::string_view other = "(another place: --rules or BRINDLEWORTHERAM_RULES)";
  const bool fits = Columns(where) + 1 + other.size() <= kWindowColumns;
  std::string text = "Error: file RULES.TXT is missing\n" + where + (fits ? " " : "\n");
  text += other;
  if (HasStartInFolder()) {
    text += "\nPut the game's folder in --rules or in a shortcut's \"Start in\"";
  }
  return text;
}

std::optional<std::string> DeviceNameProblem(std::string_view what, std::string_view name) {
  const std::optional<std::string> device = DeviceOfFileName(name);
  if (!device) return std::nullopt;
  return "Error: " + std::string(what) + " " + std::string(name) + " is the device " + *device +
         " under Windows, not a file";
}

std::optional<std::filesystem::path> FindRules(const RulesPlace& place, std::string& error) {
  if (const auto device = DeviceNameProblem("rules file", TextOfPath(place.Rules))) {
    error = *device;
    return std::nullopt;
  }
  auto file = LocateRulesFile(place.Directory, place.Rules);
  if (!file) error = RulesMissingText(place);
  return file;
}

bool ReadRules(const std::filesystem::path& file, Catalogue& rules, std::string& error,
               RulesEncoding encoding) {
  if (!ReadCatalogue(file, rules, error, encoding)) return false;
  BuildGroupSets(rules);
  return true;
}

bool LoadRules(const RulesPlace& place, Catalogue& rules, std::string& error) {
  const auto file = FindRules(place, error);
  return file && ReadRules(*file, rules, error, place.Encoding);
}

void StartFromContents(ResearchHistory& history, const SaveFileContents& contents) {
  SetFreeAdvances(history, contents.FreeAdvances);
  for (const AdvanceIndex advance : contents.Advances) HistoryQueueRedo(history, advance);
}

std::optional<StartNote> LoadSaveFile(SaveFileState& save, TakenBackNote& note,
                                      ResearchHistory& history, const Catalogue& rules,
                                      int& takenBack) {
  std::optional<StartNote> told;
  takenBack = 0;
  bool reset = true;
  if (save.HasSaveFile) {
    const SaveFileContents contents = ReadSaveFile(save.Place, rules);
    // A good first line counts even when a later line is faulty: the
    // advances before that line stay and are replayed.
    if (contents.HasCount) {
      StartFromContents(history, contents);
      reset = false;
    }
    save.BackupPending = contents.Error != SaveFileError::None || contents.CutShort;
    if (contents.Error != SaveFileError::None) {
      told = StartNote{};
      told->Kind = StartNoteKind::SaveFileFaulty;
      told->SaveError = contents.Error;
      told->Read = contents.Failure;
      told->Line = contents.Line;
    }
  }
  if (reset) SetFreeAdvances(history, 0);
  // The history as read: written again only once it changes (and at the end).
  if (save.HasSaveFile) {
    save.Written = SaveFileText(history, rules);
    const auto lines = static_cast<int>(history.Redo().Size);
    const int noted = ReadTakenBackNote(note, save, lines);
    // A faulty file is replayed as far as it was read, all of it.
    takenBack = save.BackupPending ? 0 : noted;
  }
  return told;
}

bool PeekSaveFile(ResearchHistory& history, const Catalogue& rules, const std::string& name,
                  const std::filesystem::path& directory, std::string& error, int& takenBack) {
  if (const auto device = DeviceNameProblem("save file", name)) {
    error = *device;
    return false;
  }
  const std::filesystem::path file = PathFrom(directory, PathOf(name));
  SaveFileContents contents;
  int missing = 0;
  if (KindOfPath(file, &missing) == PathKind::Missing) {
    contents.Error = SaveFileError::CannotRead;
    contents.Failure.ErrorNumber = missing;
  } else {
    contents = ReadSaveFile(file, rules);
  }
  if (contents.Error != SaveFileError::None) {
    error = SaveFileErrorMessage(contents, name);
    return false;
  }
  StartFromContents(history, contents);
  // Where the player stood, as the screen would start there.
  SaveFileState at;
  at.Written = SaveFileText(history, rules);
  int errorNumber = 0;
  EntryKind kind = EntryKind::Missing;
  at.IsFile = !contents.CutShort && ResolvePlace(file, at.Place, errorNumber) &&
              LookAt(at.Place, kind, errorNumber) && kind == EntryKind::File;
  takenBack = PeekTakenBackNote(at, static_cast<int>(history.Redo().Size));
  return true;
}

std::optional<StartNote> PeekKeptGoal(GoalState& goal, const Catalogue& rules,
                                      const std::string& name,
                                      const std::filesystem::path& directory) {
  SaveFileState save;
  save.Name = name;
  int errorNumber = 0;
  EntryKind kind = EntryKind::Missing;
  save.HasSaveFile = ResolvePlace(PathFrom(directory, PathOf(name)), save.Place, errorNumber) &&
                     LookAt(save.Place, kind, errorNumber);
  save.IsFile = kind == EntryKind::File;
  BindGoalFile(goal, save);
  return ReadKeptGoal(goal, rules, save);
}

}  // namespace bw
