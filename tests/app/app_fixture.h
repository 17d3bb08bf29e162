#pragma once
// Rules files and key scripts for the whole-program tests.
#include <initializer_list>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "support/headless_program.h"
#include "support/scripted_terminal.h"
#include "support/screen_text.h"

namespace bw::test {

struct AdvanceLine {
  std::string_view Name, Prereq1, Prereq2, Abbrev;
};

// One advance line as the game writes it, always longer than 40 characters.
inline std::string RulesLine(const AdvanceLine& line) {
  std::string name(line.Name);
  name.resize(20, ' ');
  return name + ", 1, 0, " + std::string(line.Prereq1) + ", " + std::string(line.Prereq2) +
         ",  0, 0    ; " + std::string(line.Abbrev);
}

// A rules file: a line before the section, the tag, the advances, a comment
// that ends the section.
inline std::string RulesText(const std::vector<AdvanceLine>& lines) {
  std::string text = "; Civilization II rules\r\n@COSMIC\r\n1, x\r\n@CIVILIZE\r\n";
  for (const AdvanceLine& line : lines) text += RulesLine(line) + "\r\n";
  text += "; end of the section\r\n@GOVERNMENTS\r\n";
  return text;
}

// A small game. At step 1 with nothing known the researchable advances are
// Alp, Bro, Cer, Hor, Mas and ... (indices 0, 1, 2, 4, 5, 7); step 1 hides
// group 1 (indices 1, 4, 7), so Alp, Cer and Mas are offered.
inline const std::vector<AdvanceLine>& SmallGame() {
  static const std::vector<AdvanceLine> lines = {
      {"Alphabet", "nil", "nil", "Alp"},          // 0
      {"Bronze Working", "nil", "nil", "Bro"},    // 1
      {"Ceremonial Burial", "nil", "nil", "Cer"}, // 2
      {"Writing", "Alp", "nil", "Wri"},           // 3
      {"Horseback Riding", "nil", "nil", "Hor"},  // 4
      {"Masonry", "nil", "nil", "Mas"},           // 5
      {"Code of Laws", "Alp", "Wri", "CoL"},      // 6
      {"Future Technology", "nil", "nil", "..."}, // 7
      {"Secret", "no", "nil", "Sec"},             // 8
  };
  return lines;
}

inline std::string SmallRules() { return RulesText(SmallGame()); }

// A run with these rules (none: no rules file), parameters and keys.
inline HeadlessSetup Game(std::optional<std::string> rules, std::vector<std::string> params = {},
                          std::vector<KeyPress> keys = {}) {
  HeadlessSetup setup;
  setup.Rules = std::move(rules);
  setup.Params = std::move(params);
  setup.Keys = std::move(keys);
  return setup;
}

inline void Append(std::vector<KeyPress>& keys, std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) keys.push_back(KeyFor(name));
}

inline std::vector<KeyPress> operator+(std::vector<KeyPress> a, const std::vector<KeyPress>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The text of screen row `row` without its trailing blanks.
inline std::string Trimmed(const ScreenModel& model, int row) {
  std::string text = RowText(model, row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace bw::test
