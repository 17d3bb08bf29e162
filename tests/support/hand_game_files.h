#pragma once
// A game built by hand (hand_catalogue.h) as the files a player would have:
// rules.txt, a save file and the goal's text. Advance i is "Ai".
#include <string>
#include <vector>

#include "support/hand_catalogue.h"
#include "support/rules_text.h"

namespace bw::test {

struct BoundDefeatingFiles {
  std::string Rules;
  std::string Save;
  std::string Targets;  // "A16,A25,A31"
};

inline BoundDefeatingFiles HandGameFiles(const HandGame& game) {
  auto abbrev = [](int i) { return i < 0 ? std::string("nil") : "A" + std::to_string(i); };
  std::vector<std::string> lines;
  for (const HandAdvance& a : game.Advances) {
    lines.push_back(AdvanceLine(a.Abbrev + " name", abbrev(a.Prereq1), abbrev(a.Prereq2), a.Abbrev));
  }
  BoundDefeatingFiles files;
  files.Rules = Section(lines);
  const int free = 1 - game.StepCount + static_cast<int>(game.Known.size());
  files.Save = std::to_string(free) + "\r\n";
  for (int k : game.Known) files.Save += abbrev(k) + "\r\n";
  for (int t : game.Targets) files.Targets += (files.Targets.empty() ? "" : ",") + abbrev(t);
  return files;
}

inline BoundDefeatingFiles BoundDefeatingGameFiles() { return HandGameFiles(BoundDefeatingGame()); }

}  // namespace bw::test
