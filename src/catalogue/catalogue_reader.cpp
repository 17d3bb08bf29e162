#include "catalogue/catalogue_reader.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/utf8.h"
#include "catalogue/lookups.h"
#include "catalogue/things_reader.h"
#include "files/dos_text_reader.h"
#include "files/file_access.h"

namespace bw {

namespace {

using Text = std::u32string_view;

constexpr std::string_view kTag = "@CIVILIZE";
constexpr char kCtrlZ = '\x1a';
constexpr std::size_t kTooManyAdvances = kMaxAdvances + 1;
// A line is read up to 255 characters; one of UTF-8 may take four bytes each.
constexpr std::size_t kLineBytes = 4 * kMaxLineLength;
constexpr std::size_t kAdvanceCommas = 6;  // seven fields

const char* const kTagNotFound = "text \"@CIVILIZE\" in rules.txt not found";
const char* const kTooMany = "Too many of advances in rules.txt";
const char* const kNoAdvances = "Error in rules.txt: no advances after @CIVILIZE";

// One line of the section as the file holds it, and where.
struct SectionLine {
  std::string Bytes;
  int Number = 0;  // the line's number in the file, from 1
};

// Positions count from 1 and a failed search gives 0, as the field rules are
// written that way: passing position 0 leaves the text unchanged.
std::size_t PositionOf(Text text, char32_t c) {
  const std::size_t found = text.find(c);
  return found == Text::npos ? 0 : found + 1;
}

Text Pass(Text rest, std::size_t position) { return position == 0 ? rest : rest.substr(position); }

// Blank means code 32 only; tabs and other control characters stay.
Text TrimSpaces(Text text) {
  const std::size_t first = text.find_first_not_of(U' ');
  if (first == Text::npos) return {};
  const std::size_t last = text.find_last_not_of(U' ');
  return text.substr(first, last - first + 1);
}

Text TrimEndBlanksAndTabs(Text text) {
  const std::size_t last = text.find_last_not_of(U" \t");
  return last == Text::npos ? Text{} : text.substr(0, last + 1);
}

Text Cut(Text text, std::size_t length) { return text.substr(0, std::min(text.size(), length)); }

// A prerequisite field: the three characters before its comma, the first of
// them dropped when it is not in "A".."z", and blanks or tabs after a
// two-letter abbreviation left off, as they are after the advance's own.
// Advances `rest` past the comma.
std::string TakePrerequisite(Text& rest) {
  const std::size_t comma = PositionOf(rest, U',');
  Text text = comma >= 4 ? rest.substr(comma - 4) : rest;
  if (!text.empty() && (text.front() < U'A' || text.front() > U'z')) text.remove_prefix(1);
  const std::size_t end = text.find(U',');
  const Text field = end == Text::npos ? Text{} : text.substr(0, end);
  rest = Pass(rest, comma);
  return Utf8Of(TrimEndBlanksAndTabs(Cut(field, kAbbrevLength)));
}

// The advance's own abbreviation: the first word of its comment, up to three
// characters. A blank or a tab ends it; what follows is a note ("; U3 <--
// Unlocked with event", "; CA<tab>13<tab>(Laboratory)").
std::string AbbreviationIn(Text comment) {
  const std::size_t first = comment.find_first_not_of(U" \t");
  if (first == Text::npos) return {};
  comment.remove_prefix(first);
  return Utf8Of(Cut(comment.substr(0, comment.find_first_of(U" \t")), kAbbrevLength));
}

void ParseLine(Catalogue& catalogue, AdvanceIndex index, Text line) {
  AdvanceRecord& record = catalogue.Records[index];
  const std::size_t firstComma = PositionOf(line, U',');
  const Text name = firstComma == 0 ? Text{} : line.substr(0, firstComma - 1);
  record.Name = Utf8Of(Cut(TrimSpaces(name), kNameLength));
  Text rest = Pass(line, firstComma);
  for (int field = 2; field <= 3; ++field) rest = Pass(rest, PositionOf(rest, U','));
  record.Prereq1Abbrev = TakePrerequisite(rest);
  record.Prereq2Abbrev = TakePrerequisite(rest);
  rest = Pass(rest, PositionOf(rest, U','));
  record.Abbrev = AbbreviationIn(Pass(rest, PositionOf(rest, U';')));
  if (record.Abbrev == "...") catalogue.RepeatableIndex = index;
}

bool BeginsWithTag(const std::string& line) { return line.starts_with(kTag); }

// Where the section ends, as the game's own files end it: an empty line (or
// one of blanks and tabs only), a comment, the next section, the end of the
// text; and a line without a comma, which has no fields at all. Any other
// line is an advance line, however short.
bool EndsSection(std::string_view line) {
  if (line.find_first_not_of(" \t") == std::string_view::npos) return true;
  if (line.front() == ';' || line.front() == '@') return true;
  return line.find(',') == std::string_view::npos;
}

bool HasByteBeyondAscii(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The name field of a line as the file holds it.
std::string_view NameBytes(const SectionLine& line) {
  return std::string_view(line.Bytes).substr(0, line.Bytes.find(','));
}

bool NamesFit(CodePage page, const std::vector<SectionLine>& lines) {
  for (const SectionLine& line : lines) {
    for (const char c : NameBytes(line)) {
      const auto byte = static_cast<std::uint8_t>(c);
      if (byte >= 0x80 && !IsLetterByte(page, byte)) return false;
    }
  }
  return true;
}

// UTF-8 where the whole text is UTF-8 and more than ASCII; else the code page
// under which every byte beyond ASCII in the advances' names is a letter:
// the DOS page wherever it fits (the game's own files), the Windows page
// where only it does ("Schie\xdfpulver", "Th\xe9ologie"); the DOS page, as
// ever, where neither does.
RulesEncoding GuessEncoding(std::string_view text, const std::vector<SectionLine>& lines) {
  if (HasByteBeyondAscii(text) && IsUtf8(text)) return RulesEncoding::Utf8;
  if (NamesFit(CodePage::Dos437, lines)) return RulesEncoding::Dos437;
  if (NamesFit(CodePage::Windows1252, lines)) return RulesEncoding::Windows1252;
  return RulesEncoding::Dos437;
}

}  // namespace

std::u32string DecodedRulesLine(std::string_view bytes, RulesEncoding encoding) {
  std::u32string line;
  if (encoding == RulesEncoding::Utf8) {
    line = CodePointsOf(bytes);
  } else {
    const CodePage page =
        encoding == RulesEncoding::Windows1252 ? CodePage::Windows1252 : CodePage::Dos437;
    for (const char byte : bytes) line += CharacterOf(page, static_cast<std::uint8_t>(byte));
  }
  if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
  return line;
}

namespace {

std::string FieldsMissing(const SectionLine& line, std::size_t commas) {
  return "Error in rules.txt: line " + std::to_string(line.Number) + " is not an advance: it has " +
         std::to_string(commas + 1) +
         " fields parted by commas where an advance has 7 and a comment";
}

// The lines of the section, as the file holds them; false when the tag is
// not found.
bool SectionLines(std::string_view text, std::vector<SectionLine>& lines) {
  DosTextReader reader(text, kLineBytes);
  std::string line;
  int number = 0;
  while (!reader.AtEnd() && !BeginsWithTag(line)) {
    reader.ReadLine(line);
    ++number;
  }
  // A tag on the last line has no section after it, so it counts as missing.
  if (reader.AtEnd()) return false;
  for (;;) {
    reader.ReadLine(line);
    ++number;
    if (EndsSection(line)) return true;
    lines.push_back({line, number});
    // A 120th line is too many, whatever follows it.
    if (lines.size() == kTooManyAdvances) return true;
  }
}

// Reads the section into a fresh catalogue, so that a failure leaves the
// caller's catalogue as it was.
bool ReadSection(std::string_view text, RulesEncoding encoding, Catalogue& catalogue,
                 std::string& error) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  text = text.substr(0, text.find(kCtrlZ));
  std::vector<SectionLine> lines;
  if (!SectionLines(text, lines)) {
    error = kTagNotFound;
    return false;
  }
  if (encoding == RulesEncoding::Guess) encoding = GuessEncoding(text, lines);
  auto result = std::make_unique<Catalogue>();
  result->Encoding = encoding;
  result->FirstIndex = 0;
  for (std::size_t i = 0; i < lines.size() && i < kTooManyAdvances - 1; ++i) {
    const std::u32string line = DecodedRulesLine(lines[i].Bytes, encoding);
    const auto commas = static_cast<std::size_t>(std::count(line.begin(), line.end(), U','));
    if (commas < kAdvanceCommas) {
      error = FieldsMissing(lines[i], commas);
      return false;
    }
    ParseLine(*result, static_cast<AdvanceIndex>(i), line);
  }
  if (lines.size() == kTooManyAdvances) {
    error = kTooMany;
    return false;
  }
  if (lines.empty()) {
    error = kNoAdvances;
    return false;
  }
  const auto count = static_cast<int>(lines.size());
  result->LastIndex = static_cast<AdvanceIndex>(count - 1);
  result->NilIndex = static_cast<AdvanceIndex>(count);
  result->NoIndex = static_cast<AdvanceIndex>(count + 1);
  result->Records[result->NilIndex].Abbrev = "nil";
  result->Records[result->NoIndex].Abbrev = "no";
  // Only now are all abbreviations known, so a prerequisite may name a later line.
  for (int i = result->FirstIndex; i <= result->LastIndex; ++i) {
    AdvanceRecord& record = result->Records[static_cast<std::size_t>(i)];
    for (auto [abbrev, target] : {std::pair{&record.Prereq1Abbrev, &record.Prereq1},
                                  std::pair{&record.Prereq2Abbrev, &record.Prereq2}}) {
      if (!FindAbbreviation(*result, *abbrev, *target)) {
        error = "Error in rules.txt: prerequisite " + *abbrev + " does not exist";
        return false;
      }
    }
  }
  // The other sections add what the advances allow; they stop nothing.
  ReadThings(text, *result);
  catalogue = std::move(*result);
  return true;
}

char FoldedAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void ParseAdvanceLine(Catalogue& catalogue, AdvanceIndex index, std::string_view line) {
  ParseLine(catalogue, index, CodePointsOf(line));
}

bool ReadCatalogueText(std::string_view text, Catalogue& catalogue, std::string& error,
                       RulesEncoding encoding) {
  return ReadSection(text, encoding, catalogue, error);
}

bool ReadCatalogue(const std::filesystem::path& file, Catalogue& catalogue, std::string& error,
                   RulesEncoding encoding) {
  ReadFailure failure;
  std::FILE* stream = OpenForReading(file, &failure);
  if (stream == nullptr) {
    // The section is not found, as ever, and the reason follows.
    error = std::string(kTagNotFound) + ": " + ReadFailureText(failure);
    return false;
  }
  // The whole text first: whether it is UTF-8 is a question of all of it.
  const std::string text = ReadTextBytes(stream);
  std::fclose(stream);
  return ReadSection(text, encoding, catalogue, error);
}

std::optional<RulesEncoding> RulesEncodingNamed(std::string_view name) {
  std::string folded;
  for (const char c : name) folded += FoldedAscii(c);
  if (folded == "cp437") return RulesEncoding::Dos437;
  if (folded == "cp1252") return RulesEncoding::Windows1252;
  if (folded == "utf-8" || folded == "utf8") return RulesEncoding::Utf8;
  return std::nullopt;
}

}  // namespace bw
