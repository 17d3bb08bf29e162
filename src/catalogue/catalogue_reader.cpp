#include "catalogue/catalogue_reader.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "catalogue/lookups.h"
#include "files/dos_text_reader.h"
#include "files/file_access.h"

namespace bw {

namespace {

constexpr std::string_view kTag = "@CIVILIZE";
constexpr std::size_t kShortestAdvanceLine = 41;  // 40 characters or fewer end the section
constexpr int kTooManyAdvances = kMaxAdvances + 1;

const char* const kTagNotFound = "text \"@CIVILIZE\" in rules.txt not found";
const char* const kTooMany = "Too many of advances in rules.txt";
const char* const kNoAdvances = "Error in rules.txt: no advances after @CIVILIZE";

// Positions count from 1 and a failed search gives 0, as the field rules are
// written that way: passing position 0 leaves the text unchanged.
std::size_t PositionOf(std::string_view text, char c) {
  const std::size_t found = text.find(c);
  return found == std::string_view::npos ? 0 : found + 1;
}

std::string_view Pass(std::string_view rest, std::size_t position) {
  return position == 0 ? rest : rest.substr(position);
}

// Blank means code 32 only; tabs and other control characters stay.
std::string_view TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string_view Cut(std::string_view text, std::size_t length) {
  return text.substr(0, std::min(text.size(), length));
}

// A prerequisite field: the three characters before its comma, the first of
// them dropped when it is not in "A".."z". Advances `rest` past the comma.
std::string TakePrerequisite(std::string_view& rest) {
  const std::size_t comma = PositionOf(rest, ',');
  std::string_view text = comma >= 4 ? rest.substr(comma - 4) : rest;
  if (!text.empty()) {
    const auto first = static_cast<unsigned char>(text.front());
    if (first < 'A' || first > 'z') text.remove_prefix(1);
  }
  const std::size_t end = text.find(',');
  const std::string_view field =
      end == std::string_view::npos ? std::string_view{} : text.substr(0, end);
  rest = Pass(rest, comma);
  return std::string(Cut(field, kAbbrevLength));
}

bool BeginsWithTag(const std::string& line) { return line.starts_with(kTag); }

bool IsAdvanceLine(const std::string& line) {
  return line.size() >= kShortestAdvanceLine && line.front() != ';' && line.front() != '@';
}

// Reads the section from `reader` into a fresh catalogue, so that a failure
// leaves the caller's catalogue as it was. Each accepted line is parsed as it
// is read: parsing cannot fail and touches only its own entry, so no line
// needs to be kept until the end of the section.
bool ReadSection(DosTextReader& reader, Catalogue& catalogue, std::string& error) {
  auto result = std::make_unique<Catalogue>();
  std::string line;
  while (!reader.AtEnd() && !BeginsWithTag(line)) reader.ReadLine(line);
  // A tag on the last line has no section after it, so it counts as missing.
  if (reader.AtEnd()) {
    error = kTagNotFound;
    return false;
  }
  reader.ReadLine(line);
  result->FirstIndex = 0;
  int count = 0;
  while (IsAdvanceLine(line)) {
    ParseAdvanceLine(*result, static_cast<AdvanceIndex>(count), line);
    ++count;
    if (count == kTooManyAdvances) {
      error = kTooMany;
      return false;
    }
    reader.ReadLine(line);
  }
  if (count == 0) {
    error = kNoAdvances;
    return false;
  }
  result->LastIndex = static_cast<AdvanceIndex>(count - 1);
  result->NilIndex = static_cast<AdvanceIndex>(count);
  result->NoIndex = static_cast<AdvanceIndex>(count + 1);
  result->Records[result->NilIndex].Abbrev = "nil";
  result->Records[result->NoIndex].Abbrev = "no";
  // Only now are all abbreviations known, so a prerequisite may name a later line.
  for (int i = result->FirstIndex; i <= result->LastIndex; ++i) {
    AdvanceRecord& record = result->Records[static_cast<std::size_t>(i)];
    for (auto [text, target] : {std::pair{&record.Prereq1Abbrev, &record.Prereq1},
                                std::pair{&record.Prereq2Abbrev, &record.Prereq2}}) {
      if (!FindAbbreviation(*result, *text, *target)) {
        error = "Error in rules.txt: prerequisite " + *text + " does not exist";
        return false;
      }
    }
  }
  catalogue = std::move(*result);
  return true;
}

}  // namespace

void ParseAdvanceLine(Catalogue& catalogue, AdvanceIndex index, std::string_view line) {
  AdvanceRecord& record = catalogue.Records[index];
  const std::size_t firstComma = PositionOf(line, ',');
  const std::string_view name =
      firstComma == 0 ? std::string_view{} : line.substr(0, firstComma - 1);
  record.Name = std::string(Cut(TrimSpaces(name), kNameLength));
  std::string_view rest = Pass(line, firstComma);
  for (int field = 2; field <= 3; ++field) rest = Pass(rest, PositionOf(rest, ','));
  record.Prereq1Abbrev = TakePrerequisite(rest);
  record.Prereq2Abbrev = TakePrerequisite(rest);
  rest = Pass(rest, PositionOf(rest, ','));
  const std::string_view comment = Pass(rest, PositionOf(rest, ';'));
  record.Abbrev = std::string(Cut(TrimSpaces(comment), kAbbrevLength));
  if (record.Abbrev == "...") catalogue.RepeatableIndex = index;
}

bool ReadCatalogueText(std::string_view text, Catalogue& catalogue, std::string& error) {
  DosTextReader reader(text);
  return ReadSection(reader, catalogue, error);
}

bool ReadCatalogue(const std::filesystem::path& file, Catalogue& catalogue, std::string& error) {
  ReadFailure failure;
  std::FILE* stream = OpenForReading(file, &failure);
  if (stream == nullptr) {
    // The section is not found, as ever, and the reason follows.
    error = std::string(kTagNotFound) + ": " + ReadFailureText(failure);
    return false;
  }
  DosTextReader reader(stream);
  const bool ok = ReadSection(reader, catalogue, error);
  std::fclose(stream);
  return ok;
}

}  // namespace bw
