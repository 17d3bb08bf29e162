/*
 * Sets up a run's files, hands the program body to `runner` and gathers what it left behind.
 * RunHeadlessWith writes the files first, then builds the terminal and the random source, and
 * copies all results out while the temporary directory still exists. HookedTerminal calls the
 * setup's hooks around the scripted terminal's own drawing and key reading, and can end the script
 * with a signal instead of ScriptExhausted.
 */
#include "support/headless_program.h"
#include "support/file_bytes.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "files/file_names.h"
#include "support/scripted_terminal.h"
#include "support/temp_directory.h"

namespace bw {

namespace {

using test::ReadBytes;
using test::WriteBytes;

// The scripted terminal with the hooks of the setup.
class HookedTerminal : public ScriptedTerminal {
public:
  HookedTerminal(const HeadlessSetup& setup, std::filesystem::path directory)
      : ScriptedTerminal(setup.Keys), Setup(setup), Directory(std::move(directory)) {
    Height = setup.TerminalLines;
    Width = setup.TerminalColumns;
  }

  void Present(const ScreenModel& model) override {
    ScriptedTerminal::Present(model);
    if (Setup.WhenPresented) Setup.WhenPresented(Directory, model, KeysRead);
  }

  KeyPress ReadKey() override {
    // Called before the script is looked at, so it also runs for the request that then finds no
    // key left.
    if (Setup.WhenAskedForKey) Setup.WhenAskedForKey(Directory, KeysRead);
    // KeysLeft skips pauses, wake-ups and size reports, so any of these still at the end of the
    // script do not hold the signal back.
    if (KeysLeft() == 0 && Setup.SignalWhenKeysRunOut) {
      throw TerminationRequested{*Setup.SignalWhenKeysRunOut};
    }
    // With one key left ReadKey may first return a wake-up or a size report and be called again;
    // HookRan keeps the hook to a single run.
    if (KeysLeft() == 1 && Setup.BeforeLastKey && !HookRan) {
      HookRan = true;
      Setup.BeforeLastKey(Directory);
    }
    return ScriptedTerminal::ReadKey();
  }

private:
  // Held by reference: the setup must outlive the terminal.
  const HeadlessSetup& Setup;
  std::filesystem::path Directory;
  bool HookRan = false;
};

}  // namespace

int ScriptedRandomSource::Below(int n) {
  Asked.push_back(n);
  // An empty range uses up no draw, and the remainder below never divides by zero.
  if (n < 1) return 0;
  int draw = 0;
  if (!Draws.empty()) {
    draw = Draws.front();
    Draws.pop_front();
  }
  // The second remainder brings negative draws into range: for n = 5, a draw of -1 gives 4 and a
  // draw of 7 gives 2.
  return ((draw % n) + n) % n;
}

HeadlessResult RunHeadlessWith(const HeadlessSetup& setup, const ProgramRunner& runner) {
  const test::TempDirectory directory("headless");
  if (setup.Rules) {
    const std::filesystem::path rules = directory.Path() / setup.RulesName;
    std::filesystem::create_directories(rules.parent_path());
    WriteBytes(rules, *setup.Rules);
  }
  if (setup.SaveText && !setup.Params.empty()) {
    WriteBytes(directory.Path() / PathOf(setup.Params.front()), *setup.SaveText);
  }
  // Runs after the rules and the save are written, so it can change or replace them.
  if (setup.Prepare) setup.Prepare(directory.Path());

  HookedTerminal terminal(setup, directory.Path());
  ScriptedRandomSource random(setup.Draws);
  std::ostringstream out;
  std::ostringstream err;
  ProgramEnvironment env{terminal,         out,        err,
                         directory.Path(), random,     setup.RulesPlace,
                         setup.Goal,       setup.ProofBudget};
  HeadlessResult result;
  result.Directory = directory.Path();
  try {
    // ExitCode stays -1 when the keys run out. Other exceptions that leave the runner go on to the
    // caller.
    result.ExitCode = runner(setup.Params, env);
  } catch (const ScriptExhausted&) {
    result.KeysRanOut = true;
  }
  result.KeysRead = terminal.KeysRead;
  result.Output = out.str();
  result.Errors = err.str();
  result.Screen = terminal.LastPresented;
  result.Presents = terminal.Presents;
  result.Restores = terminal.Restores;
  result.DrawsAsked = random.Asked;
  // Runs before the files are collected, so a change it makes shows in the result.
  if (setup.AfterRun) setup.AfterRun(directory.Path());
  // Not recursive: files in subdirectories are left out of Files.
  for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
    if (entry.is_regular_file()) {
      result.Files[entry.path().filename().string()] = ReadBytes(entry.path());
    }
  }
  // With more than one parameter SaveFile stays empty, even if Params[0] was written.
  if (setup.Params.size() == 1) {
    const std::filesystem::path save = directory.Path() / PathOf(setup.Params.front());
    if (std::filesystem::is_regular_file(save)) result.SaveFile = ReadBytes(save);
  }
  return result;
}

}  // namespace bw
