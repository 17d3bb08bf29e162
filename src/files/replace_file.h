#pragma once
// Replacing a file's whole content so that a failure never leaves half a file.
#include <filesystem>
#include <string_view>

#include "files/save_file_io.h"

namespace bw {

// Writes `text` to a temporary file beside the target and renames it over the
// old one (links are followed, so a link stays a link); `keepBackup` copies the
// old file to "<name>.bak" first. Where the directory takes no new file, or the
// target is a pipe or a device, the target is written in place. False with the
// system's error number on any failure; the old file is then left as it was.
bool ReplaceFile(const std::filesystem::path& file, std::string_view text, bool keepBackup,
                 SaveFileIo& io, int& errorNumber);
bool ReplaceFile(const std::filesystem::path& file, std::string_view text, bool keepBackup,
                 int& errorNumber);

}  // namespace bw
