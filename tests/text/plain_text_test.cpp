#include "text/plain_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace bw {
namespace {

using namespace std::string_literals;

TEST(PlainText, NoControlByteFromOutsideReachesTheTerminal) {
  const struct {
    std::string Bytes;
    std::string Utf8;   // in a UTF-8 locale
    std::string Ascii;  // in any other
  } cases[] = {
      {"Bronze Working", "Bronze Working", "Bronze Working"},
      {"\x1b"
       "c",
       "\\x1bc", "\\x1bc"},                                              // resets the terminal
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07", "\\x1b]0;owned\\x07"},  // sets the title
      {"\x1b[2J\r\t\b\x7f", "\\x1b[2J\\x0d\\x09\\x08\\x7f", "\\x1b[2J\\x0d\\x09\\x08\\x7f"},
      {"a\0b"s, "a\\x00b", "a\\x00b"},
      // C1 controls: CSI as one byte, and as UTF-8.
      {"\x9b"
       "2J",
       "\xc2\xa2"
       "2J",
       "\\x9b2J"},
      {"\xc2\x9b"
       "2J",
       "\\u009b2J", "\\xc2\\x9b2J"},
      // Marks that reorder the text shown, and the line separator.
      {"\xe2\x80\xae"
       "txt.exe",
       "\\u202etxt.exe", "\\xe2\\x80\\xaetxt.exe"},
      {"a\xe2\x80\xa8"
       "b",
       "a\\u2028b", "a\\xe2\\x80\\xa8b"},
      // Well-formed UTF-8 stays; CP437 bytes show as their glyphs.
      {"M\xc3\xa9tallurgie", "M\xc3\xa9tallurgie", "M\\xc3\\xa9tallurgie"},
      {"\x82"
       "cole \xc4\xcd",
       "\xc3\xa9"
       "cole \xe2\x94\x80\xe2\x95\x90",
       "\\x82cole \\xc4\\xcd"},
      // Overlong and surrogate encodings are no UTF-8: glyphs byte by byte.
      {"\xc0\x9b", "\xe2\x94\x94\xc2\xa2", "\\xc0\\x9b"},
      {"\xed\xa0\x80", "\xcf\x86\xc3\xa1\xc3\x87", "\\xed\\xa0\\x80"},
      // A backslash is printable and stays.
      {"C:\\CIV2", "C:\\CIV2", "C:\\CIV2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Bytes));
    EXPECT_EQ(PlainText(c.Bytes, true), c.Utf8);
    EXPECT_EQ(PlainText(c.Bytes, false), c.Ascii);
    for (const bool utf8 : {true, false}) {
      const std::string shown = PlainText(c.Bytes, utf8);
      for (const char byte : shown) {
        const auto b = static_cast<unsigned char>(byte);
        EXPECT_FALSE(b < 0x20 || b == 0x7f) << "control byte " << int{b};
        if (!utf8) {
          EXPECT_LT(b, 0x80);
        }
      }
      // Filtering what was filtered changes nothing.
      EXPECT_EQ(PlainText(shown, utf8), shown);
    }
  }
}

TEST(PlainText, TheStreamFiltersAllButLineEndsAndKeepsSplitCharacters) {
  std::ostringstream target;
  {
    PlainTextStream out(target, true);
    out << "Error: \x1b[31mred\n" << 42 << '\n';
    // A UTF-8 character written in two pieces is not taken for two bytes.
    out << "M\xc3";
    out << "\xa9tal" << std::flush;
    out << "\x1b";
  }
  EXPECT_EQ(target.str(), "Error: \\x1b[31mred\n42\nM\xc3\xa9tal\\x1b");
}

// What a writer keeps back at the end of a piece of text: the start of a
// UTF-8 sequence the next piece may finish, and nothing else.
TEST(PlainText, OnlyAnUnfinishedSequenceIsKeptBack) {
  struct Case {
    std::string_view Bytes;
    std::size_t Kept;
  };
  const Case cases[] = {
      {"", 0},         {"abc", 0},          {"a\xd0", 1},        {"\xd0\x98", 0},
      {"\xe2\x94", 2}, {"\xe2\x94\x80", 0}, {"\xf0\x9f\x98", 3}, {"a\x80", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(UnfinishedTail(c.Bytes), c.Kept) << c.Bytes.size();
}

}  // namespace
}  // namespace bw
