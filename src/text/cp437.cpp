/*
 * Maps code page 437 bytes to Unicode and back through tables, and gives each byte a plain
 * substitute for terminals without UTF-8. The forward lookup reads the lower half from an array
 * here and the upper half from the shared code page module. The reverse lookup builds a sorted
 * inverse of that forward lookup on its first search, so the two agree, and a wider form tries a
 * few look-alikes once the exact match fails. The plain substitutes come from a string and a
 * switch, independent of the Unicode tables.
 */
#include "text/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/code_pages.h"

namespace bw {
namespace {

// Unicode for every byte of the lower half of code page 437; the upper half
// is the code page's own (base/code_pages.h).
constexpr std::array<char32_t, 128> kLowerHalf = {
    // 0x00: the PC shows the NUL byte as a blank, the rest as symbols.
    U' ',
    U'☺',
    U'☻',
    U'♥',
    U'♦',
    U'♣',
    U'♠',
    U'•',
    U'◘',
    U'○',
    U'◙',
    U'♂',
    U'♀',
    U'♪',
    U'♫',
    U'☼',
    U'►',
    U'◄',
    U'↕',
    U'‼',
    U'¶',
    U'§',
    U'▬',
    U'↨',
    U'↑',
    U'↓',
    U'→',
    U'←',
    U'∟',
    U'↔',
    U'▲',
    U'▼',
    // 0x20..0x7E: ASCII; 0x7F the house.
    U' ',
    U'!',
    U'"',
    U'#',
    U'$',
    U'%',
    U'&',
    U'\'',
    U'(',
    U')',
    U'*',
    U'+',
    U',',
    U'-',
    U'.',
    U'/',
    U'0',
    U'1',
    U'2',
    U'3',
    U'4',
    U'5',
    U'6',
    U'7',
    U'8',
    U'9',
    U':',
    U';',
    U'<',
    U'=',
    U'>',
    U'?',
    U'@',
    U'A',
    U'B',
    U'C',
    U'D',
    U'E',
    U'F',
    U'G',
    U'H',
    U'I',
    U'J',
    U'K',
    U'L',
    U'M',
    U'N',
    U'O',
    U'P',
    U'Q',
    U'R',
    U'S',
    U'T',
    U'U',
    U'V',
    U'W',
    U'X',
    U'Y',
    U'Z',
    U'[',
    U'\\',
    U']',
    U'^',
    U'_',
    U'`',
    U'a',
    U'b',
    U'c',
    U'd',
    U'e',
    U'f',
    U'g',
    U'h',
    U'i',
    U'j',
    U'k',
    U'l',
    U'm',
    U'n',
    U'o',
    U'p',
    U'q',
    U'r',
    U's',
    U't',
    U'u',
    U'v',
    U'w',
    U'x',
    U'y',
    U'z',
    U'{',
    U'|',
    U'}',
    U'~',
    U'⌂',
};

// What is left without UTF-8: one ASCII character per byte...
constexpr char kAscii[257] =
    " OO****o*o*????*><|!PS_|^v><L-^v"
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    "aiounNao?--%%!<>#####|||+++||+++"
    "++++-++||++==|=+=++++++++++#####"
    "aBpPSsutPTOd8pen=+><||/=o..v^2# ";

// Runs at compile time, so a miscounted row or a stray character stops the build. A string that is
// too short leaves zeros in the array, which fail the 0x20 test; one that is too long does not fit
// the 257 elements.
constexpr bool AllPrintableAscii() {
  for (int i = 0; i < 256; ++i) {
    if (kAscii[i] < 0x20 || kAscii[i] > 0x7E) return false;
  }
  return kAscii[256] == '\0';
}
static_assert(AllPrintableAscii(), "one printable ASCII character per byte");

// ...and the line set, which draws boxes and a few symbols properly.
constexpr LineGlyph LineOf(std::uint8_t byte) {
  using L = LineGlyph;
  // Several bytes share one glyph, so the result cannot be turned back into a byte: 0xB4, 0xB5,
  // 0xB6 and 0xB9, the single, mixed and double right tees, all become RightTee.
  switch (byte) {
    case 0x04:
      return L::Diamond;
    case 0x07:
    case 0xF9:
    case 0xFA:
      return L::Bullet;
    case 0x10:
    case 0x1A:
      return L::ArrowRight;
    case 0x11:
    case 0x1B:
      return L::ArrowLeft;
    case 0x18:
    case 0x1E:
      return L::ArrowUp;
    case 0x19:
    case 0x1F:
      return L::ArrowDown;
    case 0x9C:
      return L::Sterling;
    case 0xB0:
      return L::LightShade;
    case 0xB1:
    case 0xB2:
      return L::Shade;
    case 0xB3:
    case 0xBA:
      return L::Vertical;
    case 0xB4:
    case 0xB5:
    case 0xB6:
    case 0xB9:
      return L::RightTee;
    case 0xB7:
    case 0xB8:
    case 0xBB:
    case 0xBF:
      return L::TopRight;
    case 0xBC:
    case 0xBD:
    case 0xBE:
    case 0xD9:
      return L::BottomRight;
    case 0xC0:
    case 0xC8:
    case 0xD3:
    case 0xD4:
      return L::BottomLeft;
    case 0xC1:
    case 0xCA:
    case 0xCF:
    case 0xD0:
      return L::BottomTee;
    case 0xC2:
    case 0xCB:
    case 0xD1:
    case 0xD2:
      return L::TopTee;
    case 0xC3:
    case 0xC6:
    case 0xC7:
    case 0xCC:
      return L::LeftTee;
    case 0xC4:
    case 0xCD:
      return L::Horizontal;
    case 0xC5:
    case 0xCE:
    case 0xD7:
    case 0xD8:
      return L::Cross;
    case 0xC9:
    case 0xD5:
    case 0xD6:
    case 0xDA:
      return L::TopLeft;
    // The half blocks 0xDC to 0xDF and the small square 0xFE are drawn as a full block too.
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF:
    case 0xFE:
      return L::Block;
    case 0xE3:
      return L::Pi;
    case 0xF1:
      return L::PlusMinus;
    case 0xF2:
      return L::GreaterEqual;
    case 0xF3:
      return L::LessEqual;
    case 0xF8:
      return L::Degree;
    default:
      return L::None;
  }
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) {
  return byte < 0x80 ? kLowerHalf[byte] : CharacterOf(CodePage::Dos437, byte);
}

std::optional<std::uint8_t> Cp437GlyphByte(char32_t codePoint) {
  // Answers ASCII without a search, and the blank with byte 32, so leaving byte 0 out of the table
  // loses nothing.
  if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<std::uint8_t>(codePoint);
  // Every byte's glyph but the blank's (byte 0 shares it), by character:
  // this is asked for every cell the terminal is sent.
  using Entry = std::pair<char32_t, std::uint8_t>;
  static const std::array<Entry, 255> kByGlyph = [] {
    std::array<Entry, 255> entries{};
    // Starts at 1, so byte b sits at index b - 1 and fills the 255 slots exactly.
    for (unsigned byte = 1; byte < 256; ++byte)
      entries[byte - 1] = {Cp437ToUnicode(static_cast<std::uint8_t>(byte)),
                           static_cast<std::uint8_t>(byte)};
    // Pairs sort by character first, the order the binary search below relies on.
    std::sort(entries.begin(), entries.end());
    return entries;
  }();
  // Byte 0 is the smallest second member, so the search stops at the first entry whose character
  // is not below codePoint. For U+2666, the diamond, that is the pair with byte 4.
  const auto found = std::lower_bound(kByGlyph.begin(), kByGlyph.end(), Entry{codePoint, 0});
  if (found == kByGlyph.end() || found->first != codePoint) return std::nullopt;
  return found->second;
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint) {
  // The exact glyph wins, so the switch sees only characters that have no byte of their own.
  if (const std::optional<std::uint8_t> byte = Cp437GlyphByte(codePoint)) return byte;
  // Common look-alikes that code page 437 shows with one glyph.
  switch (codePoint) {
    case U'β':
      return 0xE1;
    case U'μ':
      return 0xE6;
    case U'\u2126':
      return 0xEA;  // the ohm sign
    default:
      return std::nullopt;
  }
}

// Fills both forms and leaves the choice to the caller: 0x9C gives Sterling and 'L', while 0x80
// gives None and 'C'.
AsciiGlyph Cp437ToAscii(std::uint8_t byte) { return {LineOf(byte), kAscii[byte]}; }

}  // namespace bw
