/*
 * Feeds characters and the final bytes of keypad sequences to the decoder and checks the KeyPress
 * that comes back, which holds a scan code, a character and a shift state in that order. Typed and
 * Alt keys have exact expected values. The sweeps and the keypad cases also pass the decoded key
 * to KeyNameOf, so a change to either side that breaks their agreement shows up here.
 */
#include "screen/key_decode.h"

#include <gtest/gtest.h>

#include "screen/key_names.h"

namespace bw {
namespace {

struct TypedCase {
  char32_t Ch;
  KeyPress Key;
};

TEST(KeyDecode, ControlCharactersGiveTheirKeys) {
  // Different characters fold into one key: 127 gives the same press as 8, and 10 the same as 13.
  // Ctrl letters have scan code 0 and keep their control value, 1 for A up to 26 for Z.
  const TypedCase cases[] = {
      {8, {scan::Backspace, 8, 0}},   {127, {scan::Backspace, 8, 0}},
      {9, {scan::Tab, 9, 0}},         {13, {scan::Enter, 13, 0}},
      {10, {scan::Enter, 13, 0}},     {27, {scan::Esc, 27, 0}},
      {1, {0, 1, kShiftCtrl}},        {26, {0, 26, kShiftCtrl}},
  };
  for (const TypedCase& c : cases) EXPECT_EQ(TypedKey(c.Ch), c.Key) << static_cast<int>(c.Ch);
}

TEST(KeyDecode, PrintableCharactersCarryTheirUsKey) {
  // Both characters of a key share its scan code: '1' and '!' give 2 and differ in character and
  // shift state. A character off the US keyboard gets scan code 0 and its code page 437 byte, such
  // as 130 for é.
  const TypedCase cases[] = {
      {U'a', {30, 'a', 0}},  {U'A', {30, 'A', kShiftLeftShift}}, {U'q', {16, 'q', 0}},
      {U'1', {2, '1', 0}},   {U'!', {2, '!', kShiftLeftShift}},  {U'0', {11, '0', 0}},
      {U'+', {13, '+', kShiftLeftShift}}, {U'-', {12, '-', 0}}, {U' ', {scan::Space, ' ', 0}},
      {U'/', {53, '/', 0}},  {U'\\', {43, '\\', 0}},           {U'~', {41, '~', kShiftLeftShift}},
      {U'é', {0, 130, 0}},   {U'█', {0, 219, 0}},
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
    // The name must be that single byte, so é is named by byte 130 and not by its UTF-8 form.
    EXPECT_EQ(*name, std::string(1, static_cast<char>(key->Char))) << static_cast<int>(ch);
  }
  EXPECT_EQ(TypedKey(U'€'), std::nullopt);
  EXPECT_EQ(TypedKey(U'☺'), std::nullopt);  // byte 1 would read as Ctrl+A
}

TEST(KeyDecode, AltKeysTypeNothing) {
  EXPECT_EQ(AltKey(U'x'), (KeyPress{45, 0, kShiftAlt}));
  EXPECT_EQ(AltKey(U'X'), (KeyPress{45, 0, kShiftAlt | kShiftLeftShift}));
  for (char32_t ch = 32; ch < 127; ++ch) {
    // Characters without an Alt key are skipped; those that decode must have no name, or Alt would
    // type text.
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
      {'x', "UP"},   {'r', "DN"},    {'t', "LEFT"}, {'v', "RIGHT"}, {'w', "HOME"},
      {'q', "END"},  {'y', "PGUP"},  {'s', "PGDN"}, {'M', "ENTER"}, {'k', "+"},
      {'m', "-"},    {'u', nullptr}, {'p', nullptr}, {'n', nullptr},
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
  // Here no key comes back at all, unlike 'u', 'p' and 'n', which decode to a key that has no
  // name.
  EXPECT_EQ(KeypadSequenceKey('A'), std::nullopt);
}

}  // namespace
}  // namespace bw
