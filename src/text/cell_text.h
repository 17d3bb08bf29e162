#pragma once
// The one conversion of text into the screen's cells. A cell holds one
// character the terminal shows in one column: any such character, not only
// those of code page 437. The program's own text is UTF-8 (advance names,
// file names, the messages that hold them); the DOS glyphs it draws (frames,
// rules, marks) keep their code page 437 meaning through DosGlyph.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// CharacterCount (base/utf8.h) is how many cells a CellText text takes.
#include "base/utf8.h"

namespace bw {

// Shown for a character no cell can hold (one that takes two columns or
// none, a control that would act on the terminal, a character beyond the
// Basic Multilingual Plane, which a console cell cannot hold): the small
// square, as a box where a letter is missing.
inline constexpr char32_t kNoGlyphCell = U'\u25A0';

// The character a cell holds for `c`: the character itself where it takes
// one column; the code page 437 glyph of a control byte (0..31, 127), so
// that none ever reaches the terminal as a control; kNoGlyphCell otherwise.
char32_t CellCharacter(char32_t c);

// The characters of `text`: UTF-8 as its characters, and a byte that begins
// no well-formed sequence (a file name in another encoding) as its code page
// 437 glyph, as the plain output shows it.
std::u32string TextCharacters(std::string_view text);
// The first of them, taken off the text (0 for an empty text).
char32_t TakeCharacter(std::string_view& text);

// The cells of `text`, one character each: its characters (TextCharacters)
// as cells hold them (CellCharacter).
std::u32string CellCharacters(std::string_view text);

// `text` as UTF-8 that holds one character a cell, each as CellCharacters
// gives it: its length in characters is its width on the screen.
std::string CellText(std::string_view text);

// A glyph of code page 437, as UTF-8 text for the screen's writes.
std::string DosGlyph(std::uint8_t byte);

}  // namespace bw
