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

// Up to how many bytes at the end of `bytes` may still become a UTF-8
// sequence when more bytes follow: those to keep until they do.
std::size_t UnfinishedTail(std::string_view bytes);

// True when the locale's character set is UTF-8.
bool LocaleIsUtf8();

// A stream buffer that collects what is written to it and hands it on at
// every line end and at a flush: the writers of plain output build on it.
class LineStreamBuffer : public std::streambuf {
public:
  int sync() override;

protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  // Hands on what of Pending it takes (the whole lines; with `all`, at a
  // flush, the rest as far as it can) and removes it. False when the
  // target failed.
  virtual bool Emit(bool all) = 0;
  std::string Pending;  // bytes not yet handed on: a UTF-8 sequence may go on
};

// A stream that filters everything written to it through PlainText on its
// way to `target`, line ends excepted: they end the lines of the output.
class PlainTextStream : public std::ostream {
public:
  PlainTextStream(std::ostream& target, bool utf8);
  ~PlainTextStream() override;

private:
  class Buffer : public LineStreamBuffer {
  public:
    Buffer(std::ostream& target, bool utf8) : Target(target), Utf8(utf8) {}

  protected:
    bool Emit(bool all) override;

  private:
    std::ostream& Target;
    bool Utf8;
  };
  Buffer buffer_;
};

}  // namespace bw
