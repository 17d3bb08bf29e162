#include "session/session_loading.h"

#include <system_error>

#include "catalogue/catalogue_reader.h"
#include "files/file_names.h"
#include "files/find_rules_file.h"
#include "game/game_rules.h"

namespace bw {

std::optional<std::filesystem::path> FindRules(const RulesPlace& place, std::string& error) {
  if (const auto device = DeviceNameProblem("rules file", TextOfPath(place.Rules))) {
    error = *device;
    return std::nullopt;
  }
  auto file = LocateRulesFile(place.Directory, place.Rules);
  if (!file) error = RulesMissingText(place.Directory, place.Rules);
  return file;
}

bool ReadRules(const std::filesystem::path& file, Catalogue& rules, std::string& error) {
  if (!ReadCatalogue(file, rules, error)) return false;
  BuildGroupSets(rules);
  return true;
}

bool LoadRules(const RulesPlace& place, Catalogue& rules, std::string& error) {
  const auto file = FindRules(place, error);
  return file && ReadRules(*file, rules, error);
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
  if (const auto device = DeviceNameProblem("save file", name)) {
    error = *device;
    return false;
  }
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
