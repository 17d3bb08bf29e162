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
// A file is read up to this many bytes and ends there, so an endless source
// (/dev/zero, a device) cannot hold up the start. rules.txt files are tens
// of KiB, save files a few hundred bytes.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{4} << 20;

// The bytes of an open stream, at most `maxBytes` of them (a read error ends
// them too), for a reader that must see the whole text before it takes its
// lines (a DosTextReader over them then).
std::string ReadTextBytes(std::FILE* file, std::size_t maxBytes = kMaxTextFileBytes);

class DosTextReader {
public:
  // Takes an open stream; does not close it. Reads at most `maxBytes` of it.
  explicit DosTextReader(std::FILE* file, std::size_t maxLength = kMaxLineLength,
                         std::size_t maxBytes = kMaxTextFileBytes);
  // Reads text already in memory; `text` must outlive the reader.
  explicit DosTextReader(std::string_view text, std::size_t maxLength = kMaxLineLength);
  // Reads the next line into `line`. At the end of the text `line` is empty
  // and the result is false. A read error counts as the end of the text.
  bool ReadLine(std::string& line);
  // True when no character of text is left (end of file or Ctrl-Z next).
  bool AtEnd();
  // True when the text ended at the byte limit with more of the file after it.
  bool CutShort() const { return cutShort_; }

private:
  int Fetch();
  int Peek();
  int Next();
  void TakeTextLine(std::string& line);
  std::FILE* file_ = nullptr;
  std::string_view text_;
  std::size_t position_ = 0;  // next character of text_
  std::size_t maxLength_;
  std::size_t bytesLeft_ = 0;  // of the file; unused for text in memory
  bool cutShort_ = false;
  int pending_ = -2;  // -2: nothing peeked
  bool ended_ = false;
};

}  // namespace bw
