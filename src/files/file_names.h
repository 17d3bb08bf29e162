#pragma once
// The names the player gives on the command line and in the environment, as
// text and as paths. Windows hands its programs these as UTF-16; the program
// holds them as UTF-8 text, so that any name reaches the file system whole
// and shows right in messages. Elsewhere they are bytes, taken as they come.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The arguments after the program's name.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// The value of an environment variable, or nothing when it is not set.
std::optional<std::string> EnvironmentText(const char* name);

// A name from the command line or the environment as a path.
std::filesystem::path PathOf(std::string_view name);

// A path as UTF-8 text, for messages.
std::string TextOfPath(const std::filesystem::path& path);

// `place` (a name from the command line or the environment) taken from
// `directory` as the system takes it: an absolute one stands alone; under
// Windows a share (\\server\share), a "\\?\" name, a name from the root
// of the drive ("\Games") or from a drive's own folder ("C:Games") each go
// where Windows sends them (windows_paths.h).
std::filesystem::path PathFrom(const std::filesystem::path& directory,
                               const std::filesystem::path& place);

// `path` with "." and ".." resolved as far as its names go and no separator
// at its end, for a message (a share and a "\\?\" name keep their form).
std::filesystem::path NormalPath(const std::filesystem::path& path);

// An entry of a folder: its name (UTF-8) and whether it is, or links to, a
// folder itself.
struct FolderEntry {
  std::string Name;
  bool Folder = false;
};
// The entries of `directory` ("." and ".." left out), or nothing when it
// cannot be listed. Under Windows listed by Windows itself, so a folder
// named with "\\?\" or longer than 260 characters lists as any.
std::optional<std::vector<FolderEntry>> FolderEntries(const std::filesystem::path& directory);

// What a name leads to, links followed; a name that cannot be looked at
// leads to nothing, with the system's error number in `errorNumber` if given.
enum class PathKind { Missing, Folder, Other };
PathKind KindOfPath(const std::filesystem::path& path, int* errorNumber = nullptr);

// The system the program runs on, for the texts that name its ways (--help
// says "/?" and Windows' error numbers there, signals elsewhere).
enum class HostSystem { Posix, Windows };
HostSystem ThisSystem();

// True where a program started from a shortcut runs in the folder the
// shortcut names ("Start in", under Windows), which is then where it looks
// for files named without a folder.
bool HasStartInFolder();

// The device a file the run would open by this name stands for, in capitals
// ("CON"), or nothing: under Windows a device name ("con.sav", "NUL") opens a
// device instead of a file. Elsewhere such names are files.
std::optional<std::string> DeviceOfFileName(std::string_view name);

}  // namespace bw
