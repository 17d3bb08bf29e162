#include "files/dos_text_reader.h"

#include <algorithm>

namespace bw {

namespace {
constexpr int kNothingPeeked = -2;
constexpr int kCtrlZ = 26;
}  // namespace

std::string ReadTextBytes(std::FILE* file, std::size_t maxBytes) {
  std::string text;
  char block[4096];
  while (text.size() < maxBytes) {
    const std::size_t read =
        std::fread(block, 1, std::min(sizeof block, maxBytes - text.size()), file);
    text.append(block, read);
    if (read == 0) break;
  }
  return text;
}

DosTextReader::DosTextReader(std::FILE* file, std::size_t maxLength, std::size_t maxBytes)
    : file_(file), maxLength_(maxLength), bytesLeft_(maxBytes) {}

DosTextReader::DosTextReader(std::string_view text, std::size_t maxLength)
    : text_(text), maxLength_(maxLength) {}

// One character of text, or EOF. Ctrl-Z, the end of the data and a read error
// all end the text for good: nothing after them is ever read.
int DosTextReader::Fetch() {
  if (ended_) return EOF;
  int c = EOF;
  if (file_ != nullptr) {
    if (bytesLeft_ == 0) {
      cutShort_ = std::getc(file_) != EOF;
    } else {
      --bytesLeft_;
      c = std::getc(file_);
    }
  } else if (position_ < text_.size()) {
    c = static_cast<unsigned char>(text_[position_++]);
  }
  if (c == EOF || c == kCtrlZ) {
    ended_ = true;
    return EOF;
  }
  return c;
}

int DosTextReader::Peek() {
  if (pending_ == kNothingPeeked) pending_ = Fetch();
  return pending_;
}

int DosTextReader::Next() {
  const int c = Peek();
  pending_ = kNothingPeeked;
  return c;
}

bool DosTextReader::AtEnd() { return Peek() == EOF; }

bool DosTextReader::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  if (file_ == nullptr) {
    TakeTextLine(line);
    return true;
  }
  for (;;) {
    const int c = Next();
    if (c == EOF || c == '\n') break;
    if (c == '\r') {
      if (Peek() == '\n') Next();
      break;
    }
    // Past the maximum the characters are only counted off, never stored.
    if (line.size() < maxLength_) line.push_back(static_cast<char>(c));
  }
  return true;
}

// Text in memory: the line's end found at once rather than a character at a
// time, to the same effect. AtEnd has peeked the line's first character.
void DosTextReader::TakeTextLine(std::string& line) {
  const std::size_t start = position_ - 1;
  pending_ = kNothingPeeked;
  std::size_t end = start;
  while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n' && text_[end] != kCtrlZ)
    ++end;
  line.assign(text_.substr(start, std::min(end - start, maxLength_)));
  position_ = end;
  if (end == text_.size()) return;  // the next Fetch ends the text
  const char ender = text_[position_++];
  if (ender == kCtrlZ) {
    ended_ = true;
  } else if (ender == '\r' && position_ < text_.size() && text_[position_] == '\n') {
    ++position_;
  }
}

}  // namespace bw
