#include "files/windows_command_line.h"

namespace bw {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The program's name, which takes no backslash rules: up to the next quote
// when it starts with one, else up to a blank.
std::size_t SkipProgramName(std::string_view line) {
  std::size_t at = 0;
  if (!line.empty() && line[0] == '"') {
    const std::size_t close = line.find('"', 1);
    at = close == std::string_view::npos ? line.size() : close + 1;
  }
  while (at < line.size() && !IsBlank(line[at])) ++at;
  return at;
}

}  // namespace

std::vector<std::string> SplitWindowsCommandLine(std::string_view line) {
  std::vector<std::string> args;
  std::size_t at = SkipProgramName(line);
  for (;;) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) break;
    std::string arg;
    bool quoted = false;
    while (at < line.size() && (quoted || !IsBlank(line[at]))) {
      const char c = line[at];
      if (c == '\\') {
        std::size_t run = 0;
        while (at < line.size() && line[at] == '\\') ++run, ++at;
        if (at == line.size() || line[at] != '"') {
          arg.append(run, '\\');
          continue;
        }
        arg.append(run / 2, '\\');
        if (run % 2 == 0) continue;  // the quote opens or closes
        const bool endsArgument = at + 1 == line.size() || IsBlank(line[at + 1]);
        if (quoted && endsArgument) {
          arg += '\\';
          quoted = false;
        } else {
          arg += '"';
        }
        ++at;
      } else if (c == '"') {
        // Two quotes inside quotes are one quote, as the C runtime reads them.
        if (quoted && at + 1 < line.size() && line[at + 1] == '"') {
          arg += '"';
          ++at;
        } else {
          quoted = !quoted;
        }
        ++at;
      } else {
        arg += c;
        ++at;
      }
    }
    args.push_back(arg == "/?" ? "--help" : std::move(arg));
  }
  return args;
}

}  // namespace bw
