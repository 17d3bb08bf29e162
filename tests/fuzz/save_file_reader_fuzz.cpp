// Any bytes as a save file against the example catalogue: the reader reports
// a fault or gives a count and advances that the history may replay.
#include <unistd.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "game/byte_stack.h"
#include "game/research_history.h"
#include "game/save_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

const bw::Catalogue& ExampleCatalogue() {
  static const std::unique_ptr<bw::Catalogue> catalogue = [] {
    auto read = std::make_unique<bw::Catalogue>();
    std::string error;
    Check(bw::ReadCatalogue(BW_SOURCE_DIR "/examples/rules.txt", *read, error));
    return read;
  }();
  return *catalogue;
}

// One scratch file for the whole run, removed at exit.
struct ScratchFile {
  ScratchFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bw-fuzz-save-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    Check(fd >= 0);
    ::close(fd);
    Path = pattern;
  }
  ~ScratchFile() { std::filesystem::remove(Path); }
  std::filesystem::path Path;
};

void CheckCount(std::string_view line) {
  int value = -7;
  if (bw::ParseFreeAdvanceCount(line, value)) {
    Check(value >= 0 && value <= bw::kMaxFreeAdvances);
  } else {
    Check(value == -7);  // left untouched on failure
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckCount(bytes);
  CheckCount(bytes.substr(0, bytes.find_first_of("\r\n")));

  static ScratchFile scratch;
  {
    std::FILE* file = std::fopen(scratch.Path.c_str(), "wb");
    Check(file != nullptr);
    Check(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    Check(std::fclose(file) == 0);
  }
  const bw::Catalogue& catalogue = ExampleCatalogue();
  const bw::SaveFileContents contents = bw::ReadSaveFile(scratch.Path, catalogue);
  Check(contents.Error != bw::SaveFileError::CannotRead);
  if (contents.Error == bw::SaveFileError::BadCount) {
    Check(!contents.HasCount && contents.Advances.empty());
  }
  if (!contents.HasCount) return 0;
  Check(contents.FreeAdvances >= 0 && contents.FreeAdvances <= bw::kMaxFreeAdvances);
  // Lines beyond the first become advances one by one: never more of them
  // than there are line ends.
  std::size_t lineEnds = 0;
  for (const char ch : bytes) lineEnds += ch == '\r' || ch == '\n' ? 1 : 0;
  Check(contents.Advances.size() <= lineEnds);
  for (const bw::AdvanceIndex index : contents.Advances) Check(index <= catalogue.NoIndex);

  // Replay as the program does at start: the file's advances onto the redo
  // stack, then redo while the history accepts.
  bw::ResearchHistory history;
  bw::SetFreeAdvances(history, contents.FreeAdvances);
  for (const bw::AdvanceIndex index : contents.Advances) {
    Check(bw::HistoryQueueRedo(history, index));
  }
  while (bw::HistoryRedo(history)) {
  }
  Check(history.Done().Size == contents.Advances.size());
  Check(history.StepCount() ==
        1 - history.FreeAdvanceCount() + static_cast<int>(history.Done().Size));
  // The oldest line of the file is the first advance recorded.
  const std::vector<std::uint8_t> done = bw::StackElements(history.Done());
  Check(std::equal(done.begin(), done.end(), contents.Advances.rbegin()));
  return 0;
}
