#pragma once
// Builders for small rules.txt texts in the game's own line format.
#include <algorithm>
#include <string>
#include <vector>

namespace bw::test {

// "Name,   4, 1, P1, P2,  0, 3    ; Abr", padded well past 40 characters.
inline std::string AdvanceLine(const std::string& name, const std::string& prereq1,
                               const std::string& prereq2, const std::string& abbrev) {
  std::string line = name + ",";
  line.resize(std::max<std::size_t>(line.size(), 21), ' ');
  line += " 4, 1, " + prereq1 + ", " + prereq2 + ", 0, 3    ; " + abbrev;
  if (line.size() < 45) line.insert(line.find(';'), 45 - line.size(), ' ');
  return line;
}

// The tag, the given advance lines and a comment that ends the section.
inline std::string Section(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string text = ";\r\n; advances\r\n@CIVILIZE\r\n";
  for (const std::string& line : lines) text += line + end;
  text += "; end of the advances\r\n@COSMIC\r\n";
  return text;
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

}  // namespace bw::test
