// The whole program on a scripted terminal, the fuzzer's bytes typed as keys.
// The first byte picks the rules and the save file the run starts from; every
// later byte is one entry of a table of keys. The script ends by answering
// the exit question, and a run that saves must leave a file the reader takes
// back whole.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "game/save_file.h"
#include "support/headless_program.h"
#include "support/rules_text.h"
#include "support/scripted_terminal.h"
#include "support/temp_directory.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string ReadText(const char* path) {
  std::ifstream stream(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// One keyboard entry: a key, or a short sequence typed as one (the exit
// question answered, a pause before the next key).
std::vector<std::vector<bw::KeyPress>> KeyTable() {
  std::vector<std::vector<bw::KeyPress>> table;
  for (const std::string_view name :
       {"ESC",        "CTRL-ESC",  "BS",      "CTRL-BS",   "TAB",        "SHIFT-TAB", "ENTER",
        "CTRL-ENTER", "F1",        "F2",      "F3",        "F4",         "F5",        "F6",
        "F7",         "F8",        "F9",      "F10",       "F11",        "F12",       "HOME",
        "UP",         "PGUP",      "LEFT",    "KP5",       "RIGHT",      "END",       "DN",
        "PGDN",       "INS",       "DEL",     "CTRL-LEFT", "CTRL-RIGHT", "CTRL-END",  "CTRL-PGDN",
        "CTRL-HOME",  "CTRL-PGUP", "CTRL-UP", "CTRL-DN",   "KP4",        "KP6",       "KP8",
        "KP2",        "KP5-NUM",   "CTRL-A",  "CTRL-H",    "CTRL-M",     "CTRL-Z",    "WAIT"}) {
    table.push_back({bw::KeyFor(name)});
  }
  for (int ch = 32; ch < 127; ++ch) {
    const char c = static_cast<char>(ch);
    table.push_back({bw::KeyFor(std::string_view(&c, 1))});
  }
  table.push_back(bw::Keys({"F10", "WAIT", "n"}));
  table.push_back(bw::Keys({"F10", "WAIT", "ESC"}));
  table.push_back(bw::Keys({"F10", "y"}));  // typed ahead: flushed, the question stays
  // Undo and redo in bursts, the way a player walks through the history.
  table.push_back(bw::Keys({"BS", "BS", "BS", "BS", "BS"}));
  table.push_back(bw::Keys({"CTRL-RIGHT", "CTRL-RIGHT", "CTRL-RIGHT", "CTRL-RIGHT"}));
  table.push_back(bw::Keys({"ENTER", "ENTER", "ENTER", "ENTER", "ENTER", "ENTER"}));
  return table;
}

// A small game: six advances need nothing, one builds on two others, one is
// never researchable, and "..." is the repeatable advance.
std::string SmallRules() {
  return bw::test::RulesText({
      {"Alphabet", "nil", "nil", "Alp"},
      {"Bronze Working", "nil", "nil", "Bro"},
      {"Ceremonial Burial", "nil", "nil", "Cer"},
      {"Writing", "Alp", "nil", "Wri"},
      {"Horseback Riding", "nil", "nil", "Hor"},
      {"Masonry", "nil", "nil", "Mas"},
      {"Code of Laws", "Alp", "Wri", "CoL"},
      {"Future Technology", "nil", "nil", "..."},
      {"Secret", "no", "nil", "Sec"},
  });
}

struct Start {
  const std::string* Rules;
  std::optional<std::string> SaveText;  // none: no save file named
};

std::string RepeatedLines(std::string_view first, std::string_view line, int count) {
  std::string text(first);
  for (int i = 0; i < count; ++i) (text += line) += "\r\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string small = SmallRules();
  static const std::string example = ReadText(BW_SOURCE_DIR "/examples/rules.txt");
  static const std::vector<Start> starts = {
      {&small, std::nullopt},
      {&small, ""},
      {&small, "2\r\nCoL\r\nWri\r\nAlp\r\n"},
      {&small, "0\r\nCer\r\nXyz\r\nAlp\r\n"},        // read with an error: backup
      {&small, RepeatedLines("0\r\n", "...", 141)},  // the step limit
      {&small, RepeatedLines("$78\r\n", "Mas", 3)},  // 120 free advances
      {&example, std::nullopt},
      {&example, "1\r\nMon\r\nCoL\r\nAlp\r\nBro\r\n"},
  };
  static const std::vector<std::vector<bw::KeyPress>> table = KeyTable();
  if (size == 0 || size > 4096) return 0;

  const Start& start = starts[data[0] % starts.size()];
  bw::HeadlessSetup setup;
  setup.Rules = *start.Rules;
  if (start.SaveText) {
    setup.Params = {"game.sav"};
    setup.SaveText = start.SaveText;
  }
  for (std::size_t i = 1; i < size; ++i) {
    const std::vector<bw::KeyPress>& entry = table[data[i] % table.size()];
    setup.Keys.insert(setup.Keys.end(), entry.begin(), entry.end());
  }
  // Leave whatever is open, then exit with Y.
  const std::vector<bw::KeyPress> ending =
      bw::Keys({"WAIT", "ESC", "WAIT", "ESC", "WAIT", "ESC", "WAIT", "F10", "WAIT", "y"});
  setup.Keys.insert(setup.Keys.end(), ending.begin(), ending.end());
  setup.Draws = {static_cast<int>(size), 3, 1, 4, 1, 5};

  const bw::HeadlessResult result = bw::RunHeadless(setup);
  // A good catalogue and a file the program made itself: no fatal stop, ever.
  Check(result.KeysRanOut || result.ExitCode == 0);
  Check(result.Restores >= 1 || result.KeysRanOut);
  if (result.ExitCode != 0 || !start.SaveText) return 0;

  // What the program saved reads back without an error.
  Check(result.SaveFile.has_value());
  auto catalogue = std::make_unique<bw::Catalogue>();
  std::string error;
  Check(bw::ReadCatalogueText(*start.Rules, *catalogue, error));
  const bw::test::TempDirectory directory("fuzz-key");
  const bw::SaveFileContents contents =
      bw::ReadSaveFile(directory.Write("game.sav", *result.SaveFile), *catalogue);
  Check(contents.Error == bw::SaveFileError::None);
  Check(contents.HasCount || result.SaveFile->empty());
  return 0;
}
