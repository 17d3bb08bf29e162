/*
 * Checks how a Windows console input event becomes the PC key press the program reads, with scan
 * code, character and shift state, or becomes nothing. Down builds a key event, tables of Case
 * pair it with the press expected, and ExpectKeys runs it through ConsoleKeyPress and then
 * KeyNameOf, so the conversion and the naming are held to agree. Events that are no key press,
 * typed characters over a wide range, mouse events and the shift bits have tests of their own. The
 * tests share constants and helpers but no state, so their order does not matter.
 */
#include "terminal/console_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "terminal/key_decode.h"
#include "terminal/key_name.h"

namespace bw {
namespace {

// Ctrl and Alt each have a left and a right flag in a console event. The left ones stand for both
// here; the right Ctrl is tried in the Ctrl+PgDn case and in ShiftStateBits.
constexpr std::uint32_t kCtrl = console::LeftCtrl;
constexpr std::uint32_t kAlt = console::LeftAlt;
constexpr std::uint32_t kShift = console::Shift;
// Windows reports AltGr as right Alt together with left Ctrl, so this pair has to be told from a
// real Ctrl+Alt press: the characters it types are expected without the Ctrl or Alt bit.
constexpr std::uint32_t kAltGr = console::RightAlt | console::LeftCtrl;
// Set by the console on keys such as the separate arrows, keypad Enter and keypad /. It must not
// change the result: Left gives scan::Left with it and without it.
constexpr std::uint32_t kGrey = console::Enhanced;

// Leaves KeyDown at its default, which the tests count on to mean a press; a test that wants a
// release clears it afterwards.
ConsoleKeyEvent Down(std::uint16_t virtualKey, std::uint16_t scanCode, char16_t ch,
                     std::uint32_t controlKeys = 0) {
  ConsoleKeyEvent event;
  event.VirtualKey = virtualKey;
  event.ScanCode = scanCode;
  event.Char = ch;
  event.ControlKeys = controlKeys;
  return event;
}

// One row of a table: the event going in, and the key press and name that must come out. Key is
// written as scan code, character, shift state.
struct Case {
  const char* What;
  ConsoleKeyEvent Event;
  KeyPress Key;
  const char* Name;  // nullptr: a key press without a name
};

void ExpectKeys(const Case& c) {
  const std::optional<KeyPress> key = ConsoleKeyPress(c.Event);
  // Has to be an ASSERT, as the lines below dereference the key. It leaves just this function, so
  // the caller's loop still goes on to the remaining cases.
  ASSERT_TRUE(key.has_value()) << c.What;
  EXPECT_EQ(*key, c.Key) << c.What;
  // A null Name needs its own branch: comparing a string with a null char pointer would read
  // through it.
  if (c.Name) {
    EXPECT_EQ(KeyNameOf(*key), c.Name) << c.What;
  } else {
    EXPECT_EQ(KeyNameOf(*key), std::nullopt) << c.What;
  }
}

// Each event as the console reports it (the first ones as Wine's console
// delivered them, measured) and the PC key press it stands for.
TEST(ConsoleKeys, EventsGiveThePcKeyPresses) {
  // The scan code expected often differs from the one reported. Ctrl+Left comes in as 0x4B and
  // leaves as scan::CtrlLeft; Shift+F10 leaves as 0, so it cannot pass for F10; Ctrl+C loses its
  // 0x2E and keeps character 3. Characters become code page 437 bytes, so é (U+00E9) turns into
  // 130. AltGr+Q takes the scan code and Shift that @ has on a US keyboard, 3, not the 0x10 of the
  // key pressed.
  const Case cases[] = {
      {"Left", Down(vk::Left, 0x4B, 0, kGrey), {scan::Left, 0, 0}, "LEFT"},
      {"a", Down('A', 0x1E, u'a'), {30, 'a', 0}, "a"},
      {"A", Down('A', 0x1E, u'A', kShift), {30, 'A', kShiftLeftShift}, "A"},
      {"F5", Down(vk::F1 + 4, 0x3F, 0), {scan::F5, 0, 0}, "F5"},
      {"Ctrl+Left",
       Down(vk::Left, 0x4B, 0, kCtrl | kGrey),
       {scan::CtrlLeft, 0, kShiftCtrl},
       "CTRL-LEFT"},
      {"Ctrl+Right",
       Down(vk::Right, 0x4D, 0, kCtrl),
       {scan::CtrlRight, 0, kShiftCtrl},
       "CTRL-RIGHT"},
      {"Ctrl+PgUp", Down(vk::Prior, 0x49, 0, kCtrl), {scan::CtrlPgUp, 0, kShiftCtrl}, "CTRL-PGUP"},
      {"Ctrl+PgDn",
       Down(vk::Next, 0x51, 0, console::RightCtrl),
       {scan::CtrlPgDn, 0, kShiftCtrl},
       "CTRL-PGDN"},
      {"Ctrl+Up", Down(vk::Up, 0x48, 0, kCtrl), {scan::CtrlUp, 0, kShiftCtrl}, nullptr},
      {"Ctrl+Insert", Down(vk::Insert, 0x52, 0, kCtrl), {0, 0, kShiftCtrl}, nullptr},
      {"Shift+Left", Down(vk::Left, 0x4B, 0, kShift), {scan::Left, 0, kShiftLeftShift}, "LEFT"},
      {"Alt+Left", Down(vk::Left, 0x4B, 0, kAlt), {0, 0, kShiftAlt}, nullptr},
      {"Home", Down(vk::Home, 0x47, 0), {scan::Home, 0, 0}, "HOME"},
      {"End", Down(vk::End, 0x4F, 0), {scan::End, 0, 0}, "END"},
      {"PgUp", Down(vk::Prior, 0x49, 0), {scan::PgUp, 0, 0}, "PGUP"},
      {"PgDn", Down(vk::Next, 0x51, 0), {scan::PgDn, 0, 0}, "PGDN"},
      {"Up", Down(vk::Up, 0x48, 0), {scan::Up, 0, 0}, "UP"},
      {"Down", Down(vk::Down, 0x50, 0), {scan::Down, 0, 0}, "DN"},
      {"Insert", Down(vk::Insert, 0x52, 0), {scan::Insert, 0, 0}, nullptr},
      {"Delete", Down(vk::Delete, 0x53, 0), {scan::Delete, 0, 0}, nullptr},
      {"F1", Down(vk::F1, 0x3B, 0), {scan::F1, 0, 0}, "F1"},
      {"F2", Down(vk::F1 + 1, 0x3C, 0), {scan::F2, 0, 0}, "F2"},
      {"F3", Down(vk::F1 + 2, 0x3D, 0), {scan::F3, 0, 0}, "F3"},
      {"F8", Down(vk::F1 + 7, 0x42, 0), {scan::F8, 0, 0}, "F8"},
      {"F10", Down(vk::F10, 0x44, 0), {scan::F10, 0, 0}, "F10"},
      {"F11", Down(vk::F11, 0x57, 0), {scan::F11, 0, 0}, nullptr},
      {"F12", Down(vk::F12, 0x58, 0), {scan::F12, 0, 0}, nullptr},
      {"Shift+F10", Down(vk::F10, 0x44, 0, kShift), {0, 0, kShiftLeftShift}, nullptr},
      {"F13", Down(vk::F12 + 1, 0x64, 0), {0, 0, 0}, nullptr},
      {"Enter", Down(vk::Return, 0x1C, u'\r'), {scan::Enter, 13, 0}, "ENTER"},
      {"keypad Enter", Down(vk::Return, 0x1C, u'\r', kGrey), {scan::Enter, 13, 0}, "ENTER"},
      {"Ctrl+Enter",
       Down(vk::Return, 0x1C, u'\n', kCtrl),
       {scan::Enter, 10, kShiftCtrl},
       "CTRL-ENTER"},
      // Wine's console gives Esc no character; the key is known by its code.
      {"Esc", Down(vk::Escape, 0x01, 0), {scan::Esc, 27, 0}, "ESC"},
      {"Ctrl+Esc", Down(vk::Escape, 0x01, 0x1B, kCtrl), {scan::Esc, 27, kShiftCtrl}, "CTRL-ESC"},
      {"Tab", Down(vk::Tab, 0x0F, u'\t'), {scan::Tab, 9, 0}, "SHIFT-TAB"},
      {"Shift+Tab",
       Down(vk::Tab, 0x0F, u'\t', kShift),
       {scan::Tab, 0, kShiftLeftShift},
       "SHIFT-TAB"},
      {"Backspace", Down(vk::Back, 0x0E, 8), {scan::Backspace, 8, 0}, "BS"},
      {"Ctrl+Backspace",
       Down(vk::Back, 0x0E, 127, kCtrl),
       {scan::Backspace, 127, kShiftCtrl},
       "BS"},
      {"Space", Down(vk::Space, 0x39, u' '), {scan::Space, ' ', 0}, " "},
      {"+", Down(0xBB, 0x0D, u'+', kShift), {13, '+', kShiftLeftShift}, "+"},
      {"-", Down(0xBD, 0x0C, u'-'), {12, '-', 0}, "-"},
      // Ctrl+C reaches the program as a key (no processed input), types
      // nothing and asks the exit question like F10.
      {"Ctrl+C", Down('C', 0x2E, 3, kCtrl), {0, 3, kShiftCtrl}, "CTRL-C"},
      {"Ctrl+H", Down('H', 0x23, 8, kCtrl), {0, 8, kShiftCtrl}, nullptr},
      {"Alt+x", Down('X', 0x2D, u'x', kAlt), {45, 0, kShiftAlt}, nullptr},
      {"Alt+F4", Down(vk::F1 + 3, 0x3E, 0, kAlt), {0, 0, kShiftAlt}, nullptr},
      {"Ctrl+2", Down('2', 0x03, 0, kCtrl), {0, 0, kShiftCtrl}, nullptr},
      {"é typed", Down(0, 0, u'é'), {0, 130, 0}, "\x82"},
      {"pasted Enter", Down(0, 0, u'\r'), {scan::Enter, 13, 0}, "ENTER"},
      {"AltGr+Q gives @ (German layout)",
       Down('Q', 0x10, u'@', kAltGr),
       {3, '@', kShiftLeftShift},
       "@"},
      {"AltGr+7 gives {", Down('7', 0x08, u'{', kAltGr), {26, '{', kShiftLeftShift}, "{"},
  };
  for (const Case& c : cases) ExpectKeys(c);
}

// The keypad gives its scan codes whatever Num Lock makes it type, so keypad
// 4 is Left even as a digit, and keypad 5 types "5" with Num Lock on and
// nothing with it off.
TEST(ConsoleKeys, TheKeypadKeepsItsScanCodes) {
  // Num Lock changes the virtual key and the character, while the scan code stays: 0x4B arrives as
  // Numpad0 + 4 with '4', or as Left with no character. The name follows the scan code where that
  // has one, so 4 is "LEFT"; Insert has none, so 0 is named by its character.
  const Case cases[] = {
      {"4, Num Lock on",
       Down(vk::Numpad0 + 4, 0x4B, u'4', console::NumLock),
       {scan::Left, '4', 0},
       "LEFT"},
      {"8, Num Lock on",
       Down(vk::Numpad0 + 8, 0x48, u'8', console::NumLock),
       {scan::Up, '8', 0},
       "UP"},
      {"5, Num Lock on",
       Down(vk::Numpad0 + 5, 0x4C, u'5', console::NumLock),
       {scan::Keypad5, '5', 0},
       "5"},
      {"0, Num Lock on",
       Down(vk::Numpad0, 0x52, u'0', console::NumLock),
       {scan::Insert, '0', 0},
       "0"},
      {"4, Num Lock off", Down(vk::Left, 0x4B, 0), {scan::Left, 0, 0}, "LEFT"},
      {"5, Num Lock off", Down(vk::Clear, 0x4C, 0), {scan::Keypad5, 0, 0}, nullptr},
      {"+", Down(vk::Add, 0x4E, u'+'), {78, '+', 0}, "+"},
      {"-", Down(vk::Subtract, 0x4A, u'-'), {74, '-', 0}, "-"},
      {"*", Down(vk::Multiply, 0x37, u'*'), {55, '*', 0}, "*"},
      {"/", Down(vk::Divide, 0x35, u'/', kGrey), {53, '/', 0}, "/"},
      {"decimal comma",
       Down(vk::Decimal, 0x53, u',', console::NumLock),
       {scan::Delete, ',', 0},
       ","},
  };
  for (const Case& c : cases) ExpectKeys(c);
}

TEST(ConsoleKeys, EventsThatAreNoKeyPressGiveNothing) {
  // The same event as the "a" case above apart from KeyDown, so a failure here can come from
  // nothing else.
  ConsoleKeyEvent release = Down('A', 0x1E, u'a');
  release.KeyDown = false;
  // Several of these carry a character or a usable scan code and must still give nothing. The
  // keypad 6 with Alt held is one digit of a character code: passing it on would type a stray 6
  // before the character itself.
  const ConsoleKeyEvent events[] = {
      release,
      Down(vk::Shift, 0x2A, 0, kShift),
      Down(vk::Control, 0x1D, 0, kCtrl),
      Down(vk::Menu, 0x38, 0, kAlt),
      Down(vk::Capital, 0x3A, 0, console::CapsLock),
      Down(vk::NumLock, 0x45, 0, console::NumLock),
      Down(vk::LeftWin, 0x5B, 0, kGrey),
      Down(0xBA, 0x1A, 0),                                         // a dead key (^ before e)
      Down(vk::Numpad0 + 6, 0x4D, u'6', kAlt | console::NumLock),  // Alt+keypad code being typed
      Down('E', 0x12, u'€', kAltGr),  // AltGr+E: no glyph in code page 437
      Down(0, 0, 0xD83D),             // half of a character outside CP437's range
  };
  for (const ConsoleKeyEvent& event : events) {
    EXPECT_EQ(ConsoleKeyPress(event), std::nullopt) << event.VirtualKey;
  }
  // The character of an Alt+keypad code comes with the release of Alt.
  ConsoleKeyEvent altUp = Down(vk::Menu, 0x38, u'é');
  // The one release here that does give a key, so releases cannot simply be dropped before their
  // character is looked at. The press carries no Alt bit, as Alt is already up.
  altUp.KeyDown = false;
  EXPECT_EQ(ConsoleKeyPress(altUp), (KeyPress{0, 130, 0}));
}

// Guards against a glyph whose code page 437 byte is a control code: ← sits at 27 and would be
// read as Esc. The loop ends below 0xD800, where the surrogate halves begin.
TEST(ConsoleKeys, TypedCharactersNeverPoseAsCommandKeys) {
  // Any character the console can deliver as typed text, from the main keys
  // or from an input method, names only itself.
  for (char32_t ch = 32; ch < 0xD800; ++ch) {
    if (ch == 127) continue;  // DEL is Backspace to terminals that paste it
    const std::optional<KeyPress> key = ConsoleKeyPress(Down(0, 0, static_cast<char16_t>(ch)));
    // Characters with no byte in code page 437 give no key, which is right for most of the range.
    if (!key) continue;
    ASSERT_GE(key->Char, 32) << static_cast<int>(ch);
    // The name must be the single byte itself, so é has to be named "\x82" and not like some
    // command key.
    EXPECT_EQ(KeyNameOf(*key), std::string(1, static_cast<char>(key->Char)))
        << static_cast<int>(ch);
  }
}

TEST(ConsoleKeys, MouseEventsGiveReportsOnTheScreenCell) {
  struct MouseCase {
    // ButtonsBefore holds the buttons that were down before the event. A click is a left button
    // that is down now and was not before, which is why releasing the right one while the left
    // stays held reports nothing; a double click counts although the left was down.
    const char* What;
    ConsoleMouseEvent Event;
    std::uint32_t ButtonsBefore;
    std::optional<KeyPress> Report;
  };
  // Builds the expected report; row and column count from 1 at the screen's top-left cell.
  const auto report = [](std::uint8_t scanCode, int row, int column) {
    KeyPress key{scanCode, 0, 0};
    key.Row = row;
    key.Column = column;
    return std::optional<KeyPress>(key);
  };
  constexpr std::uint32_t kRight = 0x0002;
  constexpr std::uint32_t kWheelAway = 0x00780000;     // +120 in the high word
  // The high word is signed: 0xFF88 is 65416, and 65416 - 65536 = -120. Read as unsigned, it would
  // look like a turn away from the user.
  constexpr std::uint32_t kWheelTowards = 0xFF880000;  // -120
  // The screen's top-left cell at row 2, column 20 of the buffer (a 120x30 window).
  const MouseCase cases[] = {
      {"left press", {20, 2, console::LeftButton, 0}, 0, report(scan::MouseClick, 1, 1)},
      {"left press, far corner",
       {99, 26, console::LeftButton, 0},
       0,
       report(scan::MouseClick, 25, 80)},
      {"double click",
       {30, 5, console::LeftButton, console::DoubleClick},
       console::LeftButton,
       report(scan::MouseClick, 4, 11)},
      {"left release", {30, 5, 0, 0}, console::LeftButton, std::nullopt},
      {"right released while left held",
       {30, 5, console::LeftButton, 0},
       console::LeftButton | kRight,
       std::nullopt},
      {"right press", {30, 5, kRight, 0}, 0, std::nullopt},
      {"motion with left held",
       {31, 5, console::LeftButton, console::MouseMoved},
       console::LeftButton,
       std::nullopt},
      {"wheel away", {30, 5, kWheelAway, console::MouseWheeled}, 0, report(scan::WheelUp, 4, 11)},
      {"wheel towards",
       {30, 5, kWheelTowards, console::MouseWheeled},
       0,
       report(scan::WheelDown, 4, 11)},
      {"sideways wheel", {30, 5, kWheelAway, console::MouseHWheeled}, 0, std::nullopt},
      {"left of the screen", {19, 5, console::LeftButton, 0}, 0, std::nullopt},
      {"below the screen", {30, 27, console::LeftButton, 0}, 0, std::nullopt},
  };
  // On a screen of 24 rows the 25th is outside.
  EXPECT_EQ(ConsoleMouseReport({99, 26, console::LeftButton, 0}, 2, 20, kShortScreenRows, 0),
            std::nullopt);
  for (const MouseCase& c : cases) {
    // Events give the buffer column first, then the row, while the origin is passed as row 2,
    // column 20. So {99, 26} is row 26 - 2 + 1 = 25 and column 99 - 20 + 1 = 80, the last cell;
    // column 19 would be 0 and row 27 would be 26, both outside.
    EXPECT_EQ(ConsoleMouseReport(c.Event, 2, 20, kScreenRows, c.ButtonsBefore), c.Report) << c.What;
  }
}

// The console has one flag for both Shift keys, reported as the left one; either Ctrl gives the
// same bit, and bits of keys held together are combined.
TEST(ConsoleKeys, ShiftStateBits) {
  EXPECT_EQ(ShiftStateOf(0), 0);
  EXPECT_EQ(ShiftStateOf(console::Shift), kShiftLeftShift);
  EXPECT_EQ(ShiftStateOf(console::RightCtrl), kShiftCtrl);
  EXPECT_EQ(ShiftStateOf(console::LeftAlt | console::Shift), kShiftAlt | kShiftLeftShift);
  // Lock keys and the grey-key flag are no shift keys.
  EXPECT_EQ(ShiftStateOf(console::NumLock | console::CapsLock | console::ScrollLock | kGrey), 0);
}

}  // namespace
}  // namespace bw
