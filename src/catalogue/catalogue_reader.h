#pragma once
// Reading the @CIVILIZE section of rules.txt into the catalogue.
#include <filesystem>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"

namespace bw {

// Reads the file into `catalogue` and resolves every prerequisite. On failure
// the result is false and `error` holds the message to stop with.
bool ReadCatalogue(const std::filesystem::path& file, Catalogue& catalogue, std::string& error);
// The same from text already in memory (tests and fuzzing).
bool ReadCatalogueText(std::string_view text, Catalogue& catalogue, std::string& error);

// Fills the entry `index` from one advance line (prerequisites not yet resolved).
void ParseAdvanceLine(Catalogue& catalogue, AdvanceIndex index, std::string_view line);

}  // namespace bw
