#include "terminal/curses_terminal.h"
#include "terminal/system_terminal.h"

namespace bw {

std::unique_ptr<Terminal> MakeSystemTerminal() { return std::make_unique<CursesTerminal>(); }

PlainOutputEncoding::PlainOutputEncoding() = default;
PlainOutputEncoding::~PlainOutputEncoding() = default;

}  // namespace bw
