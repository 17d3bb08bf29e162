#pragma once
// Reading the @CIVILIZE section of rules.txt into the catalogue.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"

namespace bw {

// Finds rules.txt in `directory` whatever the case of its name: an entry named
// exactly "rules.txt" wins, then the others in byte order of their names.
// Directories do not count. Nothing found gives no value.
std::optional<std::filesystem::path> FindRulesFile(const std::filesystem::path& directory);

// Reads the file into `catalogue` and resolves every prerequisite. On failure
// the result is false and `error` holds the message to stop with.
bool ReadCatalogue(const std::filesystem::path& file, Catalogue& catalogue, std::string& error);
// The same from text already in memory (tests and fuzzing).
bool ReadCatalogueText(std::string_view text, Catalogue& catalogue, std::string& error);

// Fills the entry `index` from one advance line (prerequisites not yet resolved).
void ParseAdvanceLine(Catalogue& catalogue, AdvanceIndex index, std::string_view line);

}  // namespace bw
