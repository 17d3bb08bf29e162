#pragma once
// Finding rules.txt in a directory as a DOS file system would.
#include <filesystem>
#include <optional>

namespace bw {

// Finds rules.txt in `directory` whatever the case of its name: an entry named
// exactly "rules.txt" wins, then the others in byte order of their names.
// Directories do not count. Nothing found gives no value.
std::optional<std::filesystem::path> FindRulesFile(const std::filesystem::path& directory);

}  // namespace bw
