#include "app/key_check.h"

#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include "terminal/key_name.h"
#include "textui/event_loop.h"

namespace bw {
namespace {

constexpr std::uint8_t kAttrText = kAttrPromptText;
constexpr std::uint8_t kAttrTitle = kAttrPromptField;
constexpr int kFirstLogRow = 5;

// The notice goes on the bottom row, the log ends two rows above it.
int NoticeRow(const Screen& screen) { return screen.Model.Rows; }
int LastLogRow(const Screen& screen) { return screen.Model.Rows - 2; }
constexpr std::uint8_t kShiftAltBit = 0x08;

// Each word brings its own leading blank, so the result joins straight onto the hex value: 09
// gives "09 Shift Alt", and 00 adds nothing.
std::string ShiftWords(std::uint8_t shift) {
  std::string words;
  if (shift & 0x03) words += " Shift";
  if (shift & kShiftCtrl) words += " Ctrl";
  if (shift & kShiftAltBit) words += " Alt";
  return words;
}

std::string Describe(const KeyPress& key) {
  const std::optional<std::string> name = KeyNameOf(key);
  const std::string shown = name ? "\"" + *name + "\"" : "(no name)";
  char line[96];
  // A mouse report is told by its position, so it leaves before the scan code line.
  if (IsMouseReport(key)) {
    std::snprintf(line, sizeof line, "%-14s mouse at row %d, column %d", shown.c_str(), key.Row,
                  key.Column);
    return line;
  }
  std::snprintf(line, sizeof line, "%-14s scan %3u  char %3u  shift %02X%s", shown.c_str(),
                static_cast<unsigned>(key.Scan), static_cast<unsigned>(key.Char),
                static_cast<unsigned>(key.Shift), ShiftWords(key.Shift).c_str());
  return line;
}

void DrawPage(Screen& screen, const std::deque<std::string>& log, bool oneF10) {
  const std::uint8_t savedAttr = screen.CurrentAttr;
  screen.CurrentAttr = kAttrText;
  BlankWindow(screen);
  screen.CurrentAttr = savedAttr;
  WriteOnScreen(screen, "Key check: each key as the program reads it, after the terminal's bytes",
                1, 1, kAttrTitle);
  WriteOnScreen(screen,
                "are decoded: the key's name, then its PC key press. Press F10 twice to end.", 2, 1,
                kAttrText);
  WriteOnScreen(screen, "Name           Scan code, character code, shift state (hex)", 4, 1,
                kAttrTitle);
  int row = kFirstLogRow;
  for (const std::string& line : log) WriteOnScreen(screen, line, row++, 1, kAttrText);
  if (oneF10)
    WriteOnScreen(screen, "F10 once more ends the key check.", NoticeRow(screen), 1, kAttrTitle);
  HideCursor(screen);
}

}  // namespace

namespace {

// The page and its log, as a window of the loop: every key is logged; F10
// twice in a row ends the check.
class KeyCheck : public Handler {
public:
  Reply OnKey(EventLoop&, const Key& key) override {
    const KeyPress& press = key.Pressed;
    if (press.Scan == scan::F10 && press.Char == 0) {
      if (OneF10) return Reply::Close;
      OneF10 = true;
    } else {
      OneF10 = false;
    }
    Log.push_back(Describe(press));
    return Reply::Handled;
  }
  // A paste's keys are shown too: the check hides nothing that arrives.
  bool TakesPastedText() const override { return true; }
  void Draw(Screen& screen) override {
    // The log keeps what fits the screen's height.
    while (Log.size() > static_cast<std::size_t>(LastLogRow(screen) - kFirstLogRow + 1))
      Log.pop_front();
    DrawPage(screen, Log, OneF10);
  }

private:
  std::deque<std::string> Log;
  bool OneF10 = false;
};

}  // namespace

bool RunKeyCheck(Screen& screen) {
  EventLoop loop(screen);
  loop.Open<KeyCheck>();
  return loop.Run() == LoopEnd::Done;
}

}  // namespace bw
