/*
 * Turns a game's history into the text of a save file and such a text back into a count and a list
 * of advances. Reading opens the file, parses the first line as the count, then takes one advance
 * from each further line until the end or the first line it refuses; the outcome, good or bad,
 * comes back in one SaveFileContents. Writing builds the whole text in memory first and hands it
 * to ReplaceFile. Reading does not touch a ResearchHistory: the caller gets the advances newest
 * first, the order in which HistoryQueueRedo expects them.
 */
#include "game/save_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>

#include "base/utf8.h"
#include "catalogue/lookups.h"
#include "files/dos_text_reader.h"
#include "files/file_access.h"
#include "files/replace_file.h"

namespace bw {

namespace {

// Gives -1 for anything that is no digit in the base: 'a' becomes 10, which base 16 accepts and
// base 10 refuses.
int DigitValue(char c, int base) {
  int digit = -1;
  if (c >= '0' && c <= '9')
    digit = c - '0';
  else if (c >= 'a' && c <= 'f')
    digit = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    digit = c - 'A' + 10;
  return digit < base ? digit : -1;
}

// True when `text` is nothing but abbreviations of advances run together,
// each in full, "a".."z" folded: the rest of a line that lost its line end.
bool RunTogetherAbbreviations(const Catalogue& catalogue, std::string_view text) {
  // reachable[i]: the first i characters are whole abbreviations.
  std::vector<bool> reachable(text.size() + 1, false);
  // The empty prefix starts the chain. Marks are only set further right, so one pass from left to
  // right finds every split; with three-character abbreviations a text of six is reached through
  // 0, 3 and 6.
  reachable[0] = true;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!reachable[at]) continue;
    for (int i = catalogue.FirstIndex; i <= catalogue.LastIndex && i < kCatalogueEntries; ++i) {
      const std::string& abbrev = catalogue.Records[static_cast<std::size_t>(i)].Abbrev;
      if (!abbrev.empty() && StartsFolded(text.substr(at), abbrev))
        reachable[at + abbrev.size()] = true;
    }
  }
  // Position 0 is reachable from the start, so without the first test an empty rest, as after a
  // lone abbreviation, would count as run together.
  return !text.empty() && reachable[text.size()];
}

enum class AdvanceLine { Advance, NoAdvance, RunTogether };

// What an advance line records: the entry its first three characters name,
// which must be an advance (not the nil or the no entry), with nothing after
// them but blanks or the text of a name, never the abbreviations of further
// advances that lost their line ends.
AdvanceLine ReadAdvanceLine(const Catalogue& catalogue, std::string_view line,
                            AdvanceIndex& index) {
  AdvanceIndex found = 0;
  if (!FindAbbreviation(catalogue, line, found) || found < catalogue.FirstIndex ||
      found > catalogue.LastIndex)
    return AdvanceLine::NoAdvance;
  // The min matters for a line shorter than an abbreviation: substr throws when its start lies
  // past the end.
  std::string_view rest = line.substr(std::min(line.size(), kAbbrevLength));
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  if (RunTogetherAbbreviations(catalogue, rest)) return AdvanceLine::RunTogether;
  // Set only here, so a refused line leaves the caller's index alone.
  index = found;
  return AdvanceLine::Advance;
}

// unique_ptr does not call its deleter for a null pointer, so a file that failed to open never
// reaches fclose.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

// Writes `value` only on success. "$1F" gives 31 and "-0" gives 0, while "-3" and "121" are
// refused.
bool ParseFreeAdvanceCount(std::string_view line, int& value) {
  std::size_t pos = 0;
  while (pos < line.size() && line[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < line.size() && (line[pos] == '+' || line[pos] == '-')) {
    negative = line[pos] == '-';
    ++pos;
  }
  int base = 10;
  if (pos < line.size() && line[pos] == '$') {
    base = 16;
    ++pos;
  }
  // Refuses a line with no digits at all: empty, blank, or just a sign or "$".
  if (pos == line.size()) return false;
  // Every value above the limit is refused, so the magnitude stops growing
  // there and a digit string of any length cannot overflow.
  int magnitude = 0;
  for (; pos < line.size(); ++pos) {
    const int digit = DigitValue(line[pos], base);
    if (digit < 0) return false;
    // The largest value this can reach is 120 * 16 + 15 = 1935. Later digits are still checked but
    // no longer added.
    if (magnitude <= kMaxFreeAdvances) magnitude = magnitude * base + digit;
  }
  if (magnitude > kMaxFreeAdvances || (negative && magnitude != 0)) return false;
  value = magnitude;
  return true;
}

bool PrepareSaveFile(const std::filesystem::path& file, int& errorNumber) {
  return CreateIfMissing(file, errorNumber);
}

namespace {

SaveFileContents ReadFrom(FileHandle handle, const ReadFailure& failure,
                          const Catalogue& catalogue) {
  SaveFileContents contents;
  if (!handle) {
    contents.Error = SaveFileError::CannotRead;
    contents.Failure = failure;
    return contents;
  }
  DosTextReader reader(handle.get());
  std::string line;
  // An empty file is no error: it comes back with Error None and HasCount false, which tells it
  // apart from a file with a bad count.
  if (!reader.AtEnd()) {
    reader.ReadLine(line);
    // As some Windows editors begin a text.
    if (line.starts_with(kUtf8ByteOrderMark)) line.erase(0, kUtf8ByteOrderMark.size());
    int count = 0;
    if (!ParseFreeAdvanceCount(line, count)) {
      contents.Error = SaveFileError::BadCount;
    } else {
      contents.HasCount = true;
      contents.FreeAdvances = count;
      for (int number = 2; !reader.AtEnd(); ++number) {
        reader.ReadLine(line);
        AdvanceIndex index = 0;
        // With the list full, one more line is treated as a bad one without being parsed, so the
        // list never grows past the limit.
        const AdvanceLine read = contents.Advances.size() == kMaxSaveFileAdvances
                                     ? AdvanceLine::NoAdvance
                                     : ReadAdvanceLine(catalogue, line, index);
        if (read == AdvanceLine::RunTogether) {
          contents.Error = SaveFileError::RunTogether;
          contents.Line = number;
          break;
        }
        if (read == AdvanceLine::NoAdvance) {
          // The count and the advances read before the bad line stay in the result.
          contents.Error = SaveFileError::BadAdvance;
          break;
        }
        contents.Advances.push_back(index);
      }
    }
  }
  // The reader takes a read error for the end of the text; a history cut
  // short that way must not pass for the whole one.
  contents.CutShort = reader.CutShort();
  if (std::ferror(handle.get()) != 0) {
    // Copied before anything else can change errno.
    const int code = errno;
    // Starts afresh so that no count, advance or parse error from the partial text survives beside
    // CannotRead.
    contents = SaveFileContents{};
    contents.Error = SaveFileError::CannotRead;
    contents.Failure.ErrorNumber = code != 0 ? code : EIO;
  }
  return contents;
}

}  // namespace

SaveFileContents ReadSaveFile(const std::filesystem::path& file, const Catalogue& catalogue) {
  ReadFailure failure;
  FileHandle handle(OpenForReading(file, &failure));
  return ReadFrom(std::move(handle), failure, catalogue);
}

SaveFileContents ReadSaveFile(const FilePlace& place, const Catalogue& catalogue) {
  ReadFailure failure;
  FileHandle handle(OpenForReading(place, &failure));
  return ReadFrom(std::move(handle), failure, catalogue);
}

std::string SaveFileErrorMessage(const SaveFileContents& contents, std::string_view name) {
  std::string text = SaveFileErrorMessage(contents.Error, name);
  // Only these two errors have more to tell than the shared text; for None the message stays
  // empty.
  if (contents.Error == SaveFileError::CannotRead) text += ": " + ReadFailureText(contents.Failure);
  if (contents.Error == SaveFileError::RunTogether)
    text += ": line " + std::to_string(contents.Line) + " holds more than one";
  return text;
}

std::string SaveFileErrorMessage(SaveFileError error, std::string_view name) {
  std::string text;
  switch (error) {
    case SaveFileError::None:
      return text;
    case SaveFileError::CannotRead:
      text = "Error: cannot read ";
      break;
    case SaveFileError::BadCount:
      text = "Error reading ";
      break;
    case SaveFileError::BadAdvance:
    case SaveFileError::RunTogether:
      text = "Error reading an advance from ";
      break;
  }
  text.append(name);
  return text;
}

std::string SaveFileText(const ResearchHistory& history, const Catalogue& catalogue) {
  std::string text = std::to_string(history.FreeAdvanceCount()) + "\r\n";
  // With A, B and C recorded and C, then B undone, the redo stack holds C below B and the done
  // stack A. The two loops write C, B, A: newest first, wherever the undo point stands. That point
  // itself is not saved.
  for (const AdvanceIndex advance : StackElements(history.Redo())) {
    text += AbbreviationOf(catalogue, advance);
    text += "\r\n";
  }
  const std::vector<AdvanceIndex> done = StackElements(history.Done());
  for (auto it = done.rbegin(); it != done.rend(); ++it) {
    text += AbbreviationOf(catalogue, *it);
    text += "\r\n";
  }
  return text;
}

bool WriteSaveFile(const std::filesystem::path& file, const ResearchHistory& history,
                   const Catalogue& catalogue, const ReplaceOptions& options, SaveFileIo& io,
                   ReplaceResult& result) {
  return ReplaceFile(file, SaveFileText(history, catalogue), options, io, result);
}

bool WriteSaveFile(const std::filesystem::path& file, const ResearchHistory& history,
                   const Catalogue& catalogue, bool keepBackup, int& errorNumber) {
  SystemSaveFileIo io;
  ReplaceOptions options;
  options.KeepBackup = keepBackup;
  ReplaceResult result;
  if (WriteSaveFile(file, history, catalogue, options, io, result)) return true;
  // Set only on failure; after a success the caller's errorNumber keeps its old value.
  errorNumber = result.ErrorNumber;
  return false;
}

}  // namespace bw
