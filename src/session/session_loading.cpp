#include "session/session_loading.h"

#include "catalogue/catalogue_reader.h"
#include "files/file_names.h"
#include "files/find_rules_file.h"
#include "game/game_rules.h"
#include "session/taken_back_note.h"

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
    const SaveFileContents contents = ReadSaveFile(save.Place, session.Rules);
    // A good first line counts even when a later line is faulty: the
    // advances before that line stay and are replayed.
    if (contents.HasCount) {
      StartFromContents(session, contents);
      reset = false;
    }
    save.BackupPending = contents.Error != SaveFileError::None || contents.CutShort;
    if (contents.Error != SaveFileError::None) {
      notice = Notice{SaveFileErrorMessage(contents, save.Name), ""};
    }
  }
  if (reset) SetFreeAdvances(session.History, 0);
  // The history as read: written again only once it changes (and at the end).
  if (save.HasSaveFile) {
    save.Written = SaveFileText(session.History, session.Rules);
    const auto lines = static_cast<int>(session.History.Redo().Size);
    const int takenBack = ReadTakenBackNote(save, lines);
    // A faulty file is replayed as far as it was read, all of it.
    save.TakenBack = save.BackupPending ? 0 : takenBack;
  }
  return notice;
}

bool ReplaySaveFile(Session& session, const std::string& name,
                    const std::filesystem::path& directory, std::string& error,
                    std::optional<int>& stoppedAt) {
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
    contents = ReadSaveFile(file, session.Rules);
  }
  if (contents.Error != SaveFileError::None) {
    error = SaveFileErrorMessage(contents, name);
    return false;
  }
  StartFromContents(session, contents);
  // Where the player stood, as the screen would start there.
  SaveFileState at;
  at.Written = SaveFileText(session.History, session.Rules);
  int errorNumber = 0;
  EntryKind kind = EntryKind::Missing;
  at.IsFile = !contents.CutShort && ResolvePlace(file, at.Place, errorNumber) &&
              LookAt(at.Place, kind, errorNumber) && kind == EntryKind::File;
  session.Save.TakenBack = PeekTakenBackNote(at, static_cast<int>(session.History.Redo().Size));
  if (!ReplaySavedSteps(session)) stoppedAt = session.History.StepCount();
  return true;
}

std::optional<Notice> ReadKeptGoal(Session& session, const std::string& name,
                                   const std::filesystem::path& directory) {
  SaveFileState& save = session.Save;
  save.Name = name;
  save.Path = PathFrom(directory, PathOf(name));
  int errorNumber = 0;
  EntryKind kind = EntryKind::Missing;
  save.HasSaveFile =
      ResolvePlace(save.Path, save.Place, errorNumber) && LookAt(save.Place, kind, errorNumber);
  save.IsFile = kind == EntryKind::File;
  BindGoalFile(session.Goal, save);
  return ReadKeptGoal(session.Goal, session.Rules, save);
}

}  // namespace bw
