/*
 * Builds comparison keys from UTF-8 text: each character is decoded, turned into capitals with
 * Latin accents dropped, and appended to a UTF-32 string. A key may be longer than its text, as
 * "ß" gives "SS", so positions in one do not carry over to the other.
 */
#include "catalogue/name_folding.h"

#include <array>

#include "base/utf8.h"

namespace bw {
namespace {

// Latin-1's capitals U+00C0..U+00DF without their accents ("×" stays); the
// small letters U+00E0..U+00FF follow the same order.
constexpr std::array<std::u32string_view, 32> kLatin1 = {
    U"A", U"A", U"A", U"A", U"A", U"A", U"AE", U"C", U"E",  U"E", U"E",
    U"E", U"I", U"I", U"I", U"I", U"D", U"N",  U"O", U"O",  U"O", U"O",
    U"O", U"",  U"O", U"U", U"U", U"U", U"U",  U"Y", U"TH", U"SS"};

// Latin Extended-A, U+0100..U+017F, in runs of one base letter.
struct LatinRun {
  // Inclusive; a run starts just after the previous one's Last, so the table must stay in
  // ascending order.
  char32_t Last;
  std::u32string_view Base;
};
constexpr std::array<LatinRun, 22> kExtendedA = {{
    {0x105, U"A"}, {0x10d, U"C"},  {0x111, U"D"}, {0x11b, U"E"}, {0x123, U"G"}, {0x127, U"H"},
    {0x131, U"I"}, {0x133, U"IJ"}, {0x135, U"J"}, {0x138, U"K"}, {0x142, U"L"}, {0x14b, U"N"},
    {0x151, U"O"}, {0x153, U"OE"}, {0x159, U"R"}, {0x161, U"S"}, {0x167, U"T"}, {0x173, U"U"},
    {0x175, U"W"}, {0x178, U"Y"},  {0x17e, U"Z"}, {0x17f, U"S"},
}};

void AppendFoldedCharacter(std::u32string& key, char32_t c) {
  if (c >= U'a' && c <= U'z') {
    key += c - U'a' + U'A';
  } else if (c >= 0xc0 && c <= 0xff && c != 0xd7 && c != 0xf7) {
    // U+00E9 gives 41 % 32 = 9, "E"; U+00FF would land on the "SS" of U+00DF, hence its own case.
    key += c == 0xff ? std::u32string_view(U"Y") : kLatin1[(c - 0xc0) % 32];
  } else if (c >= 0x100 && c <= 0x17f) {
    for (const LatinRun& run : kExtendedA) {
      if (c <= run.Last) {
        key += run.Base;
        break;
      }
    }
  } else if (c == 0x3c2) {
    // Subtracting 0x20 would give the unassigned U+03A2.
    key += char32_t{0x3a3};  // the final sigma
  } else if (c >= 0x3b1 && c <= 0x3c9) {
    key += c - 0x20;
  } else if (c >= 0x430 && c <= 0x44f) {
    key += c - 0x20;
  } else if (c >= 0x450 && c <= 0x45f) {
    key += c - 0x50;
  } else {
    key += c;
  }
}

}  // namespace

void AppendFolded(std::u32string& key, std::string_view utf8) {
  while (!utf8.empty()) {
    char32_t c = 0;
    std::size_t length = Utf8Sequence(utf8, c);
    // Taking one byte here keeps the loop advancing; such bytes all fold to U+FFFD.
    if (length == 0) c = 0xfffd, length = 1;
    AppendFoldedCharacter(key, c);
    utf8.remove_prefix(length);
  }
}

std::u32string Folded(std::string_view utf8) {
  std::u32string key;
  AppendFolded(key, utf8);
  return key;
}

}  // namespace bw
