#include "game/save_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>

#include "files/save_file_io.h"
#include "support/file_bytes.h"
#include "support/hand_catalogue.h"
#include "support/platform.h"
#include "support/temp_directory.h"
#include "support/unprivileged_child.h"

namespace bw {
namespace {

using test::ReadBytes;
using test::WriteBytes;

namespace fs = std::filesystem;
using Elements = std::vector<AdvanceIndex>;
using namespace std::string_literals;
using test::kNoUnprivilegedUser;
using test::RunUnprivileged;

// 0 Alp, 1 Bro, 2 Cer, 3 Dom, 4 "..." (the repeatable advance).
Catalogue SaveCatalogue() {
  return test::MakeCatalogue({{"Alp"}, {"Bro"}, {"Cer"}, {"Dom"}, {"..."}});
}

class SaveFileTest : public ::testing::Test {
protected:
  // A history with the given advances recorded in order and `undone` of them
  // taken back again.
  ResearchHistory History(int freeAdvances, const Elements& recorded, int undone = 0) {
    ResearchHistory history;
    SetFreeAdvances(history, freeAdvances);
    for (const AdvanceIndex a : recorded) {
      bool isNew = false;
      EXPECT_TRUE(HistoryChoose(history, a, isNew));
      EXPECT_TRUE(HistoryRedo(history));
    }
    AdvanceIndex a = 0;
    for (int i = 0; i < undone; ++i) EXPECT_TRUE(HistoryUndo(history, a));
    return history;
  }

  test::TempDirectory temp_{"save"};
  fs::path dir_ = temp_.Path();
  Catalogue catalogue_ = SaveCatalogue();
};

TEST(ParseFreeAdvanceCount, AcceptsWhatTheFirstLineMayHold) {
  const struct {
    const char* line;
    std::optional<int> value;
  } cases[] = {
      {"3", 3},
      {" 3", 3},
      {"   120", 120},
      {"+3", 3},
      {"-0", 0},
      {"0", 0},
      {"007", 7},
      {"$7F", {}},
      {"$10", 16},
      {"$0a", 10},
      {"-$0", 0},
      {"+$1E", 30},
      {"$", {}},
      {"3 ", {}},
      {"3x", {}},
      {"121", {}},
      {"-1", {}},
      {"abc", {}},
      {"", {}},
      {"   ", {}},
      {"+", {}},
      {"+-3", {}},
      {"\t3", {}},
      {"3\r", {}},
      {"1 2", {}},
      {"99999999999999999999", {}},
      {"$FFFFFFFFFFFFFFFF1", {}},
      {"00000000000000000000000000000042", 42},
  };
  for (const auto& c : cases) {
    int value = -77;
    const bool ok = ParseFreeAdvanceCount(c.line, value);
    EXPECT_EQ(ok, c.value.has_value()) << "line \"" << c.line << "\"";
    EXPECT_EQ(value, c.value.value_or(-77)) << "line \"" << c.line << "\"";
  }
}

TEST(SaveFileErrorMessage, NamesTheFileAfterTheText) {
  EXPECT_EQ(SaveFileErrorMessage(SaveFileError::CannotRead, "my.sav"), "Error: cannot read my.sav");
  EXPECT_EQ(SaveFileErrorMessage(SaveFileError::BadCount, "my.sav"), "Error reading my.sav");
  EXPECT_EQ(SaveFileErrorMessage(SaveFileError::BadAdvance, "dir/my.sav"),
            "Error reading an advance from dir/my.sav");
}

TEST_F(SaveFileTest, PrepareCreatesAMissingFileAndLeavesAnExistingOne) {
  int error = 0;
  const fs::path missing = dir_ / "new.sav";
  ASSERT_TRUE(PrepareSaveFile(missing, error));
  EXPECT_TRUE(fs::is_regular_file(missing));
  EXPECT_EQ(fs::file_size(missing), 0u);

  const fs::path existing = dir_ / "old.sav";
  WriteBytes(existing, "3\r\nAlp\r\n");
  ASSERT_TRUE(PrepareSaveFile(existing, error));
  EXPECT_EQ(ReadBytes(existing), "3\r\nAlp\r\n");
}

TEST_F(SaveFileTest, PrepareFailsWithTheErrnoForADirectoryOrABadPath) {
  int error = 0;
  fs::create_directory(dir_ / "folder");
  EXPECT_FALSE(PrepareSaveFile(dir_ / "folder", error));
  EXPECT_EQ(error, test::kErrorIsADirectory);
  error = 0;
  EXPECT_FALSE(PrepareSaveFile(dir_ / "no-such-dir" / "x.sav", error));
  EXPECT_EQ(error, test::kErrorNoSuchDirectory);
}

TEST_F(SaveFileTest, ReadTakesTheCountAndTheAdvancesInFileOrder) {
  const fs::path file = dir_ / "game.sav";
  const struct {
    const char* bytes;
    SaveFileError error;
    bool hasCount;
    int count;
    Elements advances;
  } cases[] = {
      {"", SaveFileError::None, false, 0, {}},
      {"3", SaveFileError::None, true, 3, {}},
      {"3\r\n", SaveFileError::None, true, 3, {}},
      {"2\r\nCer\r\nalp\r\n...\r\n", SaveFileError::None, true, 2, {2, 0, 4}},
      {"0\nBronze Working\rdOMESTICATION\n", SaveFileError::None, true, 0, {1, 3}},
      {"x\r\nAlp\r\n", SaveFileError::BadCount, false, 0, {}},
      {"121\r\nAlp\r\n", SaveFileError::BadCount, false, 0, {}},
      {"\r\nAlp\r\n", SaveFileError::BadCount, false, 0, {}},
      {"1\r\nAlp\r\nZzz\r\nBro\r\n", SaveFileError::BadAdvance, true, 1, {0}},
      {"1\r\nAlp\r\n\r\nBro\r\n", SaveFileError::BadAdvance, true, 1, {0}},  // blank line
      // Only an advance is recorded: the nil and the no entry are no step.
      {"1\r\nAlp\r\nnil\r\nBro\r\n", SaveFileError::BadAdvance, true, 1, {0}},
      {"1\r\nAlp\r\nNO\r\n", SaveFileError::BadAdvance, true, 1, {0}},
      // Two lines run together (a lost line end) are no one advance.
      {"1\r\nCer\r\nBroAlp\r\nDom\r\n", SaveFileError::RunTogether, true, 1, {2}},
      {"1\r\nbroalp\r\n", SaveFileError::RunTogether, true, 1, {}},
      {"1\r\nBroAlpCer  \r\n", SaveFileError::RunTogether, true, 1, {}},
      {"1\r\n......\r\n", SaveFileError::RunTogether, true, 1, {}},
      // What the reading always took stays: blanks after the abbreviation,
      // any case, a name, an advance twice, the repeatable one again.
      {"0\r\nBro   \r\nbRO\r\nBrontosaurus\r\n...\r\n...\r\nAlpha Dom\r\n", SaveFileError::None,
       true, 0, {1, 1, 1, 4, 4, 0}},
      {"1\r\nAlp\r\nBro\x1a"
       "Cer\r\n",
       SaveFileError::None,
       true,
       1,
       {0, 1}},  // Ctrl-Z ends it
      // A byte-order mark before the count, as some Windows editors write
      // one, is passed over; anywhere else it is text.
      {"\xEF\xBB\xBF"
       "2\r\nCer\r\n",
       SaveFileError::None,
       true,
       2,
       {2}},
      {"\xEF\xBB\xBF\r\nCer\r\n", SaveFileError::BadCount, false, 0, {}},
      {"2\r\n\xEF\xBB\xBF"
       "Cer\r\n",
       SaveFileError::BadAdvance,
       true,
       2,
       {}},
  };
  for (const auto& c : cases) {
    WriteBytes(file, c.bytes);
    const SaveFileContents read = ReadSaveFile(file, catalogue_);
    EXPECT_EQ(read.Error, c.error) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(read.HasCount, c.hasCount) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(read.FreeAdvances, c.count) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(read.Advances, c.advances) << ::testing::PrintToString(std::string(c.bytes));
  }
}

// Abbreviations are UTF-8 in the catalogue; an earlier copy of the program
// wrote them in the rules file's own bytes, and those still read.
TEST_F(SaveFileTest, ReadTakesAccentedAbbreviationsInUtf8AndAsEarlierCopiesWroteThem) {
  const fs::path file = dir_ / "game.sav";
  Catalogue catalogue = test::MakeCatalogue({{"Alp"}, {"Thé"}});
  const struct {
    RulesEncoding encoding;
    const char* bytes;
  } cases[] = {
      {RulesEncoding::Utf8, "0\r\nTh\xc3\xa9\r\n"},
      {RulesEncoding::Dos437, "0\r\nTh\x82\r\n"},
      {RulesEncoding::Windows1252, "0\r\nTh\xe9\r\n"},
  };
  for (const auto& c : cases) {
    catalogue.Encoding = c.encoding;
    WriteBytes(file, c.bytes);
    const SaveFileContents read = ReadSaveFile(file, catalogue);
    EXPECT_EQ(read.Error, SaveFileError::None) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(read.Advances, Elements{1}) << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST_F(SaveFileTest, ReadReportsAMissingFileOrADirectoryAsUnreadable) {
  EXPECT_EQ(ReadSaveFile(dir_ / "absent.sav", catalogue_).Error, SaveFileError::CannotRead);
  EXPECT_EQ(ReadSaveFile(dir_, catalogue_).Error, SaveFileError::CannotRead);
}

TEST_F(SaveFileTest, ReadStopsAtTheLineBeyondTheMostAdvancesAFileMayHold) {
  const fs::path file = dir_ / "long.sav";
  std::string lines;
  for (std::size_t i = 0; i < kMaxSaveFileAdvances; ++i) lines += "Bro\r\n";
  WriteBytes(file, "0\r\n" + lines);
  SaveFileContents read = ReadSaveFile(file, catalogue_);
  EXPECT_EQ(read.Error, SaveFileError::None);
  EXPECT_EQ(read.Advances.size(), kMaxSaveFileAdvances);

  WriteBytes(file, "0\r\n" + lines + "Alp\r\n");
  read = ReadSaveFile(file, catalogue_);
  EXPECT_EQ(read.Error, SaveFileError::BadAdvance);
  EXPECT_EQ(read.Advances.size(), kMaxSaveFileAdvances);
  EXPECT_EQ(read.Advances.back(), 1);
}

TEST_F(SaveFileTest, ReadStaysWithinBoundsOnBinaryAndVeryLongLines) {
  const fs::path file = dir_ / "odd.sav";
  // An advance line of a megabyte still counts by its first three characters.
  std::string bytes = "1\r\nBro" + std::string(1 << 20, 'x') + "\r\n";
  bytes += std::string("Alp\0\0\0\xff\r\n", 9);
  bytes += std::string("\0\0\0\r\n", 5);  // no advance has that abbreviation
  WriteBytes(file, bytes);
  SaveFileContents read = ReadSaveFile(file, catalogue_);
  EXPECT_EQ(read.Error, SaveFileError::BadAdvance);
  EXPECT_EQ(read.Advances, (Elements{1, 0}));

  // A first line of blanks longer than a line may be is cut before its digit.
  WriteBytes(file, std::string(300, ' ') + "3\r\n");
  EXPECT_EQ(ReadSaveFile(file, catalogue_).Error, SaveFileError::BadCount);

  std::string noise;
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 37) & 0xff);
  WriteBytes(file, "0\r\n" + noise);
  read = ReadSaveFile(file, catalogue_);
  EXPECT_TRUE(read.HasCount);
  EXPECT_LE(read.Advances.size(), noise.size());
}

TEST_F(SaveFileTest, WritesTheCountThenRedoBottomToTopThenDoneTopToBottom) {
  const fs::path file = dir_ / "game.sav";
  ResearchHistory history = History(2, {0, 1, 2}, 1);  // Alp, Bro, Cer; Cer taken back
  int error = 0;
  ASSERT_TRUE(WriteSaveFile(file, history, catalogue_, false, error));
  EXPECT_EQ(ReadBytes(file), "2\r\nCer\r\nBro\r\nAlp\r\n");
  // Written after every step, the history stays as it is.
  EXPECT_EQ(StackElements(history.Done()), (Elements{0, 1}));
  EXPECT_EQ(StackElements(history.Redo()), Elements{2});

  // Two taken back: the redo stack holds "..." at the bottom and Cer on top.
  history = History(0, {0, 1, 2, 4}, 2);
  ASSERT_TRUE(WriteSaveFile(file, history, catalogue_, false, error));
  EXPECT_EQ(ReadBytes(file), "0\r\n...\r\nCer\r\nBro\r\nAlp\r\n");
}

TEST_F(SaveFileTest, WhatIsWrittenReadsBackToTheSameHistory) {
  const fs::path file = dir_ / "game.sav";
  const Elements recorded{3, 0, 4, 2, 1};
  ResearchHistory history = History(5, recorded, 2);
  int error = 0;
  ASSERT_TRUE(WriteSaveFile(file, history, catalogue_, false, error));

  const SaveFileContents read = ReadSaveFile(file, catalogue_);
  ASSERT_EQ(read.Error, SaveFileError::None);
  ASSERT_TRUE(read.HasCount);
  EXPECT_EQ(read.FreeAdvances, 5);
  // Replayed as the program starts: pushed in file order, redone from the top.
  ResearchHistory replayed;
  SetFreeAdvances(replayed, read.FreeAdvances);
  for (const AdvanceIndex a : read.Advances) ASSERT_TRUE(HistoryQueueRedo(replayed, a));
  while (HistoryRedo(replayed)) {
  }
  EXPECT_EQ(StackElements(replayed.Done()), recorded);
  EXPECT_EQ(replayed.StepCount(), 1 - 5 + static_cast<int>(recorded.size()));
}

TEST_F(SaveFileTest, WritingCreatesAMissingFileAndRefusesADirectory) {
  ResearchHistory history = History(1, {0});
  int error = 0;
  ASSERT_TRUE(WriteSaveFile(dir_ / "fresh.sav", history, catalogue_, false, error));
  EXPECT_EQ(ReadBytes(dir_ / "fresh.sav"), "1\r\nAlp\r\n");

  fs::create_directory(dir_ / "folder");
  history = History(1, {0});
  EXPECT_FALSE(WriteSaveFile(dir_ / "folder", history, catalogue_, false, error));
  EXPECT_EQ(error, test::kErrorIsADirectory);
  EXPECT_EQ(StackElements(history.Done()), Elements{0});  // kept for another try
}

#ifndef _WIN32  // POSIX pipes
// Nothing at the other end of a pipe: reading finds it empty instead of
// waiting for a partner that may never come.
// A pipe is no save file: refused at once, whether nobody is at its other
// end or a writer holds it open and writes nothing.
TEST_F(SaveFileTest, APipeIsRefusedAndNeverWaitedFor) {
  const fs::path pipe = dir_ / "game.sav";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0640), 0);
  ::alarm(20);  // a wait that never ends stops the test run instead of hanging it
  SaveFileContents read = ReadSaveFile(pipe, catalogue_);
  EXPECT_EQ(read.Error, SaveFileError::CannotRead);
  EXPECT_TRUE(read.Failure.Pipe);
  const int writer = ::open(pipe.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  read = ReadSaveFile(pipe, catalogue_);
  ::close(writer);
  ::alarm(0);
  EXPECT_EQ(read.Error, SaveFileError::CannotRead);
  EXPECT_EQ(SaveFileErrorMessage(read, "game.sav"),
            "Error: cannot read game.sav: a pipe or socket, not a file");
  EXPECT_FALSE(read.HasCount);
}
#endif

}  // namespace
}  // namespace bw
