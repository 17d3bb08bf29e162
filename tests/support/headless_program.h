#pragma once
// Runs the whole program body headless: a fresh temporary directory with the
// files a test asks for, a key script on a scripted terminal and a scripted
// random source. Running out of keys ends the run.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "terminal/cell.h"
#include "terminal/terminal.h"
#include "widgets/random_source.h"

namespace bw {

// Gives the scripted draws in order (each brought into 0..n-1), then 0.
struct ScriptedRandomSource : RandomSource {
  explicit ScriptedRandomSource(std::vector<int> draws) : Draws(draws.begin(), draws.end()) {}
  int Below(int n) override;
  std::deque<int> Draws;
  std::vector<int> Asked;  // the n of every draw
};

struct HeadlessSetup {
  std::optional<std::string> Rules;     // rules.txt's text; none: no rules file
  std::string RulesName = "rules.txt";  // the name it is written under (may name a subdirectory)
  std::string RulesPlace;               // --rules, relative to the directory; empty: none
  std::vector<std::string> Params;      // the program's parameters
  std::optional<std::string> Goal;      // --goal TEXT
  std::optional<std::int64_t> ProofBudget;  // --budget STATES
  std::optional<std::string> SaveText;  // written to Params[0] before the run
  std::vector<KeyPress> Keys;
  std::vector<int> Draws;
  // Runs in the new directory before the program, to make what the fields
  // above cannot (directories, sockets, permissions).
  std::function<void(const std::filesystem::path&)> Prepare;
  // Runs in the directory just before the last scripted key is handed over.
  std::function<void(const std::filesystem::path&)> BeforeLastKey;
  // Runs in the directory each time the program asks for a key, with the
  // number of keys read so far (the save file then holds the frame shown).
  std::function<void(const std::filesystem::path&, std::size_t keysRead)> WhenAskedForKey;
  // Runs in the directory each time the program presents the screen, with
  // the screen presented and the keys read so far.
  std::function<void(const std::filesystem::path&, const ScreenModel&, std::size_t keysRead)>
      WhenPresented;
  // Runs in the directory once the program has ended, before it goes (to
  // look at what the result's copies do not tell: links, owners, folders).
  std::function<void(const std::filesystem::path&)> AfterRun;
  // When set, running out of keys is this signal arriving while the
  // program waits (as the real terminal reports SIGHUP, SIGTERM, SIGINT).
  std::optional<int> SignalWhenKeysRunOut;
  // The terminal's size; the screen's height follows from the lines.
  int TerminalLines = kScreenRows;
  int TerminalColumns = kScreenColumns;
};

struct HeadlessResult {
  int ExitCode = -1;
  bool KeysRanOut = false;  // the program was still waiting for a key
  std::size_t KeysRead = 0;
  std::string Output;  // everything written to the program's standard output
  std::string Errors;  // and to its standard error
  ScreenModel Screen;  // the screen as last presented
  int Presents = 0;
  int Restores = 0;
  std::vector<int> DrawsAsked;
  // Every regular file in the directory after the run, by name.
  std::map<std::string, std::string> Files;
  // The bytes of the save file (Params[0]) after the run, if it exists.
  std::optional<std::string> SaveFile;
  // The directory the run started in (removed after it).
  std::filesystem::path Directory;
};

using ProgramRunner = std::function<int(const std::vector<std::string>&, ProgramEnvironment&)>;

// Runs `runner` (the program body) as the setup asks.
HeadlessResult RunHeadlessWith(const HeadlessSetup& setup, const ProgramRunner& runner);

// Inline, so that the reference to the program body is made by the test that
// uses it and resolved against the app library linked into that test.
inline HeadlessResult RunHeadless(const HeadlessSetup& setup) {
  return RunHeadlessWith(setup, RunProgram);
}

}  // namespace bw
