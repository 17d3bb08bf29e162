/*
 * Checks how DosTextReader splits text into lines, from a string in memory and from an open FILE.
 * A table of short texts with their expected lines runs through both sources, and ReadAll drains
 * each reader and checks its end state. The other tests take the default length limit, repeated
 * reads at the end, a failing read and one huge line. The tests open and close each FILE
 * themselves, so the reader must leave it open.
 */
#include "files/dos_text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace bw {
namespace {

using Lines = std::vector<std::string>;

Lines ReadAll(DosTextReader& reader) {
  Lines lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  // The read that fails has to clear the string, or the last line would still stand in it.
  EXPECT_TRUE(line.empty());
  EXPECT_TRUE(reader.AtEnd());
  return lines;
}

// A case without maxLength runs with the reader's default limit.
struct SplitCase {
  const char* label;
  std::string text;
  Lines expected;
  std::size_t maxLength = kMaxLineLength;
};

std::vector<SplitCase> SplitCases() {
  // Some texts are split after \x1a because a hex escape takes in every hex digit that follows,
  // and a or b would count as one. The text with a NUL needs its length, 9 bytes, since a plain
  // literal would end at the NUL.
  return {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone LF", "a\nb\n", {"a", "b"}},
      {"lone CR", "a\rb\r", {"a", "b"}},
      {"mixed ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"last line without end", "a\r\nb", {"a", "b"}},
      {"empty line between", "a\r\n\r\nb", {"a", "", "b"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"CR CR is two line ends", "a\r\rb", {"a", "", "b"}},
      {"empty text", "", {}},
      {"only a line end", "\r\n", {""}},
      {"Ctrl-Z inside a line",
       "a\x1a"
       "b\r\nc\r\n",
       {"a"}},
      {"Ctrl-Z first",
       "\x1a"
       "a\r\n",
       {}},
      {"Ctrl-Z after a line end", "a\r\n\x1a\r\nb", {"a"}},
      {"Ctrl-Z between CR and LF", "a\r\x1a\nb", {"a"}},
      {"NUL and high bytes are characters",
       std::string("a\0b\xff\x80\tc\r\n", 9),
       {std::string("a\0b\xff\x80\tc", 7)}},
      {"cut keeps the line end", "abcdef\r\nxy", {"abc", "xy"}, 3},
      {"cut exactly at the limit", "abc\r\nabcd\n", {"abc", "abc"}, 3},
      {"CR LF straddling the cut", "abcd\r\n\r\nz", {"abc", "", "z"}, 3},
  };
}

TEST(DosTextReader, SplitsLinesFromMemoryAndFromFile) {
  for (const SplitCase& c : SplitCases()) {
    SCOPED_TRACE(c.label);
    DosTextReader memory(c.text, c.maxLength);
    EXPECT_EQ(ReadAll(memory), c.expected) << "from memory";

    test::TempDirectory dir;
    const auto path = dir.Write("text.txt", c.text);
    // Opened in binary, so that the C library leaves the line ends and Ctrl-Z for the reader to
    // handle.
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    ASSERT_NE(file, nullptr);
    DosTextReader fromFile(file, c.maxLength);
    EXPECT_EQ(ReadAll(fromFile), c.expected) << "from file";
    std::fclose(file);
  }
}

TEST(DosTextReader, LongLinesAreCutAt255AndTheRestSkipped) {
  // The first line loses 45 characters, the second fits exactly and the third loses one. What is
  // cut off must not turn up as a line of its own.
  const std::string text = std::string(300, 'x') + "\r\n" + std::string(255, 'y') + "\r\n" +
                           std::string(256, 'z') + "\nlast";
  DosTextReader reader(text);
  EXPECT_EQ(ReadAll(reader),
            (Lines{std::string(255, 'x'), std::string(255, 'y'), std::string(255, 'z'), "last"}));
}

TEST(DosTextReader, AtEndMeansNoCharacterLeft) {
  DosTextReader reader(std::string_view("a\r\nb\r\n"));
  // Filled beforehand, so that a read that appended or left the string alone would show.
  std::string line = "left over";
  EXPECT_FALSE(reader.AtEnd());
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "a");
  EXPECT_FALSE(reader.AtEnd());
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "b");
  // The line end of the last line is consumed with it.
  EXPECT_TRUE(reader.AtEnd());
  line = "left over";
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(reader.ReadLine(line));
}

TEST(DosTextReader, ReadErrorReadsAsEndOfText) {
  test::TempDirectory dir;
  // Opening a directory succeeds on Linux, but every read of it fails.
  std::FILE* file = std::fopen(dir.Path().string().c_str(), "rb");
  if (file == nullptr) GTEST_SKIP() << "this system does not open directories as files";
  DosTextReader reader(file);
  std::string line = "left over";
  // Asked before any ReadLine, so AtEnd has to try the file itself to learn that nothing comes.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_EQ(line, "");
  std::fclose(file);
}

TEST(DosTextReader, HugeLineWithoutEndReadsInBoundedMemory) {
  test::TempDirectory dir;
  const auto path = dir.Path() / "huge.txt";
  {
    std::FILE* out = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    // Fifty chunks of 1 MiB without a line end make a single line of 52,428,800 bytes.
    const std::string chunk(1 << 20, 'q');
    for (int i = 0; i < 50; ++i)
      ASSERT_EQ(std::fwrite(chunk.data(), 1, chunk.size(), out), chunk.size());
    std::fclose(out);
  }
  std::FILE* file = std::fopen(path.string().c_str(), "rb");
  ASSERT_NE(file, nullptr);
  DosTextReader reader(file);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, std::string(255, 'q'));
  // The skipped part never entered the string.
  EXPECT_LT(line.capacity(), 4096u);
  // The one ReadLine has gone through the whole file, not just the 255 characters it kept.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadLine(line));
  std::fclose(file);
}

}  // namespace
}  // namespace bw
