// The manual page and --help must offer the same options.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/command_line.h"

namespace bw::test {
namespace {

// Gathers the option names without their dashes. The set drops repeats and order, so the page and
// the help text may mention an option any number of times and in different places and still
// compare equal.
std::set<std::string> LongOptions(const std::string& text) {
  std::set<std::string> options;
  const std::regex option(R"(--([a-z][a-z-]*))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it) {
    options.insert((*it)[1].str());
  }
  return options;
}

// A file that cannot be opened yields an empty string, which the first test turns into a failure
// of its own. Undoing the roff escape matters because LongOptions looks for two plain hyphens:
// "\-\-plan" must become "--plan" to be found.
std::string ManualPage() {
  std::ifstream in(std::string(BW_SOURCE_DIR) + "/docs/brindlewortheram.6");
  std::ostringstream text;
  text << in.rdbuf();
  // roff writes a minus sign as "\-".
  return std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
}

TEST(ManualPage, ListsTheSameOptionsAsHelp) {
  const std::string page = ManualPage();
  ASSERT_FALSE(page.empty()) << "docs/brindlewortheram.6 not found";
  const std::set<std::string> fromHelp = LongOptions(UsageText());
  EXPECT_EQ(LongOptions(page), fromHelp);
  // Two empty sets would be equal too; these three names prove that the pattern found options at
  // all.
  EXPECT_TRUE(fromHelp.count("plan") && fromHelp.count("offers") && fromHelp.count("keys"));
}

TEST(ManualPage, EveryOptionInTheManualIsAccepted) {
  for (const std::string& option : LongOptions(ManualPage())) {
    // --plan needs its advance, --colours its theme, --budget its number,
    // --encoding its name; the others stand alone.
    const bool alone = ParseCommandLine({"--" + option}).Mode != CommandMode::BadUsage;
    const bool withArgument =
        ParseCommandLine({"--" + option, "Mon"}).Mode != CommandMode::BadUsage ||
        ParseCommandLine({"--" + option, "dos"}).Mode != CommandMode::BadUsage ||
        ParseCommandLine({"--" + option, "1000"}).Mode != CommandMode::BadUsage ||
        ParseCommandLine({"--" + option, "cp437"}).Mode != CommandMode::BadUsage;
    EXPECT_TRUE(alone || withArgument) << "--" << option;
  }
}

}  // namespace
}  // namespace bw::test
