#include "files/find_rules_file.h"

#include "files/file_names.h"

#include <string>
#include <string_view>
#include <system_error>

namespace bw {

namespace {

constexpr std::string_view kRulesFileName = "rules.txt";

// DOS names ignore case; only ASCII letters fold, as a DOS file system does.
bool NamesRulesFile(const std::string& name) {
  if (name.size() != kRulesFileName.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kRulesFileName[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> FindRulesFile(const std::filesystem::path& directory) {
  namespace fs = std::filesystem;
  try {
    std::error_code ec;
    fs::directory_iterator entries(directory, ec);
    if (ec) return std::nullopt;
    std::optional<std::string> best;
    for (const fs::directory_iterator end; entries != end; entries.increment(ec)) {
      if (ec) return std::nullopt;
      const std::string name = entries->path().filename().string();
      if (!NamesRulesFile(name)) continue;
      std::error_code kindError;
      if (entries->is_directory(kindError)) continue;
      if (name == kRulesFileName) return entries->path();
      if (!best || name < *best) best = name;
    }
    if (ec || !best) return std::nullopt;
    return directory / *best;
  } catch (...) {
    // Out of memory or a path that cannot be converted: treat as not found.
    return std::nullopt;
  }
}

std::optional<std::filesystem::path> LocateRulesFile(const std::filesystem::path& directory,
                                                     const std::filesystem::path& place) {
  if (place.empty()) return FindRulesFile(directory);
  const std::filesystem::path path = directory / place;  // an absolute place stays itself
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return std::nullopt;
  if (std::filesystem::is_directory(status)) return FindRulesFile(path);
  return path;
}

RulesSearch WhereRulesWereSought(const std::filesystem::path& directory,
                                 const std::filesystem::path& place) {
  std::filesystem::path searched =
      (place.empty() ? directory : directory / place).lexically_normal();
  // A folder named with a separator at its end is named without it.
  if (!searched.has_filename() && searched.has_relative_path()) searched = searched.parent_path();
  // A line feed in the name must not start a line of its own.
  std::string name;
  for (const char c : TextOfPath(searched))
    name += c == '\n' ? std::string("\\x0a") : std::string(1, c);
  std::error_code error;
  const bool there = place.empty() || std::filesystem::exists(searched, error);
  return {name, there};
}

}  // namespace bw
