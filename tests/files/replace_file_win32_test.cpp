// Replacing the save file on Windows: the replace and its backup, the lock on
// its own hidden file, the in-place write where no new file can be made, a
// failed step, a read-only file said at start, stale new files of killed runs.
#include <windows.h>
// <windows.h> names its own ReplaceFile, a macro that would rename ours.
#undef ReplaceFile

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/replace_file.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace bw {
namespace {

using test::Entries;
using test::ReadBytes;
using test::WriteBytes;

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The old text is 18 bytes long and the new one 8, so an in-place write that did not cut the file
// would leave 10 old bytes behind it and fail the comparison with kNew.
const std::string kOld = "2\r\nAlp\r\nBro\r\nCer\r\n";
const std::string kNew = "1\r\nAlp\r\n";

// The system's file steps, one of them failing with a Windows error.
struct FailingIo : SystemSaveFileIo {
  enum class Step { None, CreateTemporary, Write };
  Step Fails = Step::None;
  DWORD Code = 0;
  int CreateTemporary(const Folder& directory, std::string_view prefix, mode_t mode,
                      std::string& created) override {
    if (Fails == Step::CreateTemporary) {
      SetLastError(Code);
      return -1;
    }
    return SystemSaveFileIo::CreateTemporary(directory, prefix, mode, created);
  }
  bool Write(int fd, std::string_view bytes) override {
    if (Fails == Step::Write) {
      SetLastError(Code);
      return false;
    }
    return SystemSaveFileIo::Write(fd, bytes);
  }
};

TEST(ReplaceFileWin32, ReplacesKeepingTheBackupWhileTheLockStaysOnItsOwnFile) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  WriteBytes(file, kOld);
  // A backup already in place makes the first replace overwrite it: afterwards it must hold kOld,
  // not this text.
  WriteBytes(dir.Path() / "g.sav.bak", "an older backup");
  FileLock held;
  ASSERT_EQ(LockFile(file, held), LockOutcome::Locked);
  // A second FileLock in the same process is refused too, so the test needs no other process to
  // see the lock held.
  FileLock second;
  EXPECT_EQ(LockFile(file, second), LockOutcome::InUse);

  ReplaceOptions options;
  options.Lock = &held;
  options.KeepBackup = true;
  ReplaceResult result;
  ASSERT_TRUE(ReplaceFile(file, kNew, options, result)) << result.ErrorNumber;
  EXPECT_FALSE(result.InPlace);
  EXPECT_EQ(ReadBytes(file), kNew);
  EXPECT_EQ(ReadBytes(dir.Path() / "g.sav.bak"), kOld);
  options.KeepBackup = false;
  // The rounds write kOld, kNew, kOld, so the file ends as kOld. The lock is tried again after
  // each one because a replace puts another file under the name, and the lock must outlast that.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(ReplaceFile(file, i % 2 == 0 ? kOld : kNew, options, result)) << result.ErrorNumber;
    EXPECT_EQ(LockFile(file, second), LockOutcome::InUse);
  }
  EXPECT_EQ(ReadBytes(file), kOld);
  EXPECT_EQ(Entries(dir.Path()), (Names{"g.sav", "g.sav.bak", "g.sav.lock"}));

  ReleaseLock(held);
  // The lock's file goes with its last holder.
  EXPECT_EQ(Entries(dir.Path()), (Names{"g.sav", "g.sav.bak"}));
  EXPECT_EQ(LockFile(file, second), LockOutcome::Locked);
  ReleaseLock(second);
}

// Only who may write the save file takes its lock: a read-only file (the
// rights a reader alone has) leaves the run unguarded, never holding a lock
// its owner would meet as "in use".
TEST(ReplaceFileWin32, OnlyWhoMayWriteTheFileTakesItsLock) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  WriteBytes(file, kOld);
  ASSERT_NE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY), FALSE);
  const HANDLE writable = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (writable != INVALID_HANDLE_VALUE) {
    CloseHandle(writable);
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    GTEST_SKIP() << "this user may write a read-only file all the same (Wine run as root)";
  }
  FileLock lock;
  EXPECT_EQ(LockFile(file, lock), LockOutcome::NotLockable);
  EXPECT_EQ(Entries(dir.Path()), Names{"g.sav"});
  ASSERT_NE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL), FALSE);
  EXPECT_EQ(LockFile(file, lock), LockOutcome::Locked);
  ReleaseLock(lock);
}

// Where the lock's own file cannot be made (here a folder of its name takes
// its place, as a folder that takes no new file refuses it), the lock sits
// on the save file itself: a second run still meets it, the file is written
// in place under it, and a run that can make the lock file meets it too.
TEST(ReplaceFileWin32, WithNoRoomForTheLockFileTheLockSitsOnTheFileItself) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  WriteBytes(file, kOld);
  fs::create_directory(dir.Path() / "g.sav.lock");
  FileLock held;
  ASSERT_EQ(LockFile(file, held), LockOutcome::Locked);
  FileLock second;
  EXPECT_EQ(LockFile(file, second), LockOutcome::InUse);

  ReplaceOptions options;
  options.Lock = &held;
  ReplaceResult result;
  ASSERT_TRUE(ReplaceFile(file, kNew, options, result)) << result.ErrorNumber;
  EXPECT_TRUE(result.InPlace);
  EXPECT_EQ(ReadBytes(file), kNew);
  EXPECT_EQ(LockFile(file, second), LockOutcome::InUse);

  fs::remove(dir.Path() / "g.sav.lock");
  EXPECT_EQ(LockFile(file, second), LockOutcome::InUse);
  EXPECT_EQ(Entries(dir.Path()), Names{"g.sav"});
  ReleaseLock(held);
  ASSERT_EQ(LockFile(file, second), LockOutcome::Locked);
  EXPECT_EQ(Entries(dir.Path()), (Names{"g.sav", "g.sav.lock"}));
  ReleaseLock(second);
}

TEST(ReplaceFileWin32, WhereNoNewFileCanBeMadeTheFileIsWrittenInPlaceAndCut) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  WriteBytes(file, kOld);
  FailingIo io;
  io.Fails = FailingIo::Step::CreateTemporary;
  // The error code decides what follows: access denied when creating the new file leads to the
  // in-place write, while a full disk at the same step, in the next test, is a failure.
  io.Code = ERROR_ACCESS_DENIED;
  ReplaceResult result;
  ASSERT_TRUE(ReplaceFile(file, kNew, {}, io, result)) << result.ErrorNumber;
  EXPECT_TRUE(result.InPlace);
  EXPECT_EQ(ReadBytes(file), kNew);
  EXPECT_EQ(Entries(dir.Path()), Names{"g.sav"});
}

TEST(ReplaceFileWin32, AFailedStepLeavesTheOldFileWholeAndGivesTheWindowsError) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  for (const FailingIo::Step step : {FailingIo::Step::CreateTemporary, FailingIo::Step::Write}) {
    SCOPED_TRACE(static_cast<int>(step));
    // Each round starts from the old text again, so the second does not depend on what the first
    // left.
    WriteBytes(file, kOld);
    FailingIo io;
    io.Fails = step;
    io.Code = ERROR_DISK_FULL;
    ReplaceResult result;
    EXPECT_FALSE(ReplaceFile(file, kNew, {}, io, result));
    EXPECT_EQ(result.ErrorNumber, static_cast<int>(ERROR_DISK_FULL));
    EXPECT_EQ(result.Failure, ReplaceFailure::Write);
    EXPECT_EQ(ReadBytes(file), kOld);
    EXPECT_EQ(Entries(dir.Path()), Names{"g.sav"});
  }
}

TEST(ReplaceFileWin32, AReadOnlyFileIsSaidAtStartAndLeftAsItWas) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  WriteBytes(file, kOld);
  ASSERT_NE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY), FALSE);
  const ReplacePlan plan = PlanReplace(file, false);
  EXPECT_EQ(plan.Method, ReplaceMethod::Impossible);
  EXPECT_EQ(plan.ErrorNumber, static_cast<int>(ERROR_ACCESS_DENIED));
  ReplaceResult result;
  // ReplaceFile is called although the plan said Impossible: it has to refuse by itself, without
  // relying on the caller to heed the plan.
  EXPECT_FALSE(ReplaceFile(file, kNew, {}, result));
  EXPECT_EQ(ReadBytes(file), kOld);
  EXPECT_EQ(Entries(dir.Path()), Names{"g.sav"});
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(PlanReplace(file, true).Method, ReplaceMethod::Replace);
}

TEST(ReplaceFileWin32, StaleNewFilesOfKilledRunsAreRemovedOthersStay) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  WriteBytes(file, kOld);
  const std::string mine = TemporaryPrefix("g.sav");
  const std::string backup = TemporaryPrefix("g.sav.bak");
  WriteBytes(dir.Path() / (mine + "ab12cd"), "killed\r\n");
  WriteBytes(dir.Path() / (backup + "zz99yy"), "killed\r\n");
  // Seven characters follow the prefix here, against six in the names that are removed, so the
  // prefix alone does not make a file stale.
  WriteBytes(dir.Path() / (mine + "toolong"), "someone's own file\r\n");
  WriteBytes(dir.Path() / (TemporaryPrefix("other.sav") + "ab12cd"), "another game's\r\n");
  // A run still writing its new file keeps it open.
  std::ofstream writer(dir.Path() / (mine + "busy00"), std::ios::binary);
  writer << "being written";
  writer.flush();
  // The two counted are the ab12cd file of the save and the zz99yy file of its backup. The busy00
  // name has the same six-character form, so what keeps it is the writer's open handle, and the
  // stream must stay open until this call is over.
  EXPECT_EQ(RemoveStaleTemporaries(file), 2);
  writer.close();
  EXPECT_EQ(Entries(dir.Path()), (Names{"g.sav", mine + "busy00", mine + "toolong",
                                        TemporaryPrefix("other.sav") + "ab12cd"}));
}

}  // namespace
}  // namespace bw
