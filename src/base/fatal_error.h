#pragma once
// The one way to stop the program when it cannot go on: FatalError unwinds to
// the entry, which restores the terminal, prints the message and exits.
#include <string>
#include <string_view>

namespace bw {

struct FatalStop {
  std::string Message;
  int ExitCode = 1;
  std::string Detail = {};  // a second line, when the message has one
};

[[noreturn]] void FatalError(std::string_view message);
[[noreturn]] void FatalError(std::string_view message, std::string_view detail);

}  // namespace bw
