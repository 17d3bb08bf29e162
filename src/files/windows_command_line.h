#pragma once
// The arguments of a Windows command line. Windows hands a program one line
// of text and the C runtime's rules split it: blanks part the arguments,
// quotes hold blanks, and a backslash before a quote makes the quote a
// character. So "C:\Games\Civilization II\", the form tab completion types,
// would end in a quote and take the rest of the line with it. A quote cannot
// be in a Windows name, so here a backslash and a quote that end a quoted
// argument (a blank or the end of the line after them) are that backslash
// and the closing quote: the folder stays a folder and the arguments after
// it stay arguments.
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The arguments after the program's name in `line` (UTF-8). "/?", which
// asks a Windows program for its help, is given as "--help".
std::vector<std::string> SplitWindowsCommandLine(std::string_view line);

}  // namespace bw
