#pragma once
// The one builder of rules.txt texts for the tests, the benchmarks and the
// fuzz targets: advance lines in the game's own format inside a section with
// something before and after it, as the game's file has.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace bw::test {

// "Name,                4, 1, P1, P2,  0, 3    ; Abr": the name padded as the
// game pads it, the line always longer than 40 characters.
inline std::string AdvanceLine(std::string_view name, std::string_view prereq1,
                               std::string_view prereq2, std::string_view abbrev) {
  std::string line = std::string(name) + ",";
  line.resize(std::max<std::size_t>(line.size(), 21), ' ');
  line += " 4, 1, " + std::string(prereq1) + ", " + std::string(prereq2) + ", 0, 3    ; " +
          std::string(abbrev);
  if (line.size() < 45) line.insert(line.find(';'), 45 - line.size(), ' ');
  return line;
}

// One advance line's four fields, for tables of advances.
struct RulesAdvance {
  std::string_view Name, Prereq1, Prereq2, Abbrev;
};

inline std::string AdvanceLine(const RulesAdvance& advance) {
  return AdvanceLine(advance.Name, advance.Prereq1, advance.Prereq2, advance.Abbrev);
}

// A whole file: a comment and a section before the tag, the given advance
// lines (each ended by `end`), and a comment and a section after them.
inline std::string Section(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string text = "; Civilization II rules\r\n@COSMIC\r\n1, x\r\n@CIVILIZE\r\n";
  for (const std::string& line : lines) text += line + end;
  text += "; end of the advances\r\n@GOVERNMENTS\r\n";
  return text;
}

inline std::string RulesText(const std::vector<RulesAdvance>& advances) {
  std::vector<std::string> lines;
  for (const RulesAdvance& advance : advances) lines.push_back(AdvanceLine(advance));
  return Section(lines);
}

// A distinct abbreviation for every index below 260: "NAa", "NAb", ...
inline std::string NumberedAbbrev(int i) {
  return std::string{'N', static_cast<char>('A' + i / 26), static_cast<char>('a' + i % 26)};
}

// `count` advances with no prerequisites.
inline std::vector<std::string> NumberedAdvances(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    lines.push_back(AdvanceLine("Advance " + std::to_string(i), "nil", "nil", NumberedAbbrev(i)));
  }
  return lines;
}

// A section after the advances: its tag, then `lines`.
inline std::string SectionBlock(std::string_view tag, const std::vector<std::string>& lines) {
  std::string text = "\r\n" + std::string(tag) + "\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// @IMPROVE as the game lays it out: "Nothing", `buildings` and spare ones
// that need no advance ("Spare 7") up to the 39th line, then the wonders.
inline std::string ImproveSection(const std::vector<std::string>& wonders,
                                  const std::vector<std::string>& buildings = {}) {
  constexpr std::size_t kBuildings = 39;
  std::vector<std::string> lines = {"Nothing,             0, 0, no,   ; Nothing"};
  for (std::size_t i = 1; i < kBuildings; ++i) {
    lines.push_back(i - 1 < buildings.size() ? buildings[i - 1]
                                             : "Spare " + std::to_string(i) + ", 4, 1, nil, ; x");
  }
  lines.insert(lines.end(), wonders.begin(), wonders.end());
  return SectionBlock("@IMPROVE", lines);
}

}  // namespace bw::test
