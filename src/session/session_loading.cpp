#include "session/session_loading.h"

#include <system_error>

#include "catalogue/catalogue_reader.h"
#include "files/file_names.h"
#include "files/find_rules_file.h"
#include "game/game_rules.h"

namespace bw {

Notice MissingRulesMessage(const RulesPlace& place) {
  std::filesystem::path where = (place.Directory / place.Rules).lexically_normal();
  // A folder named with a separator at its end is named without it.
  if (!where.has_filename() && where.has_relative_path()) where = where.parent_path();
  std::error_code ec;
  const bool folder = place.Rules.empty() || std::filesystem::is_directory(where, ec);
  const std::string name = TextOf(where);
  const std::string looked = folder ? "Looked in " + name : name + " does not exist";
  return {"Error: file RULES.TXT is missing",
          looked + ": give the game's folder with --rules or " + kRulesVariable};
}

std::optional<std::filesystem::path> FindRules(const RulesPlace& place, Notice& error) {
  auto file = LocateRulesFile(place.Directory, place.Rules);
  if (!file) error = MissingRulesMessage(place);
  return file;
}

bool ReadRules(const std::filesystem::path& file, Catalogue& rules, std::string& error) {
  if (!ReadCatalogue(file, rules, error)) return false;
  BuildGroupSets(rules);
  return true;
}

bool LoadRules(const RulesPlace& place, Catalogue& rules, Notice& error) {
  const auto file = FindRules(place, error);
  if (!file) return false;
  error.Second.clear();
  return ReadRules(*file, rules, error.First);
}

void StartFromContents(Session& session, const SaveFileContents& contents) {
  SetFreeAdvances(session.History, contents.FreeAdvances);
  for (const AdvanceIndex advance : contents.Advances) {
    HistoryQueueRedo(session.History, advance);
  }
}

std::optional<Notice> LoadSaveFile(Session& session) {
  SaveFileState& save = session.Save;
  std::optional<Notice> notice;
  bool reset = true;
  if (save.HasSaveFile) {
    const SaveFileContents contents = ReadSaveFile(save.Path, session.Rules);
    // A good first line counts even when a later line is faulty: the
    // advances before that line stay and are replayed.
    if (contents.HasCount) {
      StartFromContents(session, contents);
      reset = false;
    }
    save.BackupPending = contents.Error != SaveFileError::None || contents.CutShort;
    if (contents.Error != SaveFileError::None) {
      notice = Notice{SaveFileErrorMessage(contents.Error, save.Name), ""};
    }
  }
  if (reset) SetFreeAdvances(session.History, 0);
  // The history as read: written again only once it changes (and at the end).
  if (save.HasSaveFile) save.Written = SaveFileText(session.History, session.Rules);
  return notice;
}

bool ReplaySaveFile(Session& session, const std::string& name,
                    const std::filesystem::path& directory, std::string& error,
                    std::optional<int>& stoppedAt) {
  const std::filesystem::path file = directory / PathOf(name);
  std::error_code ec;
  SaveFileContents contents;
  if (!std::filesystem::exists(file, ec) || std::filesystem::is_directory(file, ec)) {
    contents.Error = SaveFileError::CannotRead;
  } else {
    contents = ReadSaveFile(file, session.Rules);
  }
  if (contents.Error != SaveFileError::None) {
    error = SaveFileErrorMessage(contents.Error, name);
    return false;
  }
  StartFromContents(session, contents);
  if (!ReplaySavedSteps(session)) stoppedAt = session.History.StepCount();
  return true;
}

}  // namespace bw
