#pragma once
// Reading the @CIVILIZE section of rules.txt into the catalogue.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"

namespace bw {

// Reads the file into `catalogue` and resolves every prerequisite. On failure
// the result is false and `error` holds the message to stop with.
// The text is read in `encoding`; guessed (RulesEncodingOfText), it is UTF-8
// where that fits, else the code page that fits the advances' names.
bool ReadCatalogue(const std::filesystem::path& file, Catalogue& catalogue, std::string& error,
                   RulesEncoding encoding = RulesEncoding::Guess);
// The same from text already in memory (tests and fuzzing).
bool ReadCatalogueText(std::string_view text, Catalogue& catalogue, std::string& error,
                       RulesEncoding encoding = RulesEncoding::Guess);

// Fills the entry `index` from one advance line, UTF-8 (prerequisites not
// yet resolved).
void ParseAdvanceLine(Catalogue& catalogue, AdvanceIndex index, std::string_view line);

// One line of the file as characters, read in `encoding` (not Guess), at
// most 255 of them.
std::u32string DecodedRulesLine(std::string_view bytes, RulesEncoding encoding);

// The encoding named on the command line: "cp437", "cp1252" or "utf-8" (also
// "utf8"), in any case.
std::optional<RulesEncoding> RulesEncodingNamed(std::string_view name);

}  // namespace bw
