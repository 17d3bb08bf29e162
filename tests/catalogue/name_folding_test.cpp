#include "catalogue/name_folding.h"

#include <gtest/gtest.h>

#include <string>

#include "base/utf8.h"

namespace bw {
namespace {

// The letters of the European editions and of scenarios, typed without
// their accents or in another case, fold alike.
TEST(NameFolding, LettersFoldToTheirCapitalsWithoutAccents) {
  const struct {
    const char* name;
    const char* folded;
  } cases[] = {
      {"Théologie", "THEOLOGIE"}, {"Schießpulver", "SCHIESSPULVER"},
      {"Maréchal", "MARECHAL"},   {"Ägypten", "AGYPTEN"},
      {"Cœur", "COEUR"},          {"Æther", "AETHER"},
      {"Łódź", "LODZ"},           {"Čeština", "CESTINA"},
      {"Ÿ ÿ ý Ý", "Y Y Y Y"},     {"Þing", "THING"},
      {"Игра", "ИГРА"},           {"ёж", "ЁЖ"},
      {"λόγος", "ΛόΓΟΣ"},  // accented Greek stays as it is
      {"2×3÷4", "2×3÷4"},         {"Code of Laws", "CODE OF LAWS"},
      {"[`{]", "[`{]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8Of(Folded(c.name)), c.folded) << c.name;
    EXPECT_LE(Folded(c.name).size(), FoldedLengthBound(CharacterCount(c.name))) << c.name;
  }
}

}  // namespace
}  // namespace bw
