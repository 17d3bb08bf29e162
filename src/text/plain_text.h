#pragma once
// Text printed outside the full screen (fatal messages, usage, --plan,
// --offers, --keys) holds bytes from files and file names. They pass through
// one filter, so no control byte from outside ever reaches the terminal.
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace bw {

// Printable ASCII as it is; with `utf8`, well-formed UTF-8 of printable
// characters as it is and every other byte from 128 up as its code page 437
// glyph (without, as "\xHH"); control bytes (0..31, 127) and the Unicode
// controls that reorder or end lines as visible escapes: "\x1b", "\u202e".
std::string PlainText(std::string_view bytes, bool utf8);

// `text` for one line of that output: a line feed inside it is shown as
// "\x0a", as the filter shows every other control byte. The filter lets line
// feeds through, as they end the program's own lines; a file name or an
// argument that holds one goes through this first.
std::string OneLine(std::string_view text);

// True when the locale's character set is UTF-8.
bool LocaleIsUtf8();

// A stream that filters everything written to it through PlainText on its
// way to `target`, line ends excepted: they end the lines of the output.
class PlainTextStream : public std::ostream {
public:
  PlainTextStream(std::ostream& target, bool utf8);
  ~PlainTextStream() override;

private:
  class Buffer : public std::streambuf {
  public:
    Buffer(std::ostream& target, bool utf8) : Target(target), Utf8(utf8) {}
    int sync() override;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

  private:
    void Emit(bool all);
    std::ostream& Target;
    bool Utf8;
    std::string Pending;  // bytes not yet filtered: a UTF-8 sequence may go on
  };
  Buffer buffer_;
};

}  // namespace bw
