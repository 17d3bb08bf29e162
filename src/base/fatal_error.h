#pragma once
// The one way to stop the program when it cannot go on: FatalError unwinds to
// the entry, which restores the terminal, prints the message and exits.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bw {

struct FatalStop {
  FatalStop(std::string message, int exitCode = 1, std::vector<std::string> moreLines = {})
      : Message(std::move(message)), ExitCode(exitCode), MoreLines(std::move(moreLines)) {}
  std::string Message;
  int ExitCode = 1;
  std::vector<std::string> MoreLines;  // printed after the message, each on its own line
};

[[noreturn]] void FatalError(std::string_view message);
// FatalError for a message of several lines parted by line feeds, each
// printed as a line of its own.
[[noreturn]] void FatalErrorLines(std::string_view text);
// The lines of such a message.
std::vector<std::string> MessageLines(std::string_view text);

}  // namespace bw
