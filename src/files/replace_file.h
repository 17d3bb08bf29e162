#pragma once
// Replacing a file's whole content so that a failure never leaves half a file.
#include <filesystem>
#include <string>
#include <string_view>

#include "files/file_place.h"
#include "files/save_file_io.h"

namespace bw {

enum class ReplaceFailure {
  None,
  Write,            // the file itself could not be written
  Backup,           // "<name>.bak" could not be made; the file was left as it was
  BackupIsTheFile,  // "<name>.bak" is the very file to replace (a link to it)
  IsTheSaveFile,    // a file kept beside the save file is, or links to, it or its backup
};

struct ReplaceOptions {
  // Keep the old file as "<name>.bak" before it is replaced.
  bool KeepBackup = false;
  // A lock held on the file: it moves to the new file as that takes the name.
  FileLock* Lock = nullptr;
  // For a file kept beside the save file: the save file, whose text and
  // backup it must never take.
  const FilePlace* SaveFile = nullptr;
};

struct ReplaceResult {
  ReplaceFailure Failure = ReplaceFailure::None;
  int ErrorNumber = 0;    // the system's error number of the failure, never 0 on failure
  bool InPlace = false;   // written into the old file, the directory taking no new file
  int InPlaceReason = 0;  // and why no new file could take its name
};

// Writes `text` to a new file beside the target and renames it over the old
// one (the links of the place were followed when it was found, so a link
// stays a link; the new file keeps the old one's permission bits, and its
// owner and group where the system lets it; a file root makes in another
// user's folder is that user's). The backup is made the same way: a new file
// renamed over "<name>.bak", so a planted link there is replaced, never
// written through. Where the directory takes no new file or the file cannot
// be renamed over (a mount point, a sticky directory), and for a pipe or a
// device, the target is written in place without emptying it first. A file
// kept beside another is only ever written in place when it is a regular
// file: a link, a pipe or a device in its place is replaced. False on any
// failure, which leaves the old file (and an old backup) as they were and no
// new file behind.
bool ReplaceFile(const FilePlace& place, std::string_view text, const ReplaceOptions& options,
                 SaveFileIo& io, ReplaceResult& result);
bool ReplaceFile(const FilePlace& place, std::string_view text, const ReplaceOptions& options,
                 ReplaceResult& result);
// The same for a name found at this moment (links followed).
bool ReplaceFile(const std::filesystem::path& file, std::string_view text,
                 const ReplaceOptions& options, SaveFileIo& io, ReplaceResult& result);
bool ReplaceFile(const std::filesystem::path& file, std::string_view text,
                 const ReplaceOptions& options, ReplaceResult& result);

// Removes the file kept beside another (a goal cleared); none there is no
// failure. A link there is removed, never followed; one that is, or links
// to, the save file or its backup is left (IsTheSaveFile).
bool RemoveBeside(const FilePlace& place, const FilePlace& saveFile, ReplaceResult& result);

// How a replace would go, found out without changing anything, so that a
// save that cannot work is said at start rather than at the end.
enum class ReplaceMethod {
  Replace,     // a new file renamed over the old one, or a pipe or device written into
  InPlace,     // written into the old file: no new file can take its name
  Impossible,  // neither: ErrorNumber and Failure say why
};

struct ReplacePlan {
  ReplaceMethod Method = ReplaceMethod::Replace;
  ReplaceFailure Failure = ReplaceFailure::None;
  int ErrorNumber = 0;  // why the usual way is not open, for InPlace and Impossible
};

ReplacePlan PlanReplace(const FilePlace& place, bool keepBackup, SaveFileIo& io);
ReplacePlan PlanReplace(const FilePlace& place, bool keepBackup);
ReplacePlan PlanReplace(const std::filesystem::path& file, bool keepBackup, SaveFileIo& io);
ReplacePlan PlanReplace(const std::filesystem::path& file, bool keepBackup);

// The start of the names of the new files made beside `name`: short whatever
// the length of `name`, and particular to it.
std::string TemporaryPrefix(std::string_view name);

// Removes the new files that killed runs left beside the file and its backup
// (names of TemporaryPrefix, regular files of this user that no process is
// writing). Gives how many were removed.
int RemoveStaleTemporaries(const FilePlace& place);
int RemoveStaleTemporaries(const std::filesystem::path& file);

// Creates the file `place` names, empty, when nothing has that name, owned
// as ReplaceFile makes its new files. False with the system's error number
// when it cannot, a directory of that name included.
bool CreateIfMissing(const FilePlace& place, int& errorNumber);

// Removes the file `place` names when it is an empty regular file, as
// CreateIfMissing made it; anything else there (text, a link, a device) is
// left. True when it was removed.
bool RemoveIfEmpty(const FilePlace& place);

}  // namespace bw
