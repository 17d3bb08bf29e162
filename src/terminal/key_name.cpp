// Key presses to key names. The scan code decides before the character, so
// the keypad gives its navigation names even with Num Lock on.
#include "terminal/key_name.h"

#include <array>

namespace bw {
namespace {

struct NamedScan {
  std::uint8_t Scan;
  std::string_view Name;
};

// Esc and Enter are named apart: they alone depend on Ctrl.
constexpr std::array<NamedScan, 23> kScanNames{{
    {scan::Backspace, "BS"},
    {scan::Tab, "SHIFT-TAB"},
    {scan::F1, "F1"},
    {scan::F2, "F2"},
    {scan::F3, "F3"},
    {scan::F5, "F5"},
    {scan::F8, "F8"},
    {scan::F10, "F10"},
    {scan::Home, "HOME"},
    {scan::Up, "UP"},
    {scan::PgUp, "PGUP"},
    {scan::Left, "LEFT"},
    {scan::Right, "RIGHT"},
    {scan::End, "END"},
    {scan::Down, "DN"},
    {scan::PgDn, "PGDN"},
    {scan::CtrlLeft, "CTRL-LEFT"},
    {scan::CtrlRight, "CTRL-RIGHT"},
    {scan::CtrlPgDn, "CTRL-PGDN"},
    {scan::CtrlPgUp, "CTRL-PGUP"},
    // Mouse reports; where they happened is the screen's LastMouseRow/Column.
    {scan::MouseClick, "CLICK"},
    {scan::WheelUp, "WHEEL-UP"},
    {scan::WheelDown, "WHEEL-DN"},
}};

constexpr std::uint8_t kCtrlC = 3, kCtrlQ = 17;

}  // namespace

std::optional<std::string> KeyNameOf(const KeyPress& key) {
  const bool ctrl = (key.Shift & kShiftCtrl) != 0;
  if (key.Scan == scan::Esc) return std::string(ctrl ? "CTRL-ESC" : "ESC");
  if (key.Scan == scan::Enter) return std::string(ctrl ? "CTRL-ENTER" : "ENTER");
  for (const NamedScan& named : kScanNames)
    if (named.Scan == key.Scan) return std::string(named.Name);
  // Of the Ctrl+letter keys only the two a terminal user quits with have names.
  if (key.Char == kCtrlC) return std::string("CTRL-C");
  if (key.Char == kCtrlQ) return std::string("CTRL-Q");
  if (key.Char < 32) return std::nullopt;
  return std::string(1, static_cast<char>(key.Char));
}

}  // namespace bw
