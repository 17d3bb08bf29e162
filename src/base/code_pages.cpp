#include "base/code_pages.h"

#include "base/utf8.h"

namespace bw {
namespace {

// The upper halves, 16 bytes a row.
constexpr std::u32string_view kDos437 =
    U"ÇüéâäàåçêëèïîìÄÅ"        // 0x80
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"        // 0x90
    U"áíóúñÑªº¿⌐¬½¼¡«»"        // 0xA0
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"        // 0xB0: shades and box drawing
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"        // 0xC0
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"        // 0xD0
    U"αßΓπΣσµτΦΘΩδ∞φε∩"        // 0xE0: Greek and mathematics
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";  // 0xF0: 0xFF the no-break space
static_assert(kDos437.size() == 128);

constexpr std::u32string_view kWindows1252 =
    U"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F"  // 0x80
    U"\u0090‘’“”•–—˜™š›œ\u009DžŸ";      // 0x90; 0xA0..0xFF are Latin-1
static_assert(kWindows1252.size() == 32);

}  // namespace

char32_t CharacterOf(CodePage page, std::uint8_t byte) {
  if (byte < 0x80) return byte;
  if (page == CodePage::Dos437) return kDos437[byte - 0x80u];
  return byte < 0xa0 ? kWindows1252[byte - 0x80u] : char32_t{byte};
}

bool IsLetterByte(CodePage page, std::uint8_t byte) {
  if (byte < 0x80) return false;
  const char32_t c = CharacterOf(page, byte);
  // Latin-1's letters, Latin Extended-A and -B; without the signs of
  // multiplication and division that sit among them.
  return c >= 0xc0 && c <= 0x24f && c != 0xd7 && c != 0xf7;
}

std::string Utf8FromCodePage(CodePage page, std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) AppendUtf8(out, CharacterOf(page, static_cast<std::uint8_t>(byte)));
  return out;
}

}  // namespace bw
