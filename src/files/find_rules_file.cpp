/*
 * Finds the rules file by listing a directory and comparing names, so the match does not depend on
 * the file system's own case rules. LocateRulesFile settles whether a place is a file or a folder
 * and hands folders to FindRulesFile. WhereRulesWereSought makes the same choice of path again, to
 * word a message.
 */
#include "files/find_rules_file.h"

#include "files/file_names.h"

#include <string>
#include <string_view>
#include <vector>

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
  const std::optional<std::vector<FolderEntry>> entries = FolderEntries(directory);
  if (!entries) return std::nullopt;
  const std::string* best = nullptr;
  for (const FolderEntry& entry : *entries) {
    if (entry.Folder || !NamesRulesFile(entry.Name)) continue;
    if (entry.Name == kRulesFileName) return directory / PathOf(entry.Name);
    // Whatever order the entries come in, the smallest name in byte order is kept: of "Rules.txt"
    // and "RULES.TXT" the latter, as 'U' sorts before 'u'. The pointer stays good because the list
    // outlives it.
    if (best == nullptr || entry.Name < *best) best = &entry.Name;
  }
  if (best == nullptr) return std::nullopt;
  return directory / PathOf(*best);
}

std::optional<std::filesystem::path> LocateRulesFile(const std::filesystem::path& directory,
                                                     const std::filesystem::path& place) {
  if (place.empty()) return FindRulesFile(directory);
  const std::filesystem::path path = PathFrom(directory, place);
  switch (KindOfPath(path)) {
    case PathKind::Missing:
      return std::nullopt;
    case PathKind::Folder:
      return FindRulesFile(path);
    case PathKind::Other:
      break;
  }
  // A file named outright may have any name; only a search in a folder asks for rules.txt.
  return path;
}

RulesSearch WhereRulesWereSought(const std::filesystem::path& directory,
                                 const std::filesystem::path& place) {
  const std::filesystem::path searched =
      NormalPath(place.empty() ? directory : PathFrom(directory, place));
  // A line feed in the name must not start a line of its own.
  std::string name;
  for (const char c : TextOfPath(searched))
    name += c == '\n' ? std::string("\\x0a") : std::string(1, c);
  const bool there = place.empty() || KindOfPath(searched) != PathKind::Missing;
  return {name, there};
}

}  // namespace bw
