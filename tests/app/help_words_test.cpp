// --help in the words of the system it runs on: a Windows player reads "/?",
// Windows' error numbers and closed windows; elsewhere errno and signals. Both
// texts keep to 79 columns and tell an error number from the codes 1 to 3.
#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"

namespace bw::test {
namespace {

std::size_t LongestLine(const std::string& text) {
  std::size_t longest = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  return longest;
}

TEST(HelpWords, EachSystemHasItsOwnWords) {
  const struct {
    HostSystem System;
    std::vector<std::string> Has;
    std::vector<std::string> HasNot;
  } cases[] = {
      {HostSystem::Windows,
       {" --help, -h, /? ", " ERROR ", "Windows error number",  " 129, 143 ",
        "window was closed", "set BRINDLEWORTHERAM_RULES=PATH does the same",
        "set BRINDLEWORTHERAM_COLOURS=NAME does the same", "as it may be 1, 2 or 3 as well",
        "(\"Exit code N: the system's error number\")"},
       {"errno", "signal", "SIGHUP", "SIGTERM", "128+N"}},
      {HostSystem::Posix,
       {" --help, -h ", " errno ", " 128+N ", "signal N",
        " BRINDLEWORTHERAM_RULES=PATH does the same", "as it may be 1, 2 or 3 as well"},
       {"/?", "set BRINDLEWORTHERAM", "Windows", "129, 143"}},
  };
  for (const auto& c : cases) {
    const std::string text = UsageText(c.System);
    SCOPED_TRACE(text);
    EXPECT_LE(LongestLine(text), 79u);
    // The words may be wrapped: compared with the line ends as blanks.
    std::string flat;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\n') {
        flat += text[i];
        continue;
      }
      std::size_t next = i + 1;
      while (next < text.size() && text[next] == ' ') ++next;
      flat += ' ';
      i = next - 1;
    }
    for (const std::string& words : c.Has) EXPECT_NE(flat.find(words), std::string::npos) << words;
    for (const std::string& words : c.HasNot) EXPECT_EQ(flat.find(words), std::string::npos) << words;
  }
}

}  // namespace
}  // namespace bw::test
