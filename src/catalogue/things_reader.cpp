#include "catalogue/things_reader.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "files/dos_text_reader.h"

namespace bw {
namespace {

using Text = std::u32string_view;

// A line may hold UTF-8, four bytes to a character.
constexpr std::size_t kLineBytes = 4 * kMaxLineLength;
// The fields of a unit line: its name, the advance that makes it obsolete,
// ... and the advance that allows it. Every edition's line has them there.
constexpr std::size_t kUnitObsoleteField = 1;
constexpr std::size_t kUnitAllowedField = 12;
constexpr std::size_t kImproveAllowedField = 3;

// A section's tag alone on its line, whatever blanks or comment follow.
bool IsTag(std::string_view line, std::string_view tag) {
  if (!line.starts_with(tag)) return false;
  const std::string_view rest = line.substr(tag.size());
  return rest.empty() || rest.front() == ' ' || rest.front() == '\t' || rest.front() == ';';
}

// A section ends at an empty line, a comment or the next section.
bool EndsSection(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos || line.front() == ';' ||
         line.front() == '@';
}

// The lines of the sections that name what the advances allow, each as the
// file holds it (the first section of each tag; none when the file has no
// such section), found in one reading of the text.
struct ThingSections {
  std::vector<std::string> Improve, WonderEnds, Units;
};

ThingSections ThingSectionsOf(std::string_view text) {
  ThingSections sections;
  const std::array<std::pair<std::string_view, std::vector<std::string>*>, 3> tags{{
      {"@IMPROVE", &sections.Improve},
      {"@ENDWONDER", &sections.WonderEnds},
      {"@UNITS", &sections.Units},
  }};
  std::array<bool, 3> found{};
  std::vector<std::string>* into = nullptr;
  DosTextReader reader(text, kLineBytes);
  std::string line;
  while (reader.ReadLine(line)) {
    if (into != nullptr && !EndsSection(line)) {
      into->push_back(line);
      continue;
    }
    // The line that ends a section may be the next one's tag.
    into = nullptr;
    for (std::size_t i = 0; i < tags.size(); ++i) {
      if (found[i] || !IsTag(line, tags[i].first)) continue;
      found[i] = true;
      into = tags[i].second;
      break;
    }
  }
  return sections;
}

Text Trimmed(Text text) {
  const std::size_t first = text.find_first_not_of(U" \t");
  if (first == Text::npos) return {};
  return text.substr(first, text.find_last_not_of(U" \t") - first + 1);
}

// The fields before the line's comment, parted by commas, each trimmed.
std::vector<std::string> FieldsOf(std::string_view bytes, RulesEncoding encoding) {
  const std::u32string line = DecodedRulesLine(bytes, encoding);
  const Text fields = Text(line).substr(0, Text(line).find(U';'));
  std::vector<std::string> result;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t comma = fields.find(U',', begin);
    const Text field = fields.substr(begin, comma == Text::npos ? Text::npos : comma - begin);
    result.push_back(Utf8Of(Trimmed(field)));
    if (comma == Text::npos) return result;
    begin = comma + 1;
  }
}

// The advance an abbreviation field names ("nil" and "no" included); none
// for a field that names nothing of this file.
std::optional<AdvanceIndex> AdvanceIn(const Catalogue& catalogue, const std::string& field) {
  AdvanceIndex index = 0;
  if (field.empty() || CodePointsOf(field).size() > kAbbrevLength) return std::nullopt;
  if (!FindAbbreviation(catalogue, field, index)) return std::nullopt;
  return index;
}

std::string NameIn(const std::string& field) {
  std::u32string name = CodePointsOf(field);
  if (name.size() > kThingNameLength) name.resize(kThingNameLength);
  return Utf8Of(name);
}

// One thing from `fields`; none when the line lacks its name or the
// advance that allows it.
std::optional<ThingRecord> ThingOf(const Catalogue& catalogue,
                                   const std::vector<std::string>& fields, ThingKind kind,
                                   std::size_t allowedField, std::optional<std::size_t> endField) {
  if (fields.size() <= allowedField || fields[0].empty()) return std::nullopt;
  const std::optional<AdvanceIndex> allowed = AdvanceIn(catalogue, fields[allowedField]);
  if (!allowed) return std::nullopt;
  ThingRecord thing;
  thing.Kind = kind;
  thing.Name = NameIn(fields[0]);
  thing.AllowedBy = *allowed;
  thing.EndedBy = catalogue.NilIndex;
  if (endField && fields.size() > *endField) {
    thing.EndedBy = AdvanceIn(catalogue, fields[*endField]).value_or(catalogue.NilIndex);
  }
  return thing;
}

void ReadImprovements(const std::vector<std::string>& lines, const std::vector<std::string>& ends,
                      Catalogue& catalogue) {
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const bool wonder = i >= kBuildingLines;
    const std::vector<std::string> fields = FieldsOf(lines[i], catalogue.Encoding);
    std::optional<ThingRecord> thing =
        ThingOf(catalogue, fields, wonder ? ThingKind::Wonder : ThingKind::Building,
                kImproveAllowedField, std::nullopt);
    if (!thing) continue;
    const std::size_t w = i - kBuildingLines;
    if (wonder && w < ends.size()) {
      const std::vector<std::string> end = FieldsOf(ends[w], catalogue.Encoding);
      // "Ele" or "Ele  ; ends the Great Library": the first word counts.
      const std::string word = end[0].substr(0, end[0].find_first_of(" \t"));
      thing->EndedBy = AdvanceIn(catalogue, word).value_or(catalogue.NilIndex);
    }
    catalogue.Things.push_back(std::move(*thing));
  }
}

void ReadUnits(const std::vector<std::string>& lines, Catalogue& catalogue) {
  for (const std::string& line : lines) {
    std::optional<ThingRecord> unit =
        ThingOf(catalogue, FieldsOf(line, catalogue.Encoding), ThingKind::Unit, kUnitAllowedField,
                kUnitObsoleteField);
    if (unit) catalogue.Things.push_back(std::move(*unit));
  }
}

}  // namespace

void ReadThings(std::string_view text, Catalogue& catalogue) {
  catalogue.Things.clear();
  const ThingSections sections = ThingSectionsOf(text);
  ReadImprovements(sections.Improve, sections.WonderEnds, catalogue);
  ReadUnits(sections.Units, catalogue);
}

}  // namespace bw
