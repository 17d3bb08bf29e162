/*
 * Plays a queue of key presses to the program and records what it presents. ReadKey takes entries
 * from the front; besides real keys the queue may hold pauses, which hide later keys from
 * KeyWaiting until the program really waits, wake-ups, which block until another thread calls
 * Wake, and size reports, which resize the terminal. KeyFor and its helpers build such entries
 * from readable names. Woken is the state shared between threads, guarded by WakeLock.
 */
#include "support/scripted_terminal.h"

#include <array>
#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>


namespace bw {

ScriptedTerminal::ScriptedTerminal(std::vector<KeyPress> keys) { Feed(keys); }

void ScriptedTerminal::Present(const ScreenModel& model) {
  ++Presents;
  LastPresented = model;
  // A full screen replaces the notice; LastNotice keeps its text.
  NoticeShows = false;
}

void ScriptedTerminal::PresentNotice(const std::vector<std::string>& lines) {
  LastNotice = lines;
  NoticeShows = true;
}

// Nothing is taken from the script here. A size report at the front counts as waiting input.
bool ScriptedTerminal::KeyWaiting() {
  return !Script.empty() && Script.front() != kScriptPause && Script.front() != kScriptWake;
}

void ScriptedTerminal::Wake() {
  {
    // The flag is kept under the lock, so a Wake that comes before ReadKey starts to wait is not
    // lost. Several of them before that wait count as one.
    const std::lock_guard<std::mutex> guard(WakeLock);
    Woken = true;
  }
  WakeSignal.notify_all();
}

KeyPress ScriptedTerminal::ReadKey() {
  // Waiting for a key is what lets the keys after a pause arrive.
  while (!Script.empty() && Script.front() == kScriptPause) Script.pop_front();
  // Checked after the pauses are dropped, so a script that ends in pauses counts as exhausted.
  if (Script.empty()) throw ScriptExhausted{KeysRead};
  if (Script.front() == kScriptWake) {
    std::unique_lock<std::mutex> lock(WakeLock);
    // Far longer than any proof may take: a wake-up that never comes fails.
    if (!WakeSignal.wait_for(lock, std::chrono::seconds(60), [this] { return Woken; })) {
      throw std::runtime_error("the script waited for a wake-up that never came");
    }
    // Uses up the wake-up: the next kScriptWake in the script needs another call of Wake.
    Woken = false;
    Script.pop_front();
    ++WakeUps;
    return KeyPress{scan::Wake, 0, 0};
  }
  const KeyPress key = Script.front();
  Script.pop_front();
  if (IsSizeReport(key)) {
    // The new size takes effect only when its report is read, in step with what the program has
    // been told. Reports do not count in KeysRead.
    Height = key.Row;
    Width = key.Column;
  } else {
    ++KeysRead;
  }
  return key;
}

// Counts the entries ReadKey would add to KeysRead, so pauses, wake-ups and size reports are left
// out.
std::size_t ScriptedTerminal::KeysLeft() const {
  std::size_t keys = 0;
  for (const KeyPress& key : Script)
    if (key != kScriptPause && key != kScriptWake && !IsSizeReport(key)) ++keys;
  return keys;
}

// Appends, so keys fed during a run come after those still waiting.
void ScriptedTerminal::Feed(const std::vector<KeyPress>& keys) {
  Script.insert(Script.end(), keys.begin(), keys.end());
}

namespace {

struct NamedKey {
  std::string_view Name;
  KeyPress Key;
};

constexpr std::uint8_t kCtrl = kShiftCtrl;
constexpr std::uint8_t kShift = kShiftLeftShift;

// Each entry is scan code, character, shift state; the character is 0 for keys that type nothing.
// The array size must match the list: spare elements would have an empty name, which KeyFor would
// then find for "".
const std::array<NamedKey, 44> kNamedKeys{{
    {"ESC", {scan::Esc, 27, 0}},
    {"CTRL-ESC", {scan::Esc, 27, kCtrl}},
    {"BS", {scan::Backspace, 8, 0}},
    {"CTRL-BS", {scan::Backspace, 127, kCtrl}},
    {"TAB", {scan::Tab, 9, 0}},
    {"SHIFT-TAB", {scan::Tab, 0, kShift}},
    {"ENTER", {scan::Enter, 13, 0}},
    {"CTRL-ENTER", {scan::Enter, 10, kCtrl}},
    {"F1", {scan::F1, 0, 0}},
    {"F2", {scan::F2, 0, 0}},
    {"F3", {scan::F3, 0, 0}},
    {"F4", {scan::F4, 0, 0}},
    {"F5", {scan::F5, 0, 0}},
    {"F6", {scan::F6, 0, 0}},
    {"F7", {scan::F7, 0, 0}},
    {"F8", {scan::F8, 0, 0}},
    {"F9", {scan::F9, 0, 0}},
    {"F10", {scan::F10, 0, 0}},
    {"F11", {scan::F11, 0, 0}},
    {"F12", {scan::F12, 0, 0}},
    {"HOME", {scan::Home, 0, 0}},
    {"UP", {scan::Up, 0, 0}},
    {"PGUP", {scan::PgUp, 0, 0}},
    {"LEFT", {scan::Left, 0, 0}},
    {"KP5", {scan::Keypad5, 0, 0}},
    {"RIGHT", {scan::Right, 0, 0}},
    {"END", {scan::End, 0, 0}},
    {"DN", {scan::Down, 0, 0}},
    {"PGDN", {scan::PgDn, 0, 0}},
    {"INS", {scan::Insert, 0, 0}},
    {"DEL", {scan::Delete, 0, 0}},
    {"CTRL-LEFT", {scan::CtrlLeft, 0, kCtrl}},
    {"CTRL-RIGHT", {scan::CtrlRight, 0, kCtrl}},
    {"CTRL-END", {scan::CtrlEnd, 0, kCtrl}},
    {"CTRL-PGDN", {scan::CtrlPgDn, 0, kCtrl}},
    {"CTRL-HOME", {scan::CtrlHome, 0, kCtrl}},
    {"CTRL-PGUP", {scan::CtrlPgUp, 0, kCtrl}},
    {"CTRL-UP", {scan::CtrlUp, 0, kCtrl}},
    {"CTRL-DN", {scan::CtrlDown, 0, kCtrl}},
    // Keypad digits with Num Lock on: navigation scan code, digit character.
    {"KP4", {scan::Left, '4', 0}},
    {"KP6", {scan::Right, '6', 0}},
    {"KP8", {scan::Up, '8', 0}},
    {"KP2", {scan::Down, '2', 0}},
    {"KP5-NUM", {scan::Keypad5, '5', 0}},
}};

// US-layout scan codes of the letter and digit keys; none is a command code.
std::uint8_t ScanOfCharacter(char ch) {
  static constexpr std::string_view kRows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr std::uint8_t kFirstScan[] = {2, 16, 30, 44};
  // Both cases of a letter share one key; the caller adds the shift state.
  const char lower = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
  if (lower == ' ') return scan::Space;
  for (std::size_t row = 0; row < 4; ++row) {
    const std::size_t at = kRows[row].find(lower);
    // Keys in a row have consecutive scan codes: 'd' is at position 2 of the third row, so 30 + 2
    // = 32.
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(kFirstScan[row] + at);
  }
  // Other characters, such as punctuation, get scan code 0 and are known by their character alone.
  return 0;
}

}  // namespace

// Names are matched exactly, capitals included. Longer names come from the table or the
// CTRL-letter rule, and a single character stands for itself.
KeyPress KeyFor(std::string_view name) {
  if (name == "WAIT") return kScriptPause;
  if (name == "WAKE") return kScriptWake;
  for (const NamedKey& named : kNamedKeys)
    if (named.Name == name) return named.Key;
  if (name.size() == 6 && name.substr(0, 5) == "CTRL-" && name[5] >= 'A' && name[5] <= 'Z') {
    const char letter = name[5];
    // Control characters number the letters from 1: "CTRL-C" gives character 3 with scan code 46.
    return KeyPress{ScanOfCharacter(letter), static_cast<std::uint8_t>(letter - 'A' + 1), kCtrl};
  }
  // The cast lets bytes from 128 up through where char is signed; control characters fall to the
  // throw.
  if (name.size() == 1 && static_cast<unsigned char>(name[0]) >= 32) {
    const char ch = name[0];
    // Only capitals carry Shift; a character such as '!' is sent without it.
    const std::uint8_t shift = ch >= 'A' && ch <= 'Z' ? kShift : 0;
    return KeyPress{ScanOfCharacter(ch), static_cast<std::uint8_t>(ch), shift};
  }
  // A misspelt name stops the test here instead of sending a wrong key.
  throw std::invalid_argument("no key is called \"" + std::string(name) + "\"");
}

std::vector<KeyPress> Keys(std::initializer_list<std::string_view> names) {
  std::vector<KeyPress> keys;
  keys.reserve(names.size());
  for (std::string_view name : names) keys.push_back(KeyFor(name));
  return keys;
}

// One key for each byte, so a line break or a tab in the text throws; those keys have to come from
// Keys by name.
std::vector<KeyPress> TypeKeys(std::string_view text) {
  std::vector<KeyPress> keys;
  keys.reserve(text.size());
  for (char ch : text) keys.push_back(KeyFor(std::string_view(&ch, 1)));
  return keys;
}

}  // namespace bw
