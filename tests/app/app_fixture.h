#pragma once
// Rules files and key scripts for the whole-program tests.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/hand_catalogue.h"
#include "support/hand_game_files.h"
#include "support/headless_program.h"
#include "support/rules_text.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"
#include "widgets/name_line.h"

namespace bw::test {

// A small game. At step 1 with nothing known the researchable advances are
// Alp, Bro, Cer, Hor, Mas and ... (indices 0, 1, 2, 4, 5, 7); step 1 hides
// group 1 (indices 1, 4, 7), so Alp, Cer and Mas are offered.
inline const std::vector<RulesAdvance>& SmallGame() {
  static const std::vector<RulesAdvance> lines = {
      {"Alphabet", "nil", "nil", "Alp"},           // 0
      {"Bronze Working", "nil", "nil", "Bro"},     // 1
      {"Ceremonial Burial", "nil", "nil", "Cer"},  // 2
      {"Writing", "Alp", "nil", "Wri"},            // 3
      {"Horseback Riding", "nil", "nil", "Hor"},   // 4
      {"Masonry", "nil", "nil", "Mas"},            // 5
      {"Code of Laws", "Alp", "Wri", "CoL"},       // 6
      {"Future Technology", "nil", "nil", "..."},  // 7
      {"Secret", "no", "nil", "Sec"},              // 8
  };
  return lines;
}

inline std::string SmallRules() { return RulesText(SmallGame()); }

// The small game with what its advances allow: the Great Library (Writing,
// ended by Code of Laws) and the Great Wall (Masonry); Barracks (no
// advance) and a Harbour (Bronze Working); Pikemen (Horseback Riding) and
// Legion (Bronze Working, obsolete with Horseback Riding).
inline std::string SmallRulesWithThings() {
  return SmallRules() +
         ImproveSection({"Great Library, 30, 0, Wri, ; Great Library",
                         "Great Wall,    30, 0, Mas, ; Great Wall"},
                        {"Barracks, 4, 1, nil, ; Barracks", "Harbour, 6, 1, Bro, ; Harbour"}) +
         SectionBlock("@ENDWONDER", {"CoL, ; Great Library", "nil, ; Great Wall"}) +
         SectionBlock("@UNITS", {"Pikemen, nil,0,1.,0,1a,2d,1h,1f,2,0,2,Hor,000000000000000",
                                 "Legion,  Hor,0,1.,0,4a,2d,1h,1f,4,0,1,Bro,000000000000000"});
}

// `count` advances "A00", "A01", ... without prerequisites, then the repeatable
// one: many advances offered at every step, so blocks are two columns wide.
inline std::string WideRules(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back((i < 10 ? "A0" : "A") + std::to_string(i));
  std::vector<RulesAdvance> lines;
  for (const std::string& name : names) lines.push_back({name, "nil", "nil", name});
  lines.push_back({"Future Technology", "nil", "nil", "..."});
  return RulesText(lines);
}

// A chain: each advance needs the one before, so one advance is offered at a
// time and every block is one column wide.
inline std::string ChainRules(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back((i < 10 ? "C0" : "C") + std::to_string(i));
  std::vector<RulesAdvance> lines;
  for (int i = 0; i < count; ++i) {
    const std::string_view previous =
        i == 0 ? std::string_view("nil") : std::string_view(names[static_cast<std::size_t>(i - 1)]);
    lines.push_back(
        {names[static_cast<std::size_t>(i)], previous, "nil", names[static_cast<std::size_t>(i)]});
  }
  return RulesText(lines);
}

// A run with these rules (none: no rules file), parameters and keys.
inline HeadlessSetup Game(std::optional<std::string> rules, std::vector<std::string> params = {},
                          std::vector<KeyPress> keys = {}) {
  HeadlessSetup setup;
  setup.Rules = std::move(rules);
  setup.Params = std::move(params);
  setup.Keys = std::move(keys);
  return setup;
}

// Keys written as names, "SPACE" for the space bar and "WAIT" for a pause.
inline std::vector<KeyPress> Script(std::initializer_list<std::string_view> names) {
  std::vector<KeyPress> keys;
  for (const std::string_view name : names) keys.push_back(KeyFor(name == "SPACE" ? " " : name));
  return keys;
}

// The screen the player sees once the keys are used up and the program waits.
inline HeadlessResult Play(const std::vector<KeyPress>& keys, std::string rules = SmallRules(),
                           std::vector<std::string> params = {}) {
  HeadlessResult run = RunHeadless(Game(std::move(rules), std::move(params), keys));
  EXPECT_TRUE(run.KeysRanOut) << "the program ended: " << run.ExitCode << " " << run.Output;
  return run;
}

inline void Append(std::vector<KeyPress>& keys, std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) keys.push_back(KeyFor(name));
}

inline std::vector<KeyPress> operator+(std::vector<KeyPress> a, const std::vector<KeyPress>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// "" for equal screens, else the cells that differ.
inline std::string Differences(const ScreenModel& expected, const ScreenModel& actual) {
  if (expected.Cells == actual.Cells) return "";
  return DiffScreens(expected, actual);
}

// The strip's row of step labels.
inline std::string Labels(const ScreenModel& model) {
  std::string text = RowText(model, 2);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The abbreviations of the list of discovered advances (rows 18..25, left of
// the help hint), column by column.
inline std::string Listed(const ScreenModel& model) {
  std::string words;
  for (int column = 1; column <= 70; column += 1) {
    for (int row = 18; row <= 25; ++row) {
      const std::string cell = TextAt(model, row, column, 4);
      if (AttrAt(model, row, column) != 112 || cell[0] == ' ') continue;
      if (column > 1 && model.At(row, column - 1).Char != ' ' &&
          AttrAt(model, row, column - 1) == 112) {
        continue;  // inside a word already taken
      }
      std::string word = cell.substr(0, cell.find(' '));
      if (!words.empty()) words += ' ';
      words += word;
    }
  }
  return words;
}

// The text under the cursor of the step being chosen: the rightmost run of
// cursor colour in the strip (committed blocks show their choice in it too).
inline std::string CursorText(const ScreenModel& model) {
  int bestColumn = 0;
  std::string best;
  for (int row = 3; row <= 16; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (AttrAt(model, row, column) != 79) continue;
      if (column > 1 && AttrAt(model, row, column - 1) == 79) continue;
      if (column < bestColumn) continue;
      int end = column;
      while (end <= 80 && AttrAt(model, row, end) == 79) ++end;
      std::string text = TextAt(model, row, column, end - column);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      bestColumn = column;
      best = text;
    }
  }
  return best;
}

// Row 17 without the rule characters around the name line's text.
inline std::string NameLine(const ScreenModel& model) {
  std::string text = TextAt(model, 17, 1, kNameLineColumns);
  const auto isRule = [](char c) { return static_cast<std::uint8_t>(c) == 196; };
  while (!text.empty() && isRule(text.back())) text.pop_back();
  std::size_t first = 0;
  while (first < text.size() && isRule(text[first])) ++first;
  return TrimBlanks(text.substr(first));
}

// The text of screen row `row` without its trailing blanks.
inline std::string Trimmed(const ScreenModel& model, int row) {
  std::string text = RowText(model, row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace bw::test
