#include "session/taken_back_note.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "files/dos_text_reader.h"
#include "files/file_access.h"
#include "files/replace_file.h"

namespace bw {

namespace {

// A note is one short line; anything longer is no note.
constexpr std::size_t kNoteBytes = 256;
// Its line ends as the save file's beside it.
constexpr std::string_view kLineEnd = "\r\n";

std::string HashOf(std::string_view text) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  constexpr std::string_view hex = "0123456789abcdef";
  std::string digits;
  for (int shift = 28; shift >= 0; shift -= 4) digits += hex[(hash >> shift) & 0xf];
  return digits;
}

// The advance lines of a save file's text: every line after the first.
int AdvanceLines(std::string_view saved) {
  const auto ends = std::count(saved.begin(), saved.end(), '\n');
  return ends > 0 ? static_cast<int>(ends - 1) : 0;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The note's line, or nothing when there is none to read.
std::optional<std::string> ReadNote(const FilePlace& note, const FilePlace& saveFile) {
  const std::unique_ptr<std::FILE, FileCloser> handle(OpenForReading(note, nullptr, &saveFile));
  if (!handle) return std::nullopt;
  DosTextReader reader(handle.get(), kMaxLineLength, kNoteBytes);
  std::string line;
  reader.ReadLine(line);
  return line + std::string(kLineEnd);
}

}  // namespace

std::string TakenBackNoteText(int takenBack, std::string_view saved) {
  return std::to_string(takenBack) + " " + HashOf(saved) + std::string(kLineEnd);
}

int TakenBackFromNote(std::string_view note, std::string_view saved, int lines) {
  if (note.ends_with('\n')) note.remove_suffix(1);
  if (note.ends_with('\r')) note.remove_suffix(1);
  const std::size_t blank = note.find(' ');
  if (blank == 0 || blank == std::string_view::npos || note.substr(blank + 1) != HashOf(saved))
    return 0;
  int count = 0;
  for (const char c : note.substr(0, blank)) {
    if (c < '0' || c > '9' || count > lines) return 0;
    count = count * 10 + (c - '0');
  }
  return count <= lines ? count : 0;
}

int ReadTakenBackNote(TakenBackNote& note, const SaveFileState& save, int lines) {
  int errorNumber = 0;
  note.Bound = save.HasSaveFile && save.IsFile &&
               PlaceBeside(save.Place, kTakenBackSuffix, note.Place, errorNumber);
  if (!note.Bound) return 0;
  // Holding the save file's lock, no other run writes beside it either.
  RemoveStaleTemporaries(note.Place);
  const std::optional<std::string> text = ReadNote(note.Place, save.Place);
  note.Written = text.value_or("");
  return text ? TakenBackFromNote(*text, save.Written, lines) : 0;
}

int PeekTakenBackNote(const SaveFileState& save, int lines) {
  FilePlace note;
  int errorNumber = 0;
  if (!save.IsFile || !PlaceBeside(save.Place, kTakenBackSuffix, note, errorNumber)) return 0;
  const std::optional<std::string> text = ReadNote(note, save.Place);
  return text ? TakenBackFromNote(*text, save.Written, lines) : 0;
}

WriteResult WriteTakenBackNote(TakenBackNote& note, const SaveFileState& save, int takenBack,
                               SaveFailure& failure) {
  if (!note.Bound) return WriteResult::Unchanged;
  const std::string text = takenBack > 0 ? TakenBackNoteText(takenBack, save.Written) : "";
  if (text == note.Written) return WriteResult::Unchanged;
  ReplaceResult result;
  ReplaceOptions options;
  options.SaveFile = &save.Place;
  const bool written = text.empty() ? RemoveBeside(note.Place, save.Place, result)
                                    : ReplaceFile(note.Place, text, options, result);
  if (!written) {
    failure = {result.Failure, result.ErrorNumber};
    // The old note would send the next start to a step the player left: it
    // goes, so that the next start records everything again, as told.
    ReplaceResult removal;
    if (!text.empty() && RemoveBeside(note.Place, save.Place, removal)) note.Written.clear();
    return WriteResult::Failed;
  }
  note.Written = text;
  return WriteResult::Written;
}

int NoteTakesBack(const TakenBackNote& note, const SaveFileState& save) {
  return TakenBackFromNote(note.Written, save.Written, AdvanceLines(save.Written));
}

}  // namespace bw
