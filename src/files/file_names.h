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

// True where a program started from a shortcut runs in the folder the
// shortcut names ("Start in", under Windows), which is then where it looks
// for files named without a folder.
bool HasStartInFolder();

// The device a file the run would open by this name stands for, in capitals
// ("CON"), or nothing: under Windows a device name ("con.sav", "NUL") opens a
// device instead of a file. Elsewhere such names are files.
std::optional<std::string> DeviceOfFileName(std::string_view name);

}  // namespace bw
