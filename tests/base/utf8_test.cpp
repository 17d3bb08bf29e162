/*
 * Checks the UTF-8 helpers on well-formed text and on broken bytes: validity, counting and cutting
 * by character, and the way to code points and back. A byte that fits nowhere is counted as one
 * character instead of stopping the work.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

TEST(Utf8, TellsWellFormedTextFromOtherBytes) {
  const struct {
    const char* bytes;
    bool utf8;
  } cases[] = {
      {"", true},
      {"Alphabet", true},
      {"Th\xc3\xa9ologie", true},
      {"\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0", true},
      {"\xe2\x96\x88\xf0\x9f\x98\x80", true},
      {"Th\xe9ologie", false},      // code page 1252
      {"Th\x82ologie", false},      // code page 437
      {"\xc3", false},              // cut short
      {"\xc0\xaf", false},          // overlong
      {"\xed\xa0\x80", false},      // a surrogate
      {"\xf4\x90\x80\x80", false},  // beyond U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(IsUtf8(c.bytes), c.utf8) << c.bytes;
}

TEST(Utf8, CountsAndCutsCharactersNeverHalfOfOne) {
  EXPECT_EQ(CharacterCount("Théologie"), 9u);
  EXPECT_EQ(CharacterCount("Игра"), 4u);
  EXPECT_EQ(CharacterCount("a\xff"
                           "b"),
            3u);  // a stray byte is one character
  EXPECT_EQ(FirstCharacters("Théologie", 3), "Thé");
  EXPECT_EQ(FirstCharacters("Игра", 2), "Иг");
  EXPECT_EQ(FirstCharacters("ab", 5), "ab");
  // 0xE9 opens a three-byte sequence that 'o' cannot continue, so that byte alone becomes U+FFFD
  // and the 'o' is kept.
  EXPECT_EQ(Utf8Of(CodePointsOf("Th\xe9o")), "Th\uFFFDo");
  EXPECT_EQ(Utf8Of(U"Schießpulver"), "Schießpulver");
  // NUL, then characters of one, two, three and four bytes.
  for (const char32_t c : {U'\0', U'A', U'é', U'█', U'😀'}) {
    std::string out;
    AppendUtf8(out, c);
    char32_t back = 0;
    EXPECT_EQ(Utf8Sequence(out, back), out.size());
    EXPECT_EQ(back, c);
  }
}

}  // namespace
}  // namespace bw
