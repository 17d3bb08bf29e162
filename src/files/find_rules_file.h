#pragma once
// Finding rules.txt in a directory as a DOS file system would.
#include <filesystem>
#include <optional>
#include <string>

namespace bw {

// Finds rules.txt in `directory` whatever the case of its name: an entry named
// exactly "rules.txt" wins, then the others in byte order of their names.
// Directories do not count. Nothing found gives no value.
std::optional<std::filesystem::path> FindRulesFile(const std::filesystem::path& directory);

// Where rules.txt is for a run started in `directory`. An empty `place`: found
// in `directory` as above. Otherwise `place` (a relative one taken from
// `directory`) is the rules file itself, or, when it is a directory, the one
// the file is found in. Nothing there gives no value.
std::optional<std::filesystem::path> LocateRulesFile(const std::filesystem::path& directory,
                                                     const std::filesystem::path& place);

// Where LocateRulesFile looked: the folder it searched, or the file `place`
// named, as text for a message (a line feed in it written "\x0a", so that it
// starts no line of its own), and whether that place is there at all.
struct RulesSearch {
  std::string Searched;
  bool There = true;
};
RulesSearch WhereRulesWereSought(const std::filesystem::path& directory,
                                 const std::filesystem::path& place);

}  // namespace bw
