#pragma once
// What a run says when it finds no rules.txt, having looked in `searched`
// (the folder, or the file --rules named).
#include <filesystem>
#include <string>

#include "support/platform.h"

namespace bw::test {

inline std::string MissingRulesText(const std::filesystem::path& searched) {
  std::string text = "Error: file RULES.TXT is missing\nLooked in " + searched.string() +
                     " (another place: --rules or BRINDLEWORTHERAM_RULES)\n";
  if (kWindows) text += "Put the game's folder in --rules or in a shortcut's \"Start in\"\n";
  return text;
}

}  // namespace bw::test
