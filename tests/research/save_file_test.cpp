/*
 * Exercises the parsing, reading and writing of save files on real files in a temporary directory,
 * comparing exact bytes, error codes and directory listings. Most tests build a history with the
 * fixture, write or read a file, then look at both the file and the history, because a successful
 * write empties the history and a failed one must keep it. Failures come from awkward paths such
 * as directories, pipes and links, from an I/O object that runs the real steps but fails a chosen
 * one, or from running as a user without read permission. The round-trip test ties reader and
 * writer together: the order of lines in the file only makes sense with the replay it shows.
 */
#include "research/save_file.h"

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
#include "support/hand_catalogue.h"
#include "support/temp_directory.h"
#include "support/unprivileged_child.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using Elements = std::vector<AdvanceIndex>;
using namespace std::string_literals;
using test::kNoUnprivilegedUser;
using test::RunUnprivileged;

// 0 Alp, 1 Bro, 2 Cer, 3 Dom, 4 "..." (the repeatable advance).
Catalogue SaveCatalogue() {
  // The position in this list is the index used in the expected values, so a new entry belongs at
  // the end. File lines are matched by their first three characters in either case, which is why
  // "Bronze Working" gives 1.
  return test::MakeCatalogue({{"Alp"}, {"Bro"}, {"Cer"}, {"Dom"}, {"..."}});
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty string, the same as an empty file, so tests that
  // care about the difference check existence or the directory listing as well.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  // Binary mode keeps the CR LF pairs as given, and truncation drops the tail of a longer old
  // file. An existing file keeps its permission bits, which the tests set separately with chmod. A
  // failure to open is not reported here.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> DirectoryEntries(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives entries in no fixed order; sorting lets tests compare the whole
  // listing, which also shows up stray temporary files.
  std::sort(names.begin(), names.end());
  return names;
}

class SaveFileTest : public ::testing::Test {
protected:
  // A history with the given advances recorded in order and `undone` of them
  // taken back again.
  ResearchHistory History(int freeAdvances, const Elements& recorded, int undone = 0) {
    // Each advance is chosen and then redone, which lands it on the Done stack; undoing moves the
    // latest ones to Redo. History(2, {0, 1, 2}, 1) ends with Done holding 0, 1 and Redo holding
    // 2.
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

  // Must stay declared before dir_, which is initialised from it, since members are initialised in
  // order of declaration.
  test::TempDirectory temp_{"save"};
  fs::path dir_ = temp_.Path();
  Catalogue catalogue_ = SaveCatalogue();
};

TEST(ParseFreeAdvanceCount, AcceptsWhatTheFirstLineMayHold) {
  // An empty value means the line is refused. Accepted lines have optional leading spaces (no
  // tab), an optional sign, then decimal digits or $ with hex digits, and nothing after them. The
  // value must lie in 0 to 120, so "$7F" (127) and "121" fail while "$10" gives 16. Two cases have
  // more digits than 64 bits can hold and must be refused rather than wrap round; the long run of
  // zeros before 42 shows that length alone is no reason to refuse.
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
    // No accepted line can give -77, so finding it afterwards proves that a refused line leaves
    // the caller's variable untouched.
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
  // The second call must not truncate: the file may hold a saved game, and preparing only makes
  // sure that there is a file to open.
  ASSERT_TRUE(PrepareSaveFile(existing, error));
  EXPECT_EQ(ReadBytes(existing), "3\r\nAlp\r\n");
}

TEST_F(SaveFileTest, PrepareFailsWithTheErrnoForADirectoryOrABadPath) {
  int error = 0;
  fs::create_directory(dir_ / "folder");
  EXPECT_FALSE(PrepareSaveFile(dir_ / "folder", error));
  EXPECT_EQ(error, EISDIR);
  error = 0;
  // The parent directory is missing and is not created on the way, hence ENOENT.
  EXPECT_FALSE(PrepareSaveFile(dir_ / "no-such-dir" / "x.sav", error));
  EXPECT_EQ(error, ENOENT);
}

TEST_F(SaveFileTest, ReadTakesTheCountAndTheAdvancesInFileOrder) {
  const fs::path file = dir_ / "game.sav";
  // CR, LF and CR LF each end a line. A bad first line stops the reading before any advance is
  // taken, whereas a bad advance keeps the count and the advances before it: "1, Alp, Zzz, Bro"
  // gives {0}, and Bro is not reached. An empty file is no error but has no count. The Ctrl-Z
  // literal is split in two because C and e are hex digits and would otherwise join the \x1a
  // escape.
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
      {"1\r\nAlp\r\nBro\x1a"
       "Cer\r\n",
       SaveFileError::None,
       true,
       1,
       {0, 1}},  // Ctrl-Z ends it
  };
  for (const auto& c : cases) {
    WriteBytes(file, c.bytes);
    const SaveFileContents read = ReadSaveFile(file, catalogue_);
    // PrintToString shows control characters as escapes, so a failing case can be told apart by
    // its line ends.
    EXPECT_EQ(read.Error, c.error) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(read.HasCount, c.hasCount) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(read.FreeAdvances, c.count) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(read.Advances, c.advances) << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST_F(SaveFileTest, ReadReportsAMissingFileOrADirectoryAsUnreadable) {
  EXPECT_EQ(ReadSaveFile(dir_ / "absent.sav", catalogue_).Error, SaveFileError::CannotRead);
  // On Linux a directory can be opened read-only and only the read fails, so a successful open is
  // not enough to call a file readable.
  EXPECT_EQ(ReadSaveFile(dir_, catalogue_).Error, SaveFileError::CannotRead);
}

TEST_F(SaveFileTest, ReadStopsAtTheLineBeyondTheMostAdvancesAFileMayHold) {
  const fs::path file = dir_ / "long.sav";
  std::string lines;
  for (std::size_t i = 0; i < kMaxSaveFileAdvances; ++i) lines += "Bro\r\n";
  // The count line does not use up one of the kMaxSaveFileAdvances places: a full set of advances
  // after it is still accepted.
  WriteBytes(file, "0\r\n" + lines);
  SaveFileContents read = ReadSaveFile(file, catalogue_);
  EXPECT_EQ(read.Error, SaveFileError::None);
  EXPECT_EQ(read.Advances.size(), kMaxSaveFileAdvances);

  // The extra line is a valid advance, so the error can only come from the limit. It also differs
  // from the others, so a last element of 1 (Bro) shows that Alp was not stored.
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
  // The explicit length is needed because a plain literal would end at the first zero byte. The 9
  // bytes are Alp, three zeros, 0xff, CR and LF, and the line still counts as Alp.
  bytes += std::string("Alp\0\0\0\xff\r\n", 9);
  bytes += std::string("\0\0\0\r\n", 5);  // no advance has that abbreviation
  WriteBytes(file, bytes);
  SaveFileContents read = ReadSaveFile(file, catalogue_);
  EXPECT_EQ(read.Error, SaveFileError::BadAdvance);
  // Bro with its long tail gives 1, Alp with its binary tail gives 0, and the line of three zeros
  // then stops the reading.
  EXPECT_EQ(read.Advances, (Elements{1, 0}));

  // A first line of blanks longer than a line may be is cut before its digit.
  WriteBytes(file, std::string(300, ' ') + "3\r\n");
  EXPECT_EQ(ReadSaveFile(file, catalogue_).Error, SaveFileError::BadCount);

  std::string noise;
  // 37 is odd, so the product modulo 256 runs through all 256 byte values before it repeats, 16
  // times in 4096 bytes. The noise thus contains CR, LF, zero and Ctrl-Z, and is the same on each
  // run.
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 37) & 0xff);
  WriteBytes(file, "0\r\n" + noise);
  read = ReadSaveFile(file, catalogue_);
  EXPECT_TRUE(read.HasCount);
  // An advance takes at least one byte of the file, so more advances than bytes would mean reading
  // past the data. The error code is left open here.
  EXPECT_LE(read.Advances.size(), noise.size());
}

TEST_F(SaveFileTest, WritesTheCountThenRedoBottomToTopThenDoneTopToBottom) {
  const fs::path file = dir_ / "game.sav";
  ResearchHistory history = History(2, {0, 1, 2}, 1);  // Alp, Bro, Cer; Cer taken back
  int error = 0;
  ASSERT_TRUE(WriteSaveFile(file, history, catalogue_, false, error));
  // Redo holds only Cer and Done holds Alp then Bro, so the file has Cer, then Bro, then Alp. The
  // earliest advance comes last because a replay pushes the lines in file order and redoes from
  // the top.
  EXPECT_EQ(ReadBytes(file), "2\r\nCer\r\nBro\r\nAlp\r\n");
  // A successful write takes everything off both stacks, so a test needs a fresh history before it
  // writes again.
  EXPECT_TRUE(StackEmpty(history.Done));
  EXPECT_TRUE(StackEmpty(history.Redo));

  // Two taken back: the redo stack holds "..." at the bottom and Cer on top.
  history = History(0, {0, 1, 2, 4}, 2);
  ASSERT_TRUE(WriteSaveFile(file, history, catalogue_, false, error));
  EXPECT_EQ(ReadBytes(file), "0\r\n...\r\nCer\r\nBro\r\nAlp\r\n");
}

TEST_F(SaveFileTest, WhatIsWrittenReadsBackToTheSameHistory) {
  const fs::path file = dir_ / "game.sav";
  const Elements recorded{3, 0, 4, 2, 1};
  // Undoing two leaves 3, 0, 4 done and 1, 2 on Redo with 2 on top, so the file lists 1, 2, 4, 0,
  // 3. Pushing those puts 3 on top, and redoing them gives 3, 0, 4, 2, 1 again.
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
  for (const AdvanceIndex a : read.Advances) ASSERT_TRUE(StackPush(replayed.Redo, a));
  // Runs until nothing is left to redo. The two advances that were taken back before saving
  // therefore come out as done: the file does not record where the undone part began.
  while (HistoryRedo(replayed)) {
  }
  EXPECT_EQ(StackElements(replayed.Done), recorded);
  // With 5 free advances and 5 recorded ones this is 1 - 5 + 5 = 1.
  EXPECT_EQ(replayed.StepCount, 1 - 5 + static_cast<int>(recorded.size()));
}

TEST_F(SaveFileTest, WritingCreatesAMissingFileAndRefusesADirectory) {
  ResearchHistory history = History(1, {0});
  int error = 0;
  ASSERT_TRUE(WriteSaveFile(dir_ / "fresh.sav", history, catalogue_, false, error));
  EXPECT_EQ(ReadBytes(dir_ / "fresh.sav"), "1\r\nAlp\r\n");

  fs::create_directory(dir_ / "folder");
  // Built anew because the successful write above emptied the first one.
  history = History(1, {0});
  EXPECT_FALSE(WriteSaveFile(dir_ / "folder", history, catalogue_, false, error));
  EXPECT_EQ(error, EISDIR);
  EXPECT_EQ(StackElements(history.Done), Elements{0});  // kept for another try
}

TEST_F(SaveFileTest, KeepsTheOldFileAsBackupWhenAsked) {
  const fs::path file = dir_ / "game.sav";
  const fs::path backup = dir_ / "game.sav.bak";
  // The longer old backup would leave a visible tail if the copy overwrote it without cutting it
  // to the new length.
  WriteBytes(backup, "an older backup, longer than the file it will hold");
  // The s suffix keeps the zero byte, where a plain literal would stop. The content is also no
  // valid save file, which shows that the backup is a copy of bytes and does not depend on
  // parsing.
  WriteBytes(file, "x\r\nbroken\0\r\n"s);
  ResearchHistory history = History(0, {1});
  int error = 0;
  ASSERT_TRUE(WriteSaveFile(file, history, catalogue_, true, error));
  EXPECT_EQ(ReadBytes(backup), "x\r\nbroken\0\r\n"s);
  EXPECT_EQ(ReadBytes(file), "0\r\nBro\r\n");

  // Removed first, so that its absence afterwards shows the second write made none.
  fs::remove(backup);
  history = History(0, {2});
  ASSERT_TRUE(WriteSaveFile(file, history, catalogue_, false, error));
  EXPECT_FALSE(fs::exists(backup));
}

TEST_F(SaveFileTest, NoBackupMeansTheOldFileIsNotReplaced) {
  const fs::path file = dir_ / "game.sav";
  WriteBytes(file, "bad\r\n");
  fs::create_directory(dir_ / "game.sav.bak");  // the copy cannot be made
  ResearchHistory history = History(0, {1});
  int error = 0;
  // The backup is made before the old file is touched, so a failure there has to end the whole
  // write with the save file unchanged.
  EXPECT_FALSE(WriteSaveFile(file, history, catalogue_, true, error));
  EXPECT_EQ(error, EISDIR);
  EXPECT_EQ(ReadBytes(file), "bad\r\n");
}

TEST_F(SaveFileTest, TheBackupIsNoMoreReadableThanTheFileItCopies) {
  const fs::path file = dir_ / "game.sav";
  const fs::path backup = dir_ / "game.sav.bak";
  for (const bool backupExisted : {false, true}) {
    SCOPED_TRACE(backupExisted ? "old backup" : "no backup yet");
    fs::remove(backup);
    if (backupExisted) {
      WriteBytes(backup, "older\r\n");
      // chmod sets the bits exactly, whatever the umask. The old backup starts out open to
      // everyone, so reusing it without tightening its mode would expose the contents of a file
      // with mode 0600.
      ASSERT_EQ(::chmod(backup.c_str(), 0666), 0);
    }
    WriteBytes(file, "x\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ResearchHistory history = History(0, {1});
    int error = 0;
    ASSERT_TRUE(WriteSaveFile(file, history, catalogue_, true, error));
    struct stat status {};
    ASSERT_EQ(::stat(backup.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadBytes(backup), "x\r\n");
  }
}

// A save file named as a pipe or a device (/dev/null) is written into, never
// replaced by a regular file, and nothing is copied out of it.
TEST_F(SaveFileTest, AFileThatIsNoRegularFileIsWrittenThroughNotReplaced) {
  const fs::path pipe = dir_ / "game.sav";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0640), 0);
  // A reader keeps the pipe open, so opening it for writing does not wait.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  // O_NONBLOCK also lets this open return at once although no writer exists yet.
  ASSERT_GE(reader, 0);
  for (const bool keepBackup : {false, true}) {
    SCOPED_TRACE(keepBackup ? "with backup" : "without backup");
    ResearchHistory history = History(0, {1, 2});
    int error = 0;
    ASSERT_TRUE(WriteSaveFile(pipe, history, catalogue_, keepBackup, error)) << error;
    struct stat status {};
    // lstat looks at the name itself, so a regular file or a link put in place of the pipe would
    // be noticed.
    ASSERT_EQ(::lstat(pipe.c_str(), &status), 0);
    ASSERT_TRUE(S_ISFIFO(status.st_mode));
    char buffer[64] = {};
    // The expected text is 13 bytes, well under the buffer size, so one read empties the pipe and
    // the next round starts with nothing left over.
    const ssize_t got = ::read(reader, buffer, sizeof buffer);
    ASSERT_GT(got, 0);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(got)), "0\r\nCer\r\nBro\r\n");
    // Even with a backup asked for, no game.sav.bak and no temporary file may appear beside the
    // pipe.
    EXPECT_EQ(DirectoryEntries(dir_), std::vector<std::string>{"game.sav"});
  }
  ::close(reader);
}

// Nothing at the other end of a pipe: reading finds it empty and writing
// reports the failure; neither waits for a partner that may never come.
TEST_F(SaveFileTest, APipeWithNobodyAtTheOtherEndIsNeverWaitedFor) {
  const fs::path pipe = dir_ / "game.sav";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0640), 0);
  ::alarm(20);  // a wait that never ends stops the test run instead of hanging it
  // A non-blocking read from a pipe without a writer gives end of file at once, so the result is
  // that of an empty file.
  const SaveFileContents read = ReadSaveFile(pipe, catalogue_);
  EXPECT_EQ(read.Error, SaveFileError::None);
  EXPECT_FALSE(read.HasCount);
  EXPECT_TRUE(read.Advances.empty());

  ResearchHistory history = History(0, {1});
  int error = 0;
  EXPECT_FALSE(WriteSaveFile(pipe, history, catalogue_, false, error));
  ::alarm(0);
  // ENXIO is what a non-blocking open for writing gives on a pipe without a reader.
  EXPECT_EQ(error, ENXIO);
  EXPECT_EQ(StackElements(history.Done), Elements{1});
  struct stat status {};
  ASSERT_EQ(::lstat(pipe.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(SaveFileTest, ASymbolicLinkStaysALinkToTheRewrittenFile) {
  fs::create_directory(dir_ / "real");
  const fs::path target = dir_ / "real" / "game.sav";
  WriteBytes(target, "old\r\n");
  // A relative link is resolved from the directory that holds it, so hop leads to real/game.sav.
  // Resolving it from dir_ would miss the target and create a second game.sav there.
  fs::create_symlink("game.sav", dir_ / "real" / "hop");  // relative, two links deep
  const fs::path link = dir_ / "link.sav";
  fs::create_symlink(fs::path("real") / "hop", link);
  ResearchHistory history = History(0, {3});
  int error = 0;
  ASSERT_TRUE(WriteSaveFile(link, history, catalogue_, true, error)) << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(dir_ / "real" / "hop"));
  EXPECT_EQ(ReadBytes(target), "0\r\nDom\r\n");
  // The backup takes its name and place from the path the caller gave, not from the target, so
  // nothing is added to the real directory.
  EXPECT_EQ(ReadBytes(dir_ / "link.sav.bak"), "old\r\n");
  EXPECT_EQ(DirectoryEntries(dir_ / "real"), (std::vector<std::string>{"game.sav", "hop"}));
}

TEST_F(SaveFileTest, KeepsThePermissionBits) {
  const fs::path file = dir_ / "game.sav";
  // 0400 comes last on purpose: an ordinary user could not open such a file in WriteBytes for
  // another round. Saving still works on it because a rename needs write permission on the
  // directory, not on the file.
  for (const mode_t mode : {mode_t{0640}, mode_t{0604}, mode_t{0400}}) {
    WriteBytes(file, "1\r\n");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    ResearchHistory history = History(0, {0});
    int error = 0;
    ASSERT_TRUE(WriteSaveFile(file, history, catalogue_, false, error));
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The bits must match exactly, so they cannot be left to the creation mode alone: a umask of
    // 027 would turn 0604 into 0600.
    EXPECT_EQ(status.st_mode & 07777, mode);
    EXPECT_EQ(ReadBytes(file), "0\r\nAlp\r\n");
  }
}

// The enumerators index the table in StepName, so both must keep the same order. None is not
// passed to Fails, which makes it the choice for a run without failures.
enum class Step { CreateTemporary, OpenInPlace, Write, Sync, Close, Rename, None };

const char* StepName(Step step) {
  constexpr const char* names[] = {"CreateTemporary", "OpenInPlace", "Write", "Sync",
                                   "Close",           "Rename",      "None"};
  return names[static_cast<int>(step)];
}

// The real file steps, one of which fails with a chosen errno.
struct FailingIo : PosixSaveFileIo {
  FailingIo(Step failAt, int code) : FailAt(failAt), Code(code) {}
  // Records the step before deciding, so Seen includes the one that failed. The chosen step fails
  // each time it comes up, not just once, so a retry through the same object fails too.
  bool Fails(Step step) {
    Seen.push_back(step);
    if (step != FailAt) return false;
    errno = Code;
    return true;
  }
  int CreateTemporary(const fs::path& directory, std::string_view prefix, mode_t mode,
                      fs::path& created) override {
    if (Fails(Step::CreateTemporary)) return -1;
    return PosixSaveFileIo::CreateTemporary(directory, prefix, mode, created);
  }
  int OpenInPlace(const fs::path& file) override {
    if (Fails(Step::OpenInPlace)) return -1;
    return PosixSaveFileIo::OpenInPlace(file);
  }
  bool Write(int fd, std::string_view bytes) override {
    if (Fails(Step::Write)) {
      // The qualified call runs the real write. It may change errno, so the chosen code is set
      // again afterwards.
      PosixSaveFileIo::Write(fd, bytes.substr(0, bytes.size() / 2));  // a half-written file
      errno = Code;
      return false;
    }
    return PosixSaveFileIo::Write(fd, bytes);
  }
  bool Sync(int fd) override { return !Fails(Step::Sync) && PosixSaveFileIo::Sync(fd); }
  bool Close(int fd) override {
    // The descriptor is really closed even though failure is reported, as the caller cannot be
    // expected to close it again. errno is set after that because close may change it.
    if (Fails(Step::Close)) {
      ::close(fd);
      errno = Code;
      return false;
    }
    return PosixSaveFileIo::Close(fd);
  }
  bool Rename(const fs::path& from, const fs::path& to) override {
    return !Fails(Step::Rename) && PosixSaveFileIo::Rename(from, to);
  }

  Step FailAt;
  int Code;
  std::vector<Step> Seen;
};

TEST_F(SaveFileTest, FlushesAndClosesTheTemporaryBeforeRenamingIt) {
  FailingIo io(Step::None, 0);
  ResearchHistory history = History(0, {0});
  int error = 0;
  ASSERT_TRUE(WriteSaveFile(dir_ / "game.sav", history, catalogue_, false, io, error));
  // Syncing before the rename keeps a crash from leaving the final name on data that never reached
  // the disk, and closing first lets a late write error show up while the old file is still in
  // place.
  EXPECT_EQ(io.Seen, (std::vector<Step>{Step::CreateTemporary, Step::Write, Step::Sync, Step::Close,
                                        Step::Rename}));
}

TEST_F(SaveFileTest, AFailedStepLeavesTheOldFileWholeAndGivesTheErrno) {
  const fs::path file = dir_ / "game.sav";
  const std::string old = "4\r\nDom\r\nCer\r\n";
  // ENOSPC on creating the temporary ends the write, whereas EACCES and EROFS at the same step
  // lead to writing in place, as the next test shows.
  const struct {
    Step failAt;
    int code;
  } cases[] = {
      {Step::CreateTemporary, ENOSPC}, {Step::Write, ENOSPC}, {Step::Write, EIO}, {Step::Sync, EIO},
      {Step::Close, EDQUOT},           {Step::Rename, EXDEV}};
  for (const auto& c : cases) {
    SCOPED_TRACE(StepName(c.failAt));
    WriteBytes(file, old);
    FailingIo io(c.failAt, c.code);
    ResearchHistory history = History(0, {0, 1});
    int error = 0;
    EXPECT_FALSE(WriteSaveFile(file, history, catalogue_, false, io, error));
    EXPECT_EQ(error, c.code);
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(DirectoryEntries(dir_), std::vector<std::string>{"game.sav"});  // no temporary left
    // Both advances must still be on Done, so the player can try again elsewhere without losing
    // them.
    EXPECT_EQ(StackElements(history.Done), (Elements{0, 1}));
  }
}

TEST_F(SaveFileTest, ADirectoryThatTakesNoNewFileIsWrittenInPlace) {
  const fs::path file = dir_ / "game.sav";
  for (const int code : {EACCES, EROFS}) {
    // At 18 bytes this is longer than the 8 bytes that replace it, so a write in place that did
    // not truncate would leave old lines at the end.
    WriteBytes(file, "9\r\nDom\r\nDom\r\nDom\r\n");
    FailingIo io(Step::CreateTemporary, code);
    ResearchHistory history = History(0, {2});
    int error = 0;
    ASSERT_TRUE(WriteSaveFile(file, history, catalogue_, false, io, error));
    EXPECT_EQ(ReadBytes(file), "0\r\nCer\r\n");
    EXPECT_EQ(io.Seen, (std::vector<Step>{Step::CreateTemporary, Step::OpenInPlace, Step::Write,
                                          Step::Sync, Step::Close}));
  }
}

TEST_F(SaveFileTest, AFailedWriteInPlacePutsTheOldBytesBack) {
  const fs::path file = dir_ / "game.sav";
  const std::string old = "1\r\nAlp\r\n";
  for (const Step step : {Step::OpenInPlace, Step::Write, Step::Sync, Step::Close}) {
    SCOPED_TRACE(StepName(step));
    WriteBytes(file, old);
    // Refuses the temporary with EACCES in each round to force the write in place, which leaves
    // FailAt free to pick a step of that path. The refusal is not recorded in Seen.
    struct InPlaceFailure : FailingIo {
      using FailingIo::FailingIo;
      int CreateTemporary(const fs::path&, std::string_view, mode_t, fs::path&) override {
        errno = EACCES;
        return -1;
      }
    } io(step, ENOSPC);
    // The new text is 23 bytes, so the half-write leaves 11, more than the 8 old bytes. Putting
    // them back must therefore also shorten the file, and must work although Write through this
    // object keeps failing.
    ResearchHistory history = History(0, {0, 1, 2, 3});
    int error = 0;
    EXPECT_FALSE(WriteSaveFile(file, history, catalogue_, false, io, error));
    // The error is that of the failed step in place, not the EACCES that led there.
    EXPECT_EQ(error, ENOSPC);
    EXPECT_EQ(ReadBytes(file), old);
  }
}

// A result of the body below besides 0 and an errno: this user may read a
// file of mode 000 all the same.
inline constexpr int kStillReadable = 251;

// Writes `bytes` to `file` and gives it the permission bits `mode`, which
// allow no reading. Gives 0, kStillReadable when this user may read it all the
// same, or an errno.
int MakeUnreadable(const fs::path& file, std::string_view bytes, mode_t mode = 0) {
  // Written before the chmod, since a mode without write permission would keep an ordinary owner
  // from opening the file.
  WriteBytes(file, bytes);
  if (::chmod(file.c_str(), mode) != 0) return errno;
  // Trying to open the file is the real test: root passes the permission check whatever the bits
  // say. EACCES is thus the wanted outcome and becomes 0 below.
  const int fd = ::open(file.c_str(), O_RDONLY);
  if (fd >= 0) {
    ::close(fd);
    return kStillReadable;
  }
  return errno == EACCES ? 0 : errno;
}

// The bytes of a file its permission bits keep from being read, whoever runs
// the test; the bits are put back afterwards.
std::string ReadUnreadable(const fs::path& file) {
  // The mode is saved before it is widened, so the file can be given it back. A missing file gets
  // its own text because ReadBytes would return an empty string for it.
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return "(missing)";
  ::chmod(file.c_str(), 0600);
  std::string bytes = ReadBytes(file);
  ::chmod(file.c_str(), status.st_mode & 07777);
  return bytes;
}

// A failure that left error at 0 becomes EIO, so it cannot pass for success: (false, 0) gives EIO
// and (false, ENOSPC) gives ENOSPC.
int WriteResult(bool written, int error) { return written ? 0 : (error != 0 ? error : EIO); }

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper function it
// would leave only the helper and the test would go on.
#define SKIP_WITHOUT_UNPRIVILEGED_USER(result)                       \
  if ((result) == kNoUnprivilegedUser || (result) == kStillReadable) \
  GTEST_SKIP() << "no user here is kept from reading a file of mode 000"

// The copy of a file the player may not read cannot be made; its backup is
// then the old file itself under a second name, and the new file replaces it.
TEST_F(SaveFileTest, AnUnreadableFileStillGetsItsBackupAndIsReplaced) {
  const fs::path file = dir_ / "game.sav";
  const fs::path backup = dir_ / "game.sav.bak";
  const std::string old = "x\r\nunreadable\r\n";
  for (const bool backupExisted : {false, true}) {
    SCOPED_TRACE(backupExisted ? "old backup" : "no backup yet");
    // The files of the round before have mode 000, so WriteBytes could not open them again as an
    // ordinary user. Removing them depends on the directory instead.
    fs::remove(file);
    fs::remove(backup);
    ResearchHistory history = History(0, {1});
    const int result = RunUnprivileged(dir_, [&] {
      if (backupExisted) WriteBytes(backup, "an older backup\r\n");
      const int made = MakeUnreadable(file, old);
      if (made != 0) return made;
      int error = 0;
      const bool written = WriteSaveFile(file, history, catalogue_, true, error);
      return WriteResult(written, error);
    });
    SKIP_WITHOUT_UNPRIVILEGED_USER(result);
    ASSERT_EQ(result, 0) << std::strerror(result);
    EXPECT_EQ(DirectoryEntries(dir_), (std::vector<std::string>{"game.sav", "game.sav.bak"}));
    struct stat written {
    }, kept{};
    ASSERT_EQ(::stat(file.c_str(), &written), 0);
    ASSERT_EQ(::stat(backup.c_str(), &kept), 0);
    // Different inodes show that the link was broken by the replacement: the backup name keeps the
    // old file and the save name has a new one.
    EXPECT_NE(written.st_ino, kept.st_ino);
    // The new file takes over mode 000 as well, so ReadUnreadable is needed to look into either of
    // them.
    EXPECT_EQ(written.st_mode & 07777, 0u);
    EXPECT_EQ(kept.st_mode & 07777, 0u);
    EXPECT_EQ(ReadUnreadable(file), "0\r\nBro\r\n");
    EXPECT_EQ(ReadUnreadable(backup), old);
  }
}

// Written in place, the file would take its linked backup along with it. The
// file may be written, only not read, so writing in place would succeed.
TEST_F(SaveFileTest, AFileWithALinkedBackupIsNeverWrittenInPlace) {
  const fs::path file = dir_ / "game.sav";
  const fs::path backup = dir_ / "game.sav.bak";
  const std::string old = "x\r\nunreadable\r\n";
  ResearchHistory history = History(0, {1, 2});
  int result = RunUnprivileged(dir_, [&] {
    const int made = MakeUnreadable(file, old, 0200);
    if (made != 0) return made;
    // With a readable file, EACCES here would lead to writing in place. Now both names share one
    // inode, so the write has to give up and report EACCES instead.
    FailingIo io(Step::CreateTemporary, EACCES);
    int error = 0;
    const bool written = WriteSaveFile(file, history, catalogue_, true, io, error);
    return WriteResult(written, error);
  });
  SKIP_WITHOUT_UNPRIVILEGED_USER(result);
  EXPECT_EQ(result, EACCES) << std::strerror(result);
  EXPECT_EQ(DirectoryEntries(dir_), (std::vector<std::string>{"game.sav", "game.sav.bak"}));
  // ReadUnreadable puts mode 0200 back, so the second try below still meets a file that it cannot
  // read.
  EXPECT_EQ(ReadUnreadable(file), old);
  EXPECT_EQ(ReadUnreadable(backup), old);

  // The next try finds the backup already a name of the file it is to keep.
  result = RunUnprivileged(dir_, [&] {
    int error = 0;
    const bool written = WriteSaveFile(file, history, catalogue_, true, error);
    return WriteResult(written, error);
  });
  ASSERT_EQ(result, 0) << std::strerror(result);
  EXPECT_EQ(DirectoryEntries(dir_), (std::vector<std::string>{"game.sav", "game.sav.bak"}));
  // The history was kept by the failed try, so both advances are written now. The new file
  // replaces only the save name, and the old bytes stay under the backup name.
  EXPECT_EQ(ReadUnreadable(file), "0\r\nCer\r\nBro\r\n");
  EXPECT_EQ(ReadUnreadable(backup), old);
}

}  // namespace
}  // namespace bw
