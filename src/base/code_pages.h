#pragma once
// The two code pages a rules file of the game is written in when it is not
// UTF-8: the DOS code page 437 (the DOS editions and the screen's cells) and
// the Windows code page 1252 (the European Windows editions). Bytes below 128
// are ASCII in both; only the upper half differs.
#include <cstdint>
#include <string>
#include <string_view>

namespace bw {

enum class CodePage : std::uint8_t { Dos437, Windows1252 };

// The character of a byte: ASCII as it is, the upper half as the page has it
// (the five bytes code page 1252 leaves unused as the C1 controls of the same
// number, as Windows reads them).
char32_t CharacterOf(CodePage page, std::uint8_t byte);

// True when the page's byte is a Latin letter beyond ASCII (an accented
// letter, "ß", "æ"): what a byte in an advance's name is expected to be.
// Box glyphs, Greek signs of mathematics and punctuation are not.
bool IsLetterByte(CodePage page, std::uint8_t byte);

// Text in the page as UTF-8.
std::string Utf8FromCodePage(CodePage page, std::string_view bytes);

}  // namespace bw
