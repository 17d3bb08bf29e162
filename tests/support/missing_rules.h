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
  std::string text = "Error: file RULES.TXT is missing\n" +
                     (there == Searched::There ? "Looked in " + name : name + " does not exist") +
                     " (another place: --rules or BRINDLEWORTHERAM_RULES)\n";
  if (kWindows) text += "Put the game's folder in --rules or in a shortcut's \"Start in\"\n";
  return text;
}

}  // namespace bw::test
