#pragma once
// What the Windows file code shares about the lock of a save file.
#include <filesystem>

#include "files/save_file_io.h"

namespace bw {

// True when `lock` sits on `file` itself (a folder that took no new file
// for the lock's own file): that file must then be written in place, since
// Windows renames no file over an open one.
bool LockIsOnTheFile(const FileLock& lock, const std::filesystem::path& file);

}  // namespace bw
