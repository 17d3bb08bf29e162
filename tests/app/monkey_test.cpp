// A monkey at the keyboard: thousands of random keys on catalogues of 1, 2,
// 40 and 119 advances. After every key the history, the strip and the window
// stack must agree with each other, and a box, prompt or help page that
// closes must give back the screen it covered. The run ends by saving, and
// the file must read back as the history the program held.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "catalogue/catalogue_reader.h"
#include "game/save_file.h"
#include "support/headless_program.h"
#include "support/rules_text.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"
#include "support/temp_directory.h"
#include "terminal/key_name.h"

namespace bw {
namespace {

// The first two letters count in base 26, so abbreviations stay distinct below 676; the third adds
// only variety. For i = 30 they are B (30 / 26 = 1), e (30 % 26 = 4) and c (210 % 26 = 2): "Bec".
// The capital keeps them apart from the words "nil" and "no".
std::string AbbreviationFor(int i) {
  std::string abbrev;
  abbrev += static_cast<char>('A' + i / 26 % 26);
  abbrev += static_cast<char>('a' + i % 26);
  abbrev += static_cast<char>('a' + (i * 7) % 26);
  return abbrev;
}

// `count` advances: the first few need nothing, the others up to two earlier
// ones, one needs "no", and the last is the repeatable "...".
std::string MonkeyRules(int count, std::vector<std::string>& abbrevs) {
  // Seeded by the count alone, so runs of the same size share one catalogue whatever their key
  // seed. The distribution below may pick other prerequisites under another standard library, as
  // only the engine's numbers are fixed by the standard.
  std::mt19937 random(static_cast<std::uint32_t>(count));
  // The caller gets the abbreviations in catalogue order through this parameter, to type them
  // later; the "..." takes the last place unless it would be the only advance.
  abbrevs.clear();
  for (int i = 0; i < count; ++i)
    abbrevs.push_back(i == count - 1 && count > 1 ? "..." : AbbreviationFor(i));
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::string first = "nil";
    std::string second = "nil";
    // Prerequisites come only from the 20 advances before this one, so no cycle can arise: advance
    // 4 draws from 0 to 3, advance 50 from 30 to 49. The last advance is left out and needs
    // nothing.
    if (i >= 4 && i < count - 1) {
      std::uniform_int_distribution<int> earlier(std::max(0, i - 20), i - 1);
      first = abbrevs[static_cast<std::size_t>(earlier(random))];
      // About two in three get a second prerequisite, which may be the same as the first.
      if (random() % 3 != 0) second = abbrevs[static_cast<std::size_t>(earlier(random))];
    }
    // Replaces whatever was drawn for the middle advance, number 20 of 40 or 59 of 119; the
    // catalogues of 1 and 2 have none.
    if (count > 10 && i == count / 2) second = "no";
    lines.push_back(test::AdvanceLine("Monkey advance " + std::to_string(i), first, second,
                                      abbrevs[static_cast<std::size_t>(i)]));
  }
  return test::Section(lines);
}

// A key without a name becomes the empty string, so LastKey can be compared and printed for every
// key.
std::string NameOf(const KeyPress& key) { return KeyNameOf(key).value_or(""); }

// Whether closing the window opened by `opening` with `closing` must give
// back exactly the screen from before `opening`.
bool ClosesCleanly(const std::string& opening, const std::string& closing) {
  static const std::set<std::string> kIdle = {"ESC",       "CTRL-ESC",  "F2",        "F8",
                                              "HOME",      "END",       "PGUP",      "PGDN",
                                              "CTRL-PGUP", "CTRL-PGDN", "SHIFT-TAB", "CTRL-ENTER"};
  if (opening == " ") return kIdle.count(closing) != 0;  // the full name
  const bool letter = opening.size() == 1 && opening[0] >= 'A' && opening[0] <= 'z';
  if (letter) return closing == "ESC";  // the prompt, left
  if (opening == "F1" || opening == "F10" || opening == "+" || opening == "-") {
    return closing != "y" && closing != "Y";  // help, question, refusal
  }
  return false;
}

// Taken when the window stack grows: the depth and the screen from before the growth, and the key
// that caused it.
struct Snapshot {
  std::size_t Depth;
  ScreenModel Model;
  std::string Opening;
};

// Forwards to the scripted terminal and checks the program before every key.
class CheckingTerminal : public Terminal {
public:
  explicit CheckingTerminal(Terminal& inner) : Inner(inner) {}
  void Present(const ScreenModel& model) override { Inner.Present(model); }
  void PresentNotice(const std::vector<std::string>& lines) override {
    Inner.PresentNotice(lines);
  }
  bool KeyWaiting() override { return Inner.KeyWaiting(); }
  void Restore() override { Inner.Restore(); }
  int Lines() override { return Inner.Lines(); }
  int Columns() override { return Inner.Columns(); }
  KeyPress ReadKey() override {
    if (Watched != nullptr) Check(*Watched);
    // One broken invariant is enough: end the run there.
    if (::testing::Test::HasFatalFailure()) throw ScriptExhausted{};
    const KeyPress key = Inner.ReadKey();
    SizeReported = SizeReported || IsSizeReport(key);
    LastKey = NameOf(key);
    ++KeysChecked;
    return key;
  }

  // Set once the program exists, since the program needs this terminal to be built first. While it
  // is null, keys pass through unchecked.
  const Program* Watched = nullptr;
  std::string LastKey;
  long KeysChecked = 0;
  // Counts the screen comparisons really made, so that the test can tell a clean run from one that
  // compared next to nothing.
  long RestoresChecked = 0;
  // The history as it stood at the last key: what the save file must hold.
  int SavedCount = 0;
  // The redo steps as StackElements lists them, then the done steps in reverse: redo {a, b} and
  // done {c, d} give a, b, d, c. This must equal the order in which ReadSaveFile returns them.
  std::vector<AdvanceIndex> SavedAdvances;

private:
  void Check(const Program& program) {
    // A new size lays the screen out afresh: what windows covered before it
    // is no longer what they must leave.
    if (SizeReported) Open.clear();
    SizeReported = false;
    const ResearchHistory& history = program.Game.History();
    const std::vector<std::uint8_t> done = StackElements(history.Done());
    const std::vector<std::uint8_t> redo = StackElements(history.Redo());
    ASSERT_EQ(history.StepCount(), 1 - history.FreeAdvanceCount() + static_cast<int>(done.size()))
        << "after " << LastKey;
    AdvanceSet known;
    for (const std::uint8_t advance : done) known.Insert(advance);
    ASSERT_TRUE(known == history.Known()) << "known set and done stack differ after " << LastKey;

    const std::vector<std::uint8_t> widths = StackElements(program.Game.Room().Widths);
    int sum = 0;
    for (const std::uint8_t width : widths) sum += width;
    ASSERT_EQ(sum, program.Game.Room().NextColumn - 1) << "after " << LastKey;
    ASSERT_EQ(widths.size(), done.size()) << "one block per recorded step, after " << LastKey;

    const std::vector<Window*>& stack = program.Display.Stack;
    std::set<const Window*> seen;
    for (const Window* window : stack) {
      ASSERT_TRUE(seen.insert(window).second) << "a window twice on the stack";
      ASSERT_TRUE(window->Open && window->Shown);
      ASSERT_TRUE(1 <= window->Left && window->Left <= window->Right &&
                  window->Right <= kScreenColumns);
      ASSERT_TRUE(1 <= window->Top && window->Top <= window->Bottom &&
                  window->Bottom <= program.Display.Model.Rows)
          << "a window beyond the screen's " << program.Display.Model.Rows << " rows";
      ASSERT_EQ(window->Beneath.size(),
                static_cast<std::size_t>((window->Right - window->Left + 1) *
                                         (window->Bottom - window->Top + 1)));
    }

    const std::size_t depth = stack.size();
    const ScreenModel& model = program.Display.Model;
    if (depth > PreviousDepth) {
      Open.push_back({PreviousDepth, PreviousModel, LastKey});
    } else if (depth < PreviousDepth) {
      while (!Open.empty() && Open.back().Depth >= depth) {
        const Snapshot snapshot = std::move(Open.back());
        Open.pop_back();
        if (snapshot.Depth == depth && ClosesCleanly(snapshot.Opening, LastKey)) {
          ++RestoresChecked;
          ASSERT_TRUE(snapshot.Model.Cells == model.Cells)
              << "\"" << snapshot.Opening << "\" closed by \"" << LastKey
              << "\" left a changed screen: " << DiffScreens(snapshot.Model, model);
        }
      }
    }
    PreviousDepth = depth;
    PreviousModel = model;
    SavedCount = history.FreeAdvanceCount();
    SavedAdvances.assign(redo.begin(), redo.end());
    SavedAdvances.insert(SavedAdvances.end(), done.rbegin(), done.rend());
  }

  Terminal& Inner;
  bool SizeReported = false;
  std::size_t PreviousDepth = 0;
  ScreenModel PreviousModel;
  std::vector<Snapshot> Open;
};

// The keys of one run: mostly single keys typed as the program waits, now and
// then a typed abbreviation, an undo or redo burst, or keys typed ahead.
std::vector<KeyPress> MonkeyKeys(std::mt19937& random, int count,
                                 const std::vector<std::string>& abbrevs) {
  // F10 and "y" are missing here on purpose: a confirmed exit would end the run early. F10 comes
  // only in the bursts below, which answer no.
  static const std::vector<std::string> kNames = {
      "ESC",        "CTRL-ESC", "BS",        "CTRL-BS",    "TAB",      "SHIFT-TAB", "ENTER",
      "CTRL-ENTER", "F1",       "F2",        "F3",         "F4",       "F5",        "F6",
      "F7",         "F8",       "F9",        "F11",        "F12",      "HOME",      "UP",
      "PGUP",       "LEFT",     "KP5",       "RIGHT",      "END",      "DN",        "PGDN",
      "INS",        "DEL",      "CTRL-LEFT", "CTRL-RIGHT", "CTRL-END", "CTRL-PGDN", "CTRL-HOME",
      "CTRL-PGUP",  "CTRL-UP",  "CTRL-DN",   "KP4",        "KP6",      "KP8",       "KP2",
      "KP5-NUM",    "CTRL-A",   "CTRL-Z",    " ",          "+",        "-",         ".",
      "1",          "a",        "Z",         "q",          "x"};
  std::vector<KeyPress> keys;
  // The pause makes the script wait until the program asks for a key, so the key does not count as
  // typed ahead.
  auto type = [&](const std::string& name) {
    keys.push_back(kScriptPause);
    keys.push_back(KeyFor(name));
  };
  // Each typed key takes two entries, pause and key, so 1500 keys mean about 3000 entries; the
  // last burst may run over.
  while (static_cast<int>(keys.size()) < count * 2) {
    const int roll = static_cast<int>(random() % 100);
    if (roll < 25) {
      type(random() % 2 == 0 ? "ENTER" : (random() % 2 == 0 ? "DN" : "RIGHT"));
    } else if (roll < 33) {
      const std::string& abbrev = abbrevs[random() % abbrevs.size()];
      for (const char ch : abbrev) type(std::string(1, ch));
      type(random() % 4 == 0 ? "ESC" : "ENTER");
    } else if (roll < 37) {
      // One to six presses, as the loop also runs for zero.
      for (int i = static_cast<int>(random() % 6); i >= 0; --i) type("BS");
    } else if (roll < 41) {
      for (int i = static_cast<int>(random() % 6); i >= 0; --i) type("CTRL-RIGHT");
    } else if (roll < 44) {
      type("F10");
      type(random() % 2 == 0 ? "n" : "ESC");
    } else if (roll < 46) {
      // Typed ahead: the exit question must not take the "y" already waiting.
      keys.push_back(kScriptPause);
      keys.push_back(KeyFor("F10"));
      keys.push_back(KeyFor("y"));
      type("n");
    } else if (roll < 48) {
      type("F1");
      type("x");
      type("ESC");
    } else {
      type(kNames[random() % kNames.size()]);
    }
  }
  return keys;
}

struct MonkeyCase {
  int Advances;
  std::uint32_t Seed;
  int Keys;
  std::string SaveText;  // the history the run starts from
  bool Resizes = false;  // now and then a resize while the program waits
};

// Every 29th wait a resize: to 24 rows, back to 25, to a larger terminal,
// and back; the run ends at the full size. (Too small for the screen, the
// monkey's keys would only meet the notice, and its "y" end the run.)
std::vector<KeyPress> WithResizes(const std::vector<KeyPress>& keys) {
  static const KeyPress kSizes[] = {Resized(24, 80), Resized(25, 80), Resized(43, 132),
                                    Resized(24, 80)};
  std::vector<KeyPress> resized;
  int waits = 0;
  int next = 0;
  for (const KeyPress& key : keys) {
    resized.push_back(key);
    if (key == kScriptPause && ++waits % 29 == 0) resized.push_back(kSizes[next++ % 4]);
  }
  resized.push_back(Resized(25, 80));
  return resized;
}

void PrintTo(const MonkeyCase& monkey, std::ostream* out) {
  *out << monkey.Advances << " advances, seed " << monkey.Seed << ", " << monkey.Keys << " keys"
       << (monkey.Resizes ? ", resized" : "");
}

class MonkeyTest : public ::testing::TestWithParam<MonkeyCase> {};

TEST_P(MonkeyTest, KeepsEveryInvariantAndSavesWhatItHolds) {
  const MonkeyCase& monkey = GetParam();
  std::vector<std::string> abbrevs;
  const std::string rules = MonkeyRules(monkey.Advances, abbrevs);
  std::mt19937 random(monkey.Seed);

  HeadlessSetup setup;
  setup.Rules = rules;
  setup.Params = {"monkey.sav"};
  setup.SaveText = monkey.SaveText;
  setup.Keys = MonkeyKeys(random, monkey.Keys, abbrevs);
  if (monkey.Resizes) setup.Keys = WithResizes(setup.Keys);
  for (const char* name :
       {"WAIT", "ESC", "WAIT", "ESC", "WAIT", "ESC", "WAIT", "F10", "WAIT", "y"}) {
    setup.Keys.push_back(KeyFor(name));
  }
  for (int i = 0; i < 40; ++i) setup.Draws.push_back(static_cast<int>(random() % 1000));

  std::unique_ptr<CheckingTerminal> checking;
  const HeadlessResult result =
      RunHeadlessWith(setup, [&](const std::vector<std::string>& params, ProgramEnvironment& env) {
        checking = std::make_unique<CheckingTerminal>(env.terminal);
        ProgramEnvironment watched{*checking, env.out, env.err, env.directory, env.random};
        auto program = std::make_unique<Program>(*checking);
        checking->Watched = program.get();
        const int code = RunProgramOn(*program, params, watched);
        checking->Watched = nullptr;
        return code;
      });
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_FALSE(result.KeysRanOut) << "the closing F10 and Y did not end the run\n"
                                  << DumpScreen(result.Screen);
  ASSERT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_GT(checking->RestoresChecked, 10) << "too few windows closed to prove anything";

  ASSERT_TRUE(result.SaveFile.has_value());
  auto catalogue = std::make_unique<Catalogue>();
  std::string error;
  ASSERT_TRUE(ReadCatalogueText(rules, *catalogue, error)) << error;
  const test::TempDirectory directory("monkey");
  const SaveFileContents contents =
      ReadSaveFile(directory.Write("game.sav", *result.SaveFile), *catalogue);
  EXPECT_EQ(contents.Error, SaveFileError::None);
  EXPECT_EQ(contents.FreeAdvances, checking->SavedCount);
  EXPECT_EQ(contents.Advances, checking->SavedAdvances);
}

// A save file's text: the count of free advances, then one abbreviation a line.
std::string RepeatableLines(int count) {
  std::string text = "0\r\n";
  for (int i = 0; i < count; ++i) text += "...\r\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, MonkeyTest,
    ::testing::Values(MonkeyCase{1, 11, 1500, ""}, MonkeyCase{2, 22, 1500, ""},
                      MonkeyCase{40, 40, 3000, ""}, MonkeyCase{119, 119, 3000, ""},
                      // Near the step limit: the repeatable advance recorded 135 times.
                      MonkeyCase{119, 142, 1500, RepeatableLines(135)},
                      MonkeyCase{40, 41, 3000, "", true}, MonkeyCase{119, 120, 3000, "", true}),
    [](const ::testing::TestParamInfo<MonkeyCase>& param) {
      return "Advances" + std::to_string(param.param.Advances) + "Seed" +
             std::to_string(param.param.Seed) + (param.param.Resizes ? "Resized" : "");
    });

}  // namespace
}  // namespace bw
