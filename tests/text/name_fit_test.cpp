// A long file name in a line of fixed width gives up its middle, never the
// words after it.
#include "text/name_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "base/utf8.h"

namespace bw {
namespace {

TEST(FitNameInLine, ShortensTheNameInItsMiddleAndKeepsTheReasonWhole) {
  // The line's other words take 19 + 30 characters, which leaves 25 of the 74 for the name: 22 of
  // its own and the three dots. The word in the middle lies too deep to survive.
  const std::string name = std::string(100, 'a') + "-middle-" + std::string(100, 'z') + ".sav";
  const std::string reason = ": Permission denied (error 13)";
  const std::string line = "Error: cannot read " + name + reason;
  const std::string fitted = FitNameInLine(line, name, 74);
  EXPECT_EQ(fitted.size(), 74u);
  EXPECT_TRUE(fitted.starts_with("Error: cannot read aaaa")) << fitted;
  EXPECT_TRUE(fitted.ends_with("zzz.sav" + reason)) << fitted;
  EXPECT_NE(fitted.find("..."), std::string::npos);
  EXPECT_EQ(fitted.find("middle"), std::string::npos);
}

TEST(FitNameInLine, LeavesALineAloneThatFitsOrDoesNotHoldTheName) {
  // Each line must come back unchanged, even when it is wider than the field. The name "a.sav" has
  // five characters, no more than the shortest form "n...n".
  const struct {
    const char* Title;
    std::string Line;
    std::string Name;
    std::size_t Width;
  } cases[] = {
      {"fits", "Error reading g.sav", "g.sav", 74},
      {"fits exactly", std::string(74, 'x'), std::string(70, 'x'), 74},
      {"no name in it", std::string(90, 'y'), "g.sav", 74},
      {"empty name", std::string(90, 'y'), "", 74},
      {"name too short to shorten", "Error " + std::string(80, 'r') + " a.sav", "a.sav", 74},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Title);
    EXPECT_EQ(FitNameInLine(c.Line, c.Name, c.Width), c.Line);
  }
}

TEST(FitNameInLine, WordsTooLongForTheWidthLeaveTheNameAtItsShortest) {
  const std::string name(40, 'n');
  const std::string line = std::string(80, 'w') + name;
  // The 80 other characters already exceed the width, so the result runs to 85: the words are not
  // cut to make it fit.
  EXPECT_EQ(FitNameInLine(line, name, 74), std::string(80, 'w') + "n...n");
}

TEST(FitNameInLine, NeverSplitsACharacterOfTheName) {
  // Two-byte letters: every cut falls between them.
  std::string name;
  for (int i = 0; i < 60; ++i) name += "\xc3\xa9";  // é
  const std::string line = "Error reading " + name;
  const std::string fitted = FitNameInLine(line, name, 40);
  // 14 characters of words, 23 letters and three dots make 40, though the letters take 46 bytes.
  EXPECT_EQ(CharacterCount(fitted), 40u) << "the width counts characters, as cells show them";
  const std::string kept = fitted.substr(std::string("Error reading ").size());
  const std::size_t mark = kept.find("...");
  // The arithmetic below needs a real position.
  ASSERT_NE(mark, std::string::npos);
  // An even number of bytes before the mark, and after its three dots, means that no two-byte
  // letter was halved.
  EXPECT_EQ(mark % 2, 0u) << fitted;
  EXPECT_EQ((kept.size() - mark - 3) % 2, 0u) << fitted;
}

}  // namespace
}  // namespace bw
