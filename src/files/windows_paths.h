#pragma once
// Path names as Windows reads them, as text (UTF-8). A name is taken from a
// folder by its form: "C:\Games" stands alone, "\Games" starts at the root
// of the folder's drive, "C:Games" goes on from drive C's own current
// folder, "\\server\share\Games" is a share on the network, and "\\?\" or
// "\\.\" before a name hands it to Windows as it is (long names, device
// names), so nothing may be changed after such a prefix: no "." or ".."
// resolved, no "/" turned into "\". Pure text work, tested on every system;
// only the Windows program uses it for its files.
#include <string>
#include <string_view>

namespace bw {

enum class WindowsPathForm {
  Relative,       // "game.sav", "saves\game.sav": from the current folder
  DriveRelative,  // "C:game.sav", "C:": from drive C's current folder
  RootRelative,   // "\saves\game.sav": from the root of the current drive
  Absolute,       // "C:\saves\game.sav"
  Unc,            // "\\server\share\game.sav" (also with "/")
  Verbatim,       // "\\?\C:\Games", "\\.\C:\Games", "\\?\UNC\server\share": as it is
};

WindowsPathForm WindowsPathFormOf(std::string_view path);

// The part of `path` that no ".." goes above: "C:\", "\\server\share\",
// "\\?\C:\", "\\?\UNC\server\share\", "\\.\COM1" (all of a verbatim name
// that has no folder after its volume), "\" for a root-relative name, "C:"
// for a drive-relative one, "" for a relative one. Separators as given.
std::string_view WindowsRootOf(std::string_view path);

// `name` taken from the folder `directory` (a name of the Absolute, Unc or
// Verbatim form) as Windows takes it, with "\" between the parts and "."
// and ".." resolved (never above the root, and never after a "\\?\"
// prefix, where Windows reads them as names). A name that stands alone is
// itself, made normal; a drive-relative name on another drive than the
// folder's is given as it is, for Windows to find that drive's folder.
std::string JoinWindowsPath(std::string_view directory, std::string_view name);

// `path` with "\" between its parts, "." and ".." resolved and no separator
// at its end but that of a root ("C:\"); a verbatim name as it is.
std::string NormalWindowsPath(std::string_view path);

// The folder a file's name is in and its last part: "C:\Games\g.sav" gives
// "C:\Games" and "g.sav", "C:\g.sav" gives "C:\" (a root keeps its
// separator: "\\?\C:" would name the volume, not its folder), "g.sav"
// gives "." and "g.sav".
struct WindowsPathParts {
  std::string Folder;
  std::string Name;
};
WindowsPathParts SplitWindowsPath(std::string_view path);

}  // namespace bw
