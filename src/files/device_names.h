#pragma once
// Windows reserves a few names for devices in every folder: "con.sav" opens
// the console, "nul" keeps nothing. A file the program reads or writes must
// not be one of them, or it waits on the keyboard or loses the history.
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// The device a file name (the last part of a path, UTF-8) stands for under
// Windows, in capitals ("CON", "COM1"), or nothing. As Windows reads it: any
// case, with or without an extension ("con.sav", "Aux.tar.gz"), blanks and
// dots at the end of the name or before the extension ignored ("nul ",
// "con .txt"). Tested on every system; only the Windows program refuses them.
std::optional<std::string> WindowsDeviceOf(std::string_view fileName);

// The last part of a path written with "/" or "\" (a drive's "C:" too).
std::string_view LastNameOf(std::string_view path);

}  // namespace bw
