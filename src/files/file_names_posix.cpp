/*
 * Handles names as the bytes they come in: text and paths convert without re-encoding, and joining
 * or normalising works on the names alone. Only listing a folder and asking a name's kind reach
 * the disk, and both turn a file system error into their result.
 */
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "files/file_names.h"

namespace bw {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  // With argc 0 there is no program name to skip, so the range stays empty.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::optional<std::string> EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::filesystem::path PathOf(std::string_view name) { return std::filesystem::path(name); }

std::optional<std::string> DeviceOfFileName(std::string_view) { return std::nullopt; }

std::string TextOfPath(const std::filesystem::path& path) { return path.native(); }

std::filesystem::path PathFrom(const std::filesystem::path& directory,
                               const std::filesystem::path& place) {
  return directory / place;  // an absolute place stays itself
}

std::filesystem::path NormalPath(const std::filesystem::path& path) {
  // "a/b/../c/" becomes "a/c/" here and "a/c" below; "/" has no relative path and stays.
  std::filesystem::path normal = path.lexically_normal();
  // A folder named with a separator at its end is named without it.
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal;
}

std::optional<std::vector<FolderEntry>> FolderEntries(const std::filesystem::path& directory) {
  namespace fs = std::filesystem;
  try {
    std::error_code ec;
    fs::directory_iterator entries(directory, ec);
    if (ec) return std::nullopt;
    std::vector<FolderEntry> found;
    for (const fs::directory_iterator end; entries != end; entries.increment(ec)) {
      if (ec) return std::nullopt;
      std::error_code kindError;
      // An error of its own keeps an entry that cannot be looked at from ending the listing; it
      // counts as no folder.
      found.push_back({entries->path().filename().string(), entries->is_directory(kindError)});
    }
    // A failed increment makes the iterator equal to the end, so the error is caught here and no
    // partial list is returned.
    if (ec) return std::nullopt;
    return found;
  } catch (...) {
    // Out of memory: as a folder that cannot be listed.
    return std::nullopt;
  }
}

PathKind KindOfPath(const std::filesystem::path& path, int* errorNumber) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) {
    if (errorNumber != nullptr) *errorNumber = error ? error.value() : ENOENT;
    return PathKind::Missing;
  }
  return std::filesystem::is_directory(status) ? PathKind::Folder : PathKind::Other;
}

bool HasStartInFolder() { return false; }

HostSystem ThisSystem() { return HostSystem::Posix; }

}  // namespace bw
