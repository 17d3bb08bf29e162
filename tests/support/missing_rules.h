#pragma once
// What a run says when it finds no rules.txt, having looked in `searched`
// (the folder, or the file --rules named).
#include <filesystem>
#include <string>

#include "support/platform.h"

namespace bw::test {

inline std::string MissingRulesText(const std::filesystem::path& searched) {
  std::string text = "Error: file RULES.TXT is missing\nLooked in " + searched.string() +
                     "; another place: --rules PATH or BRINDLEWORTHERAM_RULES=PATH\n";
  if (kWindows) {
    text +=
        "Name the game's folder with --rules, or in the \"Start in\" of a shortcut to this "
        "program\n";
  }
  return text;
}

}  // namespace bw::test
