#pragma once
// UTF-8, the encoding of the names inside the program and of every terminal
// and shell it writes to. Here, below both stacks, so that the rules reader
// and the screen's text share one decoder.
#include <cstddef>
#include <string>
#include <string_view>

namespace bw {

// The byte-order mark some Windows editors put before a UTF-8 text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t c);

// The length of the well-formed UTF-8 sequence at the start of `bytes` and
// its code point in `c`, or 0 (an empty text, a stray byte, an overlong form,
// a surrogate, a sequence cut short).
std::size_t Utf8Sequence(std::string_view bytes, char32_t& c);

// True when every byte of `bytes` belongs to a well-formed sequence.
bool IsUtf8(std::string_view bytes);

// The code points of UTF-8 text; a byte that begins no well-formed sequence
// gives U+FFFD.
std::u32string CodePointsOf(std::string_view utf8);
std::string Utf8Of(std::u32string_view codePoints);

// How many characters (code points) the UTF-8 text holds.
std::size_t CharacterCount(std::string_view utf8);

// The first `count` characters of UTF-8 text, never a sequence cut in two.
std::string_view FirstCharacters(std::string_view utf8, std::size_t count);

// `utf8` with blanks after it up to `characters` characters; as it is when
// it has that many already.
std::string PaddedToCharacters(std::string_view utf8, std::size_t characters);

}  // namespace bw
