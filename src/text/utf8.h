#pragma once
// UTF-8, the encoding of every terminal and shell the program writes to.
#include <string>

namespace bw {

// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace bw
