#include "files/find_rules_file.h"

#include "files/file_names.h"

#include <string>
#include <string_view>
#include <vector>

namespace bw {

namespace {

constexpr std::string_view kRulesFileName = "rules.txt";
constexpr std::size_t kWindowColumns = 80;

// The columns a UTF-8 text takes, one a character.
std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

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
  return path;
}

std::string RulesMissingText(const std::filesystem::path& directory,
                             const std::filesystem::path& place) {
  const std::filesystem::path searched =
      NormalPath(place.empty() ? directory : PathFrom(directory, place));
  // A line feed in the name must not start a line of its own.
  std::string name;
  for (const char c : TextOfPath(searched))
    name += c == '\n' ? std::string("\\x0a") : std::string(1, c);
  // A place that is not there was never looked in: it is said so.
  const bool there = place.empty() || KindOfPath(searched) != PathKind::Missing;
  const std::string where = there ? "Looked in " + name : name + " does not exist";
  // A line wider than the window wraps (a console opened by a double click
  // is 80 columns): the other place then goes on a line of its own.
  const std::string_view other = "(another place: --rules or BRINDLEWORTHERAM_RULES)";
  const bool fits = Columns(where) + 1 + other.size() <= kWindowColumns;
  std::string text = "Error: file RULES.TXT is missing\n" + where + (fits ? " " : "\n");
  text += other;
  if (const std::optional<std::string> hint = RulesPlaceHint()) text += "\n" + *hint;
  return text;
}

}  // namespace bw
