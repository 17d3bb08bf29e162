// The terminal layer's key decoding, checked through the key names the
// program gives the decoded presses (textui), so it lives with the textui tests.
#include "terminal/key_decode.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_name.h"

namespace bw {
namespace {

struct TypedCase {
  char32_t Ch;
  KeyPress Key;
};

TEST(KeyDecode, ControlCharactersGiveTheirKeys) {
  const TypedCase cases[] = {
      {8, {scan::Backspace, 8, 0}}, {127, {scan::Backspace, 8, 0}}, {9, {scan::Tab, 9, 0}},
      {13, {scan::Enter, 13, 0}},   {10, {scan::Enter, 13, 0}},     {27, {scan::Esc, 27, 0}},
      {1, {0, 1, kShiftCtrl}},      {26, {0, 26, kShiftCtrl}},
  };
  for (const TypedCase& c : cases) EXPECT_EQ(TypedKey(c.Ch), c.Key) << static_cast<int>(c.Ch);
}

TEST(KeyDecode, PrintableCharactersCarryTheirUsKey) {
  const TypedCase cases[] = {
      {U'a', {30, 'a', 0}},
      {U'A', {30, 'A', kShiftLeftShift}},
      {U'q', {16, 'q', 0}},
      {U'1', {2, '1', 0}},
      {U'!', {2, '!', kShiftLeftShift}},
      {U'0', {11, '0', 0}},
      {U'+', {13, '+', kShiftLeftShift}},
      {U'-', {12, '-', 0}},
      {U' ', {scan::Space, ' ', 0}},
      {U'/', {53, '/', 0}},
      {U'\\', {43, '\\', 0}},
      {U'~', {41, '~', kShiftLeftShift}},
      {U'é', {0, 130, 0}},
      {U'█', {0, 219, 0}},
  };
  for (const TypedCase& c : cases) EXPECT_EQ(TypedKey(c.Ch), c.Key) << static_cast<int>(c.Ch);
}

TEST(KeyDecode, TypedCharactersNeverPoseAsCommandKeys) {
  // The key-name routine tests the scan code first: a typed character with a
  // navigation scan code would move the cursor instead of typing.
  for (char32_t ch = 32; ch < 0x2600; ++ch) {
    if (ch == 127) continue;  // DEL is what most terminals send for Backspace
    const std::optional<KeyPress> key = TypedKey(ch);
    if (!key) continue;
    ASSERT_GE(key->Char, 32) << static_cast<int>(ch);
    const std::optional<std::string> name = KeyNameOf(*key);
    ASSERT_TRUE(name.has_value()) << static_cast<int>(ch);
    EXPECT_EQ(*name, std::string(1, static_cast<char>(key->Char))) << static_cast<int>(ch);
  }
  EXPECT_EQ(TypedKey(U'€'), std::nullopt);
  EXPECT_EQ(TypedKey(U'☺'), std::nullopt);  // byte 1 would read as Ctrl+A
}

TEST(KeyDecode, AltKeysTypeNothing) {
  EXPECT_EQ(AltKey(U'x'), (KeyPress{45, 0, kShiftAlt}));
  EXPECT_EQ(AltKey(U'X'), (KeyPress{45, 0, kShiftAlt | kShiftLeftShift}));
  for (char32_t ch = 32; ch < 127; ++ch) {
    if (const std::optional<KeyPress> key = AltKey(ch)) {
      EXPECT_EQ(KeyNameOf(*key), std::nullopt) << static_cast<int>(ch);
    }
  }
  EXPECT_EQ(AltKey(U'é'), std::nullopt);
}

TEST(KeyDecode, KeypadSequencesGiveNavigationNames) {
  struct Case {
    char32_t Final;
    const char* Name;  // nullptr: no name
  };
  const Case cases[] = {
      {'x', "UP"},  {'r', "DN"},    {'t', "LEFT"},  {'v', "RIGHT"}, {'w', "HOME"},
      {'q', "END"}, {'y', "PGUP"},  {'s', "PGDN"},  {'M', "ENTER"}, {'k', "+"},
      {'m', "-"},   {'u', nullptr}, {'p', nullptr}, {'n', nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<KeyPress> key = KeypadSequenceKey(c.Final);
    ASSERT_TRUE(key.has_value()) << static_cast<char>(c.Final);
    const std::optional<std::string> name = KeyNameOf(*key);
    if (c.Name) {
      EXPECT_EQ(name, c.Name);
    } else {
      EXPECT_EQ(name, std::nullopt) << static_cast<char>(c.Final);
    }
  }
  EXPECT_EQ(KeypadSequenceKey('A'), std::nullopt);
}

TEST(KeyDecode, ControlSequencesGiveTheKeysTheProgramNames) {
  // What a terminal sends after ESC [ whether or not its description names
  // it: under TERM=screen Ctrl+Left comes as "1;5D" and curses passes it on.
  struct Case {
    std::string_view Parameters;
    char32_t Final;
    const char* Name;  // nullptr: no name
    std::uint8_t Shift;
  };
  const Case cases[] = {
      {"1;5", 'D', "CTRL-LEFT", kShiftCtrl},
      {"1;5", 'C', "CTRL-RIGHT", kShiftCtrl},
      {"5;5", '~', "CTRL-PGUP", kShiftCtrl},
      {"6;5", '~', "CTRL-PGDN", kShiftCtrl},
      {"1;6", 'D', "CTRL-LEFT", kShiftCtrl | kShiftLeftShift},
      {"", 'A', "UP", 0},
      {"", 'B', "DN", 0},
      {"", 'C', "RIGHT", 0},
      {"", 'D', "LEFT", 0},
      {"", 'H', "HOME", 0},
      {"", 'F', "END", 0},
      {"1;2", 'D', "LEFT", kShiftLeftShift},
      {"1", '~', "HOME", 0},
      {"7", '~', "HOME", 0},
      {"4", '~', "END", 0},
      {"8", '~', "END", 0},
      {"5", '~', "PGUP", 0},
      {"6", '~', "PGDN", 0},
      {"11", '~', "F1", 0},
      {"12", '~', "F2", 0},
      {"15", '~', "F5", 0},
      {"19", '~', "F8", 0},
      {"21", '~', "F10", 0},
      {"", 'Z', "SHIFT-TAB", kShiftLeftShift},
      {"13;5", 'u', "CTRL-ENTER", kShiftCtrl},
      {"27;5;13", '~', "CTRL-ENTER", kShiftCtrl},
      {"27;5", 'u', "CTRL-ESC", kShiftCtrl},
      {"27;5;27", '~', "CTRL-ESC", kShiftCtrl},
      {"13;2", 'u', "ENTER", kShiftLeftShift},
      {"127;5", 'u', "BS", kShiftCtrl},
      {"9;2", 'u', "SHIFT-TAB", kShiftLeftShift},
      // Keys that exist but have no name: dropped like their PC codes.
      {"2", '~', nullptr, 0},
      {"3", '~', nullptr, 0},
      {"1;5", 'A', nullptr, kShiftCtrl},
      {"1;5", 'H', nullptr, kShiftCtrl},
      {"20", '~', nullptr, 0},
      {"23", '~', nullptr, 0},
      {"24", '~', nullptr, 0},
      // Combinations with PC codes the program never names: keys that type nothing.
      {"1;3", 'D', nullptr, kShiftAlt},
      {"1;7", 'C', nullptr, kShiftAlt | kShiftCtrl},
      {"5;3", '~', nullptr, kShiftAlt},
      {"1;9", 'D', nullptr, kShiftAlt},
      {"21;2", '~', nullptr, kShiftLeftShift},
      {"21;5", '~', nullptr, kShiftCtrl},
      {"1;2", 'P', nullptr, kShiftLeftShift},
      {"13;3", 'u', nullptr, kShiftAlt},
      {"9;5", 'u', nullptr, kShiftCtrl},
      {"3;5", '~', nullptr, kShiftCtrl},
  };
  for (const Case& c : cases) {
    const std::optional<KeyPress> key = ControlSequenceKey(c.Parameters, c.Final);
    ASSERT_TRUE(key.has_value()) << c.Parameters << static_cast<char>(c.Final);
    EXPECT_EQ(KeyNameOf(*key), c.Name ? std::optional<std::string>(c.Name) : std::nullopt)
        << c.Parameters << static_cast<char>(c.Final);
    EXPECT_EQ(key->Shift, c.Shift) << c.Parameters << static_cast<char>(c.Final);
  }
}

TEST(KeyDecode, ABracketedPastesEndsAreMarks) {
  EXPECT_EQ(ControlSequenceKey("200", '~'), KeyPress{.Scan = scan::PasteStart});
  EXPECT_EQ(ControlSequenceKey("201", '~'), KeyPress{.Scan = scan::PasteEnd});
}

TEST(KeyDecode, SequencesThatAreNoKeyGiveNothing) {
  struct Case {
    std::string_view Parameters;
    char32_t Final;
  };
  const Case cases[] = {
      // Not keys, or not well formed.
      {"", 'P'},     {"2", 'A'},       {"1;0", 'D'}, {"1;", 'D'},    {"9", '~'}, {"27", '~'},
      {"65;5", 'u'}, {"1;5;1;5", 'D'}, {"1:5", 'D'}, {"99999", '~'}, {"", 'z'},  {"?1", 'h'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ControlSequenceKey(c.Parameters, c.Final), std::nullopt)
        << c.Parameters << static_cast<char>(c.Final);
}

// What followed an Esc, as a script of characters already there.
std::vector<std::string> NamesAfterEscape(std::u32string_view input, std::size_t* used = nullptr) {
  std::size_t at = 0;
  const std::vector<KeyPress> keys = EscapeKeys([&]() -> std::optional<char32_t> {
    if (at == input.size()) return std::nullopt;
    return input[at++];
  });
  if (used) *used = at;
  std::vector<std::string> names;
  for (const KeyPress& key : keys) names.push_back(KeyNameOf(key).value_or("-"));
  return names;
}

TEST(KeyDecode, EscapeStartsOneKeyOrStandsAlone) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(NamesAfterEscape(U""), Names({"ESC"}));
  EXPECT_EQ(NamesAfterEscape(U"\x1b"), Names({"ESC", "ESC"}));
  EXPECT_EQ(NamesAfterEscape(U"\x1b[1;5D"), Names({"ESC", "CTRL-LEFT"}));
  EXPECT_EQ(NamesAfterEscape(U"[1;5C"), Names({"CTRL-RIGHT"}));
  EXPECT_EQ(NamesAfterEscape(U"Ox"), Names({"UP"}));
  EXPECT_EQ(NamesAfterEscape(U"O"), Names({"-"})) << "Alt+O types nothing";
  EXPECT_EQ(NamesAfterEscape(U"x"), Names({"-"})) << "Alt+x types nothing";
  EXPECT_EQ(NamesAfterEscape(U"[1;5"), Names({})) << "a cut-off sequence is dropped";
  EXPECT_EQ(NamesAfterEscape(U"[99;7z"), Names({})) << "an unknown one too";
  EXPECT_EQ(NamesAfterEscape(U"[1;3D"), Names({"-"})) << "Alt+Left is a key that types nothing";

  // Reading ends with the key: what follows is left for the next read.
  std::size_t used = 0;
  EXPECT_EQ(NamesAfterEscape(U"[5;5~ab", &used), Names({"CTRL-PGUP"}));
  EXPECT_EQ(used, 5u);
  EXPECT_EQ(NamesAfterEscape(U"ab", &used), Names({"-"}));
  EXPECT_EQ(used, 1u);

  // An endless sequence is read to its end but never grows a key.
  const std::u32string flood = U"[" + std::u32string(100000, U'1') + U"D";
  EXPECT_EQ(NamesAfterEscape(flood, &used), Names({}));
  EXPECT_EQ(used, flood.size());
}

// A terminal's answers about its modes come in among the keys: each goes to
// the backend, none is ever a key, and what follows is left for the next read.
TEST(KeyDecode, ModeReportsAreHandedOnAndAreNoKeys) {
  struct Case {
    std::u32string_view Input;  // after the ESC
    std::optional<ModeReport> Report;
    std::size_t Used;
  };
  const Case cases[] = {
      {U"[?2026;2$y", ModeReport{2026, 2}, 10},
      {U"[?2026;1$y", ModeReport{2026, 1}, 10},
      {U"[?2026;0$y", ModeReport{2026, 0}, 10},
      {U"[?2026;4$y", ModeReport{2026, 4}, 10},
      {U"[?2004;3$y", ModeReport{2004, 3}, 10},
      {U"[?2026;$y", ModeReport{2026, 0}, 9},
      {U"[?2026;2$yab", ModeReport{2026, 2}, 10},
      // Not a report of a DEC private mode: dropped, handed on to nobody.
      {U"[?2026;2y", std::nullopt, 9},
      {U"[2026;2$y", std::nullopt, 9},
      {U"[?2026$y", std::nullopt, 8},
      {U"[?2026;2;1$y", std::nullopt, 12},
      {U"[?2026;2$p", std::nullopt, 10},
      {U"[?2026;2$", std::nullopt, 9},
  };
  for (const Case& c : cases) {
    const std::u32string input(c.Input);
    const std::string shown(input.begin(), input.end());
    std::vector<ModeReport> reports;
    std::size_t at = 0;
    const std::vector<KeyPress> keys = EscapeKeys(
        [&]() -> std::optional<char32_t> {
          if (at == input.size()) return std::nullopt;
          return input[at++];
        },
        [&reports](const ModeReport& report) { reports.push_back(report); });
    EXPECT_TRUE(keys.empty()) << shown;
    EXPECT_EQ(at, c.Used) << shown;
    ASSERT_EQ(reports.size(), c.Report ? 1U : 0U) << shown;
    if (c.Report) {
      EXPECT_EQ(reports.front(), *c.Report) << shown;
    }
    // Without anyone to take it, a report is still no key.
    EXPECT_EQ(NamesAfterEscape(c.Input), std::vector<std::string>{}) << shown;
  }
}

TEST(KeyDecode, ABurstOfEscapePressesGivesOneEscEach) {
  const std::u32string burst(200000, U'\x1b');
  const std::vector<std::string> names = NamesAfterEscape(burst);
  ASSERT_EQ(names.size(), burst.size() + 1);
  for (const std::string& name : names) ASSERT_EQ(name, "ESC");
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// What EscapeKeys makes of the characters after ESC, and how many it read.
struct MouseResult {
  std::vector<KeyPress> Keys;
  std::size_t Used = 0;
};

MouseResult DecodeAfterEscape(std::u32string_view input) {
  MouseResult result;
  result.Keys = EscapeKeys([&]() -> std::optional<char32_t> {
    if (result.Used == input.size()) return std::nullopt;
    return input[result.Used++];
  });
  return result;
}

// The X10 form: ESC [ M, then 32 + button, 32 + column, 32 + row.
std::u32string X10(int button, int column, int row) {
  return std::u32string(U"[M") + static_cast<char32_t>(32 + button) +
         static_cast<char32_t>(32 + column) + static_cast<char32_t>(32 + row);
}

TEST(MouseDecode, ReportsInBothFormsGiveClicksAndTheWheel) {
  struct Case {
    std::u32string Input;
    std::optional<KeyPress> Key;  // none: the report is read whole and dropped
    const char* What;
  };
  const auto at = [](std::uint8_t scanCode, int row, int column) {
    KeyPress key;
    key.Scan = scanCode;
    key.Row = row;
    key.Column = column;
    return std::optional<KeyPress>(key);
  };
  const Case cases[] = {
      {U"[<0;10;5M", at(scan::MouseClick, 5, 10), "SGR left press"},
      {U"[<0;80;25M", at(scan::MouseClick, 25, 80), "SGR bottom-right cell"},
      {U"[<0;300;120M", at(scan::MouseClick, 120, 300), "SGR beyond X10's reach"},
      {U"[<16;3;4M", at(scan::MouseClick, 4, 3), "SGR Ctrl+click is a click"},
      {U"[<0;10;5m", std::nullopt, "SGR release"},
      {U"[<1;10;5M", std::nullopt, "SGR middle button"},
      {U"[<2;10;5M", std::nullopt, "SGR right button"},
      {U"[<32;10;5M", std::nullopt, "SGR motion with the button held"},
      {U"[<64;7;3M", at(scan::WheelUp, 3, 7), "SGR wheel up"},
      {U"[<65;7;3M", at(scan::WheelDown, 3, 7), "SGR wheel down"},
      {U"[<0;0;5M", std::nullopt, "SGR column 0 is no cell"},
      {U"[<0;10M", std::nullopt, "SGR with two numbers"},
      {U"[<0;10;5;1M", std::nullopt, "SGR with four numbers"},
      {U"[<0:10:5M", std::nullopt, "SGR with colons"},
      {X10(0, 10, 5), at(scan::MouseClick, 5, 10), "X10 left press"},
      {X10(3, 10, 5), std::nullopt, "X10 release"},
      {X10(2, 10, 5), std::nullopt, "X10 right button"},
      {X10(64, 1, 1), at(scan::WheelUp, 1, 1), "X10 wheel up"},
      {X10(65, 80, 25), at(scan::WheelDown, 25, 80), "X10 wheel down"},
      {X10(0, 200, 5), at(scan::MouseClick, 5, 200), "X10 as UTF-8 (1005) past 95"},
      {X10(0, 0, 5), std::nullopt, "X10 column 0 is no cell"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const MouseResult result = DecodeAfterEscape(c.Input);
    EXPECT_EQ(result.Used, c.Input.size()) << "the whole report is read";
    if (c.Key) {
      ASSERT_EQ(result.Keys.size(), 1u);
      EXPECT_EQ(result.Keys[0], *c.Key);
      EXPECT_TRUE(IsMouseReport(result.Keys[0]));
    } else {
      EXPECT_TRUE(result.Keys.empty());
    }
  }
}

TEST(MouseDecode, ACutReportGivesNothingAndTheNextKeyIsLeft) {
  // The X10 form ends after its three characters: what follows is a key.
  MouseResult result = DecodeAfterEscape(X10(0, 10, 5) + U"a");
  ASSERT_EQ(result.Keys.size(), 1u);
  EXPECT_EQ(result.Keys[0].Scan, scan::MouseClick);
  EXPECT_EQ(result.Used, 5u);
  // Cut short, the report gives nothing.
  EXPECT_TRUE(DecodeAfterEscape(U"[M ").Keys.empty());
  EXPECT_TRUE(DecodeAfterEscape(U"[<0;10;5").Keys.empty());
}

TEST(MouseDecode, ReportsHaveNamesAndKeysDoNot) {
  KeyPress click;
  click.Scan = scan::MouseClick;
  EXPECT_EQ(KeyNameOf(click), "CLICK");
  click.Scan = scan::WheelUp;
  EXPECT_EQ(KeyNameOf(click), "WHEEL-UP");
  click.Scan = scan::WheelDown;
  EXPECT_EQ(KeyNameOf(click), "WHEEL-DN");
  EXPECT_FALSE(IsMouseReport(KeyPress{scan::Left, 0, 0}));
  EXPECT_FALSE(IsMouseReport(KeyPress{0, 'a', 0}));
}

}  // namespace
}  // namespace bw
