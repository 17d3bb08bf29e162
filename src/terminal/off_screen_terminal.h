#pragma once
// A terminal nobody sees: for the command-line modes, which replay a save
// file through the same screen code as the interactive start (so that the
// strip's room stops them at the same step) and print their answer instead.
#include "terminal/terminal.h"

namespace bw {

class OffScreenTerminal : public Terminal {
public:
  void Present(const ScreenModel&) override {}
  void PresentNotice(const std::vector<std::string>&) override {}
  bool KeyWaiting() override { return false; }
  // Nobody can press a key: a message box shown on the way goes at once.
  KeyPress ReadKey() override { return KeyPress{.Scan = scan::Esc, .Char = 27}; }
};

}  // namespace bw
