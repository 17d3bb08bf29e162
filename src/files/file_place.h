#pragma once
// Where a file named at start is, found once and held: the folder its name is
// in and the file its links lead to, both kept open for the run. Every later
// write, backup, lock and clean-up works in those folders, so a name, a link
// or a folder swapped on the way to them afterwards redirects nothing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// A folder held open. Moves, never copies: it closes what it holds.
class Folder {
public:
  Folder() = default;
  ~Folder();
  Folder(Folder&& other) noexcept;
  Folder& operator=(Folder&& other) noexcept;
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  bool IsOpen() const { return Handle != -1; }

  // POSIX: the directory's descriptor; Windows: a handle that keeps the
  // folder from being renamed or removed while it is held.
  std::intptr_t Handle = -1;
  // Its name when opened, for the systems that work by name (Windows).
  std::filesystem::path Path;
};

// Opens `directory` to be held; false with the system's error set.
bool OpenFolder(const std::filesystem::path& directory, Folder& folder);
// A second hold on the same folder; false with the system's error set.
bool CopyFolder(const Folder& folder, Folder& copy);

struct FilePlace {
  Folder NameFolder;    // where the name is: its backup and the files kept beside it
  std::string Name;     // the name's last part
  Folder TargetFolder;  // where the file its links led to at start is
  std::string Target;   // that file's last part
  // A file kept beside another (the goal, the note of steps taken back): no
  // link is followed, and it is never written into anything but a file of
  // its own.
  bool Beside = false;

  bool IsOpen() const { return TargetFolder.IsOpen(); }
};

// Follows `file`'s links to the file that holds the text (a missing one is
// the file to create) and holds both folders. False with the system's error
// number when a folder cannot be opened or the links go round.
bool ResolvePlace(const std::filesystem::path& file, FilePlace& place, int& errorNumber);

// A link on the way to a file that another user owns and that leads to a
// file not that user's (or to none): following it would lend the rights of
// the user running to the link's owner, so ResolvePlace refuses it (EACCES).
struct ForeignLinkFound {
  std::filesystem::path Link;  // as reached from the name given
  std::string Owner;           // the link's owner: a user's name or number
};

// The first such link on the way to `file`, its folders' links included.
std::optional<ForeignLinkFound> ForeignLink(const std::filesystem::path& file);
// Why it is refused: "g.sav is a link of user bob to a file not theirs,
// which is not followed".
std::string ForeignLinkText(const ForeignLinkFound& link);

// The file named `place`'s name and `suffix`, in the name's folder.
bool PlaceBeside(const FilePlace& place, std::string_view suffix, FilePlace& beside,
                 int& errorNumber);

// What stands in a file's place, as far as reading and writing it care.
enum class EntryKind {
  Missing,
  File,  // a regular file
  Directory,
  Link,    // a symbolic link (only seen where no link is followed)
  Null,    // the null device: reads as empty, takes every write
  Pipe,    // a pipe or a socket
  Device,  // any other device, a terminal included: no file to read or write
};

// The kind of the entry `place` names, links not followed. False with the
// system's error number when it cannot be told.
bool LookAt(const FilePlace& place, EntryKind& kind, int& errorNumber);

// True when `beside` is, or links to, the file `place` names or its backup:
// a file kept beside the save file must never take the save file's text.
bool IsFileOrBackup(const FilePlace& beside, const FilePlace& place);

}  // namespace bw
