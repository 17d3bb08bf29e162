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

// What a run that finds no rules.txt says, in lines parted by line feeds:
// "Error: file RULES.TXT is missing", then where it looked (the folder
// LocateRulesFile searched, or the file `place` named; a place that does not
// exist is said to be missing) and how to name another place (on a line of
// its own when both would not fit in 80 columns), and on Windows where to
// name the game's folder for a start from Explorer or a shortcut.
std::string RulesMissingText(const std::filesystem::path& directory,
                             const std::filesystem::path& place);

}  // namespace bw
