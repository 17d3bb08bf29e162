#pragma once
// A full game for the whole-program benchmarks: a rules file of 119
// advances, a save file of 141 lines, a directory that holds them, and a
// terminal whose keys come from the benchmark.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/program.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "game/candidates.h"
#include "support/rules_text.h"
#include "support/temp_directory.h"
#include "terminal/terminal.h"

namespace bench {

// The keys the benchmarks type.
inline constexpr bw::KeyPress kRight{bw::scan::Right, 0, 0};
inline constexpr bw::KeyPress kLeft{bw::scan::Left, 0, 0};
inline constexpr bw::KeyPress kDown{bw::scan::Down, 0, 0};
inline constexpr bw::KeyPress kUp{bw::scan::Up, 0, 0};
inline constexpr bw::KeyPress kEnter{bw::scan::Enter, 13, 0};
inline constexpr bw::KeyPress kBackspace{bw::scan::Backspace, 8, 0};
inline constexpr bw::KeyPress kF5{bw::scan::F5, 0, 0};
inline constexpr bw::KeyPress kF10{bw::scan::F10, 0, 0};
inline constexpr bw::KeyPress kYes{21, 'y', 0};
inline constexpr bw::KeyPress kEsc{bw::scan::Esc, 27, 0};

// A three-letter abbreviation of its own for every advance.
inline std::string AbbreviationFor(int i) {
  std::string abbrev;
  abbrev += static_cast<char>('A' + i / 26 % 26);
  abbrev += static_cast<char>('a' + i % 26);
  abbrev += static_cast<char>('a' + (i * 7) % 26);
  return abbrev;
}

// A web like the game's: every advance needs up to two earlier ones, six need
// nothing, one needs "no", the last is the repeatable advance "...".
inline std::string FullRulesText() {
  constexpr int kCount = bw::kMaxAdvances;
  std::mt19937 random(119);
  std::vector<std::string> abbrevs;
  for (int i = 0; i < kCount - 1; ++i) abbrevs.push_back(AbbreviationFor(i));
  abbrevs.push_back("...");
  std::vector<std::string> lines;
  for (int i = 0; i < kCount; ++i) {
    std::string first = "nil";
    std::string second = "nil";
    if (i >= 6 && i < kCount - 1) {
      const int low = i > 30 ? i - 30 : 0;
      std::uniform_int_distribution<int> earlier(low, i - 1);
      first = abbrevs[static_cast<std::size_t>(earlier(random))];
      if (random() % 4 != 0) second = abbrevs[static_cast<std::size_t>(earlier(random))];
    }
    if (i == 50) second = "no";
    lines.push_back(bw::test::AdvanceLine("Advance number " + std::to_string(i), first, second,
                                          abbrevs[static_cast<std::size_t>(i)]));
  }
  return bw::test::Section(lines);
}

// A history as a player records it: each step takes an advance the game
// offers (the lowest now and then, a random one otherwise); once nothing new
// is left the repeatable advance fills the rest. `advances` lines after the
// count, newest first.
inline std::string SaveText(int advances) {
  auto catalogue = std::make_unique<bw::Catalogue>();
  std::string error;
  if (!bw::ReadCatalogueText(FullRulesText(), *catalogue, error)) {
    throw std::runtime_error(error);
  }
  std::mt19937 random(141);
  bw::AdvanceSet known;
  std::vector<std::string> lines;
  for (int step = 1; static_cast<int>(lines.size()) < advances; ++step) {
    bw::AdvanceSet offered;
    bw::AdvanceSet researchable;
    bw::ComputeCandidatesFor(*catalogue, known, step, offered, researchable);
    offered.Remove(catalogue->RepeatableIndex);
    std::vector<int> choices;
    for (bw::AdvanceIndex a : offered) choices.push_back(a);
    int pick = catalogue->RepeatableIndex;
    if (!choices.empty()) {
      pick = random() % 3 == 0 ? choices.front() : choices[random() % choices.size()];
    }
    known.Insert(static_cast<bw::AdvanceIndex>(pick));
    lines.push_back(catalogue->Records[static_cast<std::size_t>(pick)].Abbrev);
  }
  std::string text = "0\r\n";
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) text += *line + "\r\n";
  return text;
}

// A fresh directory with rules.txt and, if asked, game.sav; removed at the end.
struct GameDirectory {
  explicit GameDirectory(int savedAdvances = -1) {
    Write("rules.txt", FullRulesText());
    if (savedAdvances >= 0) Write("game.sav", SaveText(savedAdvances));
  }
  void Write(const std::string& name, const std::string& bytes) const { Temp.Write(name, bytes); }
  std::vector<std::string> Params() const {
    return std::filesystem::exists(Path / "game.sav") ? std::vector<std::string>{"game.sav"}
                                                      : std::vector<std::string>{};
  }

  bw::test::TempDirectory Temp{"bench"};
  const std::filesystem::path& Path = Temp.Path();
};

// Thrown by a key source to end the run.
struct StopRun {};

// The benchmark decides every key; Present keeps the frame as a real
// terminal would hand it on.
class BenchTerminal : public bw::Terminal {
public:
  explicit BenchTerminal(std::function<bw::KeyPress()> nextKey) : NextKey(std::move(nextKey)) {}
  void Present(const bw::ScreenModel& model) override {
    Last = model;
    ++Presents;
    if (OnPresent) OnPresent(model);
  }
  void PresentNotice(const std::vector<std::string>&) override {}
  bool KeyWaiting() override { return false; }
  bw::KeyPress ReadKey() override { return NextKey(); }

  std::function<bw::KeyPress()> NextKey;
  std::function<void(const bw::ScreenModel&)> OnPresent;
  bw::ScreenModel Last;
  long Presents = 0;
};

struct FixedRandom : bw::RandomSource {
  int Below(int) override { return 0; }
};

// Runs the program in `directory` until the key source throws StopRun;
// gives the exit code, or -1 when it was stopped.
inline int RunGame(const GameDirectory& directory, bw::Terminal& terminal) {
  FixedRandom random;
  std::ofstream sink("/dev/null");
  bw::ProgramEnvironment env{terminal, sink, sink, directory.Path, random};
  try {
    return bw::RunProgram(directory.Params(), env);
  } catch (const StopRun&) {
    return -1;
  }
}

}  // namespace bench
