#pragma once
// What a run says when it finds no rules.txt, having looked in `searched`
// (the folder, or the file --rules named), or having found no such place.
#include <filesystem>
#include <string>

#include "support/platform.h"

namespace bw::test {

enum class Searched { There, NotThere };

inline std::string MissingRulesText(const std::filesystem::path& searched,
                                    Searched there = Searched::There) {
  // Named as the program names it: without "..", nor a separator at the end.
  std::filesystem::path named = searched.lexically_normal();
  if (!named.has_filename() && named.has_relative_path()) named = named.parent_path();
  const std::string name = named.string();
  const std::string where =
      there == Searched::There ? "Looked in " + name : name + " does not exist";
  const std::string other = "(another place: --rules or BRINDLEWORTHERAM_RULES)";
  // Past 80 columns the other place goes on a line of its own.
  const bool fits = where.size() + 1 + other.size() <= 80;
  std::string text =
      "Error: file RULES.TXT is missing\n" + where + (fits ? " " : "\n") + other + "\n";
  if (kWindows) text += "Put the game's folder in --rules or in a shortcut's \"Start in\"\n";
  return text;
}

}  // namespace bw::test
