#pragma once
// Names compared the way a person types them: without regard to case, and a
// letter without its accent standing for the accented one ("Theologie" for
// "Théologie", "Schiesspulver" for "Schießpulver").
#include <string>
#include <string_view>

namespace bw {

// Appends the folded form of UTF-8 text to `key`: Latin letters (ASCII and
// beyond) as their capital without accent ("é" and "É" as "E", "ß" as "SS",
// "æ" as "AE"), Greek and Cyrillic letters as their capitals, everything
// else as it is.
void AppendFolded(std::u32string& key, std::string_view utf8);
std::u32string Folded(std::string_view utf8);

// The most characters the folded form of `characters` characters can have.
inline constexpr std::size_t FoldedLengthBound(std::size_t characters) { return 2 * characters; }

}  // namespace bw
