#pragma once
// Reads a DOS text file line by line: a line ends at CR LF, a lone CR or a lone
// LF; Ctrl-Z ends the text. Lines are cut at a maximum length and the rest of
// a long line is skipped, so memory stays bounded whatever the file holds.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace bw {

inline constexpr std::size_t kMaxLineLength = 255;

class DosTextReader {
public:
  // Takes an open stream; does not close it.
  explicit DosTextReader(std::FILE* file, std::size_t maxLength = kMaxLineLength);
  // Reads text already in memory; `text` must outlive the reader.
  explicit DosTextReader(std::string_view text, std::size_t maxLength = kMaxLineLength);
  // Reads the next line into `line`. At the end of the text `line` is empty
  // and the result is false. A read error counts as the end of the text.
  bool ReadLine(std::string& line);
  // True when no character of text is left (end of file or Ctrl-Z next).
  bool AtEnd();

private:
  int Fetch();
  int Peek();
  int Next();
  std::FILE* file_ = nullptr;
  std::string_view text_;
  std::size_t position_ = 0;  // next character of text_
  std::size_t maxLength_;
  int pending_ = -2;  // -2: nothing peeked
  bool ended_ = false;
};

}  // namespace bw
