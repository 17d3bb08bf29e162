// Every attribute the program draws has its colours in the default theme, so
// the theme's contrast test covers everything a player reads.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/key_check.h"
#include "app_fixture.h"
#include "text/themes.h"

namespace bw::test {
namespace {

std::set<std::uint8_t> AttributesOf(const ScreenModel& model) {
  std::set<std::uint8_t> attrs;
  for (const Cell& cell : model.Cells) attrs.insert(cell.Attr);
  return attrs;
}

TEST(ColourRoles, EveryScreenDrawsOnlyAttributesOfTheTheme) {
  std::set<std::uint8_t> themed;
  for (const ThemeEntry& entry : DefaultTheme()) themed.insert(entry.Attr);

  const std::vector<std::vector<KeyPress>> scripts = {
      {},                                      // a step, brief mode
      Script({"ENTER", "F5"}),                 // full mode: hidden advances, the mark
      Script({"SPACE"}),                       // the name window
      Script({"b", "r", "o"}),                 // the prompt with a name
      Script({"x", "ENTER"}),                  // the prompt's answer
      Script({"F1"}),                          // a help page
      Script({"ENTER", "+"}),                  // a message box
      Script({"F10"}),                         // the exit question
      Script({"F2", "c", "o", "l", "ENTER"}),  // the goal's marks
  };
  std::set<std::uint8_t> seen;
  for (const auto& keys : scripts) {
    const HeadlessResult run = Play(keys);
    for (const std::uint8_t attr : AttributesOf(run.Screen)) seen.insert(attr);
  }
  // The key check.
  ScriptedTerminal terminal(Script({"a", "F10"}));
  Screen screen(terminal);
  EXPECT_THROW(RunKeyCheck(screen), ScriptExhausted);
  for (const std::uint8_t attr : AttributesOf(terminal.LastPresented)) seen.insert(attr);

  for (const std::uint8_t attr : seen)
    EXPECT_TRUE(themed.count(attr)) << "attribute " << int{attr} << " has no theme colours";
  // And the theme has no attribute the program never draws.
  for (const std::uint8_t attr : themed)
    EXPECT_TRUE(seen.count(attr)) << "attribute " << int{attr} << " is never drawn";
}

}  // namespace
}  // namespace bw::test
