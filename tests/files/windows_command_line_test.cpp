#include "files/windows_command_line.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using Args = std::vector<std::string>;

TEST(WindowsCommandLine, SplitAsTheCRuntimeDoes) {
  struct Case {
    const char* Line;
    Args Want;
  };
  const Case cases[] = {
      {R"(bw.exe a b)", {"a", "b"}},
      {R"("C:\Program Files\bw\bw.exe" game.sav)", {"game.sav"}},
      {R"(bw.exe "a b"  c)", {"a b", "c"}},
      {"bw.exe\ta\t\tb", {"a", "b"}},
      {R"(bw.exe a\\b c\d)", {R"(a\\b)", R"(c\d)"}},
      {R"(bw.exe "C:\Games\Civ II\\" x)", {R"(C:\Games\Civ II\)", "x"}},
      {R"(bw.exe a\"b)", {R"(a"b)"}},
      {R"(bw.exe "a\"b c")", {R"(a"b c)"}},
      {R"(bw.exe "say ""hi""")", {R"(say "hi")"}},
      {R"(bw.exe "" x)", {"", "x"}},
      {"bw.exe   ", {}},
      {"bw.exe", {}},
      {"bw.exe /?", {"--help"}},
      {"bw.exe \"/?\" /?x", {"--help", "/?x"}},
      {"bw.exe \"\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0.sav\"", {"\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0.sav"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitWindowsCommandLine(c.Line), c.Want) << c.Line;
}

// The form tab completion types for a folder: the backslash before the
// closing quote no longer makes the quote a character and takes the rest of
// the line into the folder's name.
TEST(WindowsCommandLine, AQuotedFolderEndingInABackslashStaysAFolder) {
  struct Case {
    const char* Line;
    Args Want;
  };
  const Case cases[] = {
      {R"(bw.exe --rules "C:\Games\Civilization II\" --plan Mon)",
       {"--rules", R"(C:\Games\Civilization II\)", "--plan", "Mon"}},
      {R"(bw.exe --rules "C:\Games\Civ II\")", {"--rules", R"(C:\Games\Civ II\)"}},
      {R"(bw.exe --rules="D:\Civ 2\"	game.sav)", {R"(--rules=D:\Civ 2\)", "game.sav"}},
      {R"(bw.exe "C:\a\\\" b)", {R"(C:\a\\)", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitWindowsCommandLine(c.Line), c.Want) << c.Line;
}

}  // namespace
}  // namespace bw
