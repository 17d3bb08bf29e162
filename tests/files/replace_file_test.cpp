// Replacing the save file: the file-system situations a player or an attacker
// can set up, through the real system and through file steps made to fail,
// the in-place fallback cut short, the owner kept, the stale new files of
// killed runs and the lock that follows the file across a replace.
#include "files/replace_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

#include "files/dos_text_reader.h"
#include "files/file_access.h"
#include "files/file_place.h"
#include "files/system_error.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"
#include "support/unprivileged_child.h"

namespace bw {
namespace {

using test::Entries;
using test::ReadBytes;
using test::WriteBytes;

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The lines a DOS text reader finds in the file.
Names Lines(const fs::path& file) {
  // The named string keeps the bytes alive while the reader works on a view of them; a temporary
  // would be gone after the next line.
  const std::string bytes = ReadBytes(file);
  DosTextReader reader{std::string_view(bytes)};
  Names lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

// stat follows links, so for a link this gives the mode of its target. The mask drops the file
// type and keeps the permission, set-id and sticky bits.
mode_t ModeOf(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
  return status.st_mode & 07777;
}

// One value for each step that FailingIo can fail. Seen lists them in the order they were called,
// so a test can compare a whole sequence.
enum class Step { CreateTemporary, OpenInPlace, Write, Truncate, Sync, Close, Rename };

// The real file steps, of which the chosen ones fail with a chosen errno.
struct FailingIo : SystemSaveFileIo {
  explicit FailingIo(std::map<Step, int> failures = {}) : Failures(std::move(failures)) {}
  bool Fails(Step step) {
    Seen.push_back(step);
    const auto found = Failures.find(step);
    if (found == Failures.end()) return false;
    errno = found->second;
    return true;
  }
  int CreateTemporary(const Folder& folder, std::string_view prefix, mode_t mode,
                      std::string& created) override {
    if (Fails(Step::CreateTemporary)) return -1;
    return SystemSaveFileIo::CreateTemporary(folder, prefix, mode, created);
  }
  int OpenInPlace(const Folder& folder, const std::string& name) override {
    if (Fails(Step::OpenInPlace)) return -1;
    return SystemSaveFileIo::OpenInPlace(folder, name);
  }
  bool Write(int fd, std::string_view bytes) override {
    if (Fails(Step::Write)) {
      const int code = errno;
      SystemSaveFileIo::Write(fd, bytes.substr(0, bytes.size() / 2));  // a half-written file
      errno = code;
      return false;
    }
    return SystemSaveFileIo::Write(fd, bytes);
  }
  bool Truncate(int fd, off_t length) override {
    return !Fails(Step::Truncate) && SystemSaveFileIo::Truncate(fd, length);
  }
  bool Sync(int fd) override { return !Fails(Step::Sync) && SystemSaveFileIo::Sync(fd); }
  bool Close(int fd) override {
    if (Fails(Step::Close)) {
      const int code = errno;
      ::close(fd);
      errno = code;
      return false;
    }
    return SystemSaveFileIo::Close(fd);
  }
  bool Rename(const Folder& folder, const std::string& from, const std::string& to) override {
    return !Fails(Step::Rename) && SystemSaveFileIo::Rename(folder, from, to);
  }

  // A step missing from this map goes through to the real system.
  std::map<Step, int> Failures;
  std::vector<Step> Seen;
};

// kOld has 18 bytes and kNew 8. The new text is shorter on purpose: written over the old one, it
// leaves 10 old bytes that have to be hidden and then cut off.
constexpr std::string_view kOld = "4\r\nDom\r\nCer\r\nBro\r\n";
constexpr std::string_view kNew = "0\r\nAlp\r\n";

// One row of the table below: how the directory is laid out, which steps fail and what must be
// found afterwards. The rows fill the fields by position, so a field put in the middle shifts the
// values of every row.
struct Situation {
  const char* Title;
  std::function<void(const fs::path& dir)> Prepare;  // makes g.sav and what is around it
  std::map<Step, int> Failures;
  bool KeepBackup = false;
  // What comes out.
  ReplaceFailure Failure = ReplaceFailure::None;
  // The errno expected in the result; it is 0 wherever Failure is None, also after writing in
  // place.
  int Code = 0;
  bool InPlace = false;
  std::string File;                   // g.sav afterwards (through links)
  std::optional<std::string> Backup;  // g.sav.bak afterwards, if a regular file
  Names After;                        // the directory afterwards: nothing new left behind
};

void OldFile(const fs::path& dir) { WriteBytes(dir / "g.sav", kOld); }

// Only some errors lead to writing in place: EACCES and EROFS when the new file is made, EBUSY and
// EPERM when it is renamed. A full disk ends the attempt with the old bytes kept, because falling
// back would put the only good copy at risk.
TEST(ReplaceFile, EachFileSystemSituationEndsWholeOrUntouched) {
  // File names commonly end at 255 bytes, so 240 leaves little room for a longer temporary name
  // built on the whole of it.
  const std::string longName(240, 'n');
  const Situation situations[] = {
      {"plain",
       OldFile,
       {},
       false,
       ReplaceFailure::None,
       0,
       false,
       std::string(kNew),
       {},
       {"g.sav"}},
      {"read-only directory: written in place",
       OldFile,
       {{Step::CreateTemporary, EACCES}},
       false,
       ReplaceFailure::None,
       0,
       true,
       std::string(kNew),
       {},
       {"g.sav"}},
      {"read-only file system: written in place",
       OldFile,
       {{Step::CreateTemporary, EROFS}},
       false,
       ReplaceFailure::None,
       0,
       true,
       std::string(kNew),
       {},
       {"g.sav"}},
      {"bind-mounted file: the rename is refused, written in place",
       OldFile,
       {{Step::Rename, EBUSY}},
       false,
       ReplaceFailure::None,
       0,
       true,
       std::string(kNew),
       {},
       {"g.sav"}},
      {"sticky directory, another user's file: written in place",
       OldFile,
       {{Step::Rename, EPERM}},
       false,
       ReplaceFailure::None,
       0,
       true,
       std::string(kNew),
       {},
       {"g.sav"}},
      {"read-only file in a writable directory: replaced, still read-only",
       [](const fs::path& dir) {
         // A rename needs write permission on the directory, not on the file, so mode 0444 does
         // not stop it. The end of the loop checks that both the new file and the backup have that
         // mode.
         OldFile(dir);
         ::chmod((dir / "g.sav").c_str(), 0444);
       },
       {},
       true,
       ReplaceFailure::None,
       0,
       false,
       std::string(kNew),
       std::string(kOld),
       {"g.sav", "g.sav.bak"}},
      {"planted .bak link: replaced by the copy, its target untouched",
       [](const fs::path& dir) {
         OldFile(dir);
         // A backup written through the link would put the save's bytes here. The loop checks that
         // these bytes and mode 0600 are unchanged.
         WriteBytes(dir / "victim", "precious\r\n");
         ::chmod((dir / "victim").c_str(), 0600);
         fs::create_symlink(dir / "victim", dir / "g.sav.bak");
       },
       {},
       true,
       ReplaceFailure::None,
       0,
       false,
       std::string(kNew),
       std::string(kOld),
       {"g.sav", "g.sav.bak", "victim"}},
      {".bak is a directory: no backup, so no write",
       [](const fs::path& dir) {
         OldFile(dir);
         // A file cannot be renamed over a directory, so the backup fails with EISDIR before the
         // save itself is touched.
         fs::create_directory(dir / "g.sav.bak");
       },
       {},
       true,
       ReplaceFailure::Backup,
       EISDIR,
       false,
       std::string(kOld),
       {},
       {"g.sav", "g.sav.bak"}},
      {"save file linked to its own .bak",
       [](const fs::path& dir) {
         // Here g.sav and g.sav.bak lead to the same file, so no backup could outlive the save.
         // This is refused as a failure of its own, with both names left alone.
         WriteBytes(dir / "g.sav.bak", kOld);
         fs::create_symlink("g.sav.bak", dir / "g.sav");
       },
       {},
       true,
       ReplaceFailure::BackupIsTheFile,
       EINVAL,
       false,
       std::string(kOld),
       std::string(kOld),
       {"g.sav", "g.sav.bak"}},
      {"full file system",
       OldFile,
       {{Step::Write, ENOSPC}},
       false,
       ReplaceFailure::Write,
       ENOSPC,
       false,
       std::string(kOld),
       {},
       {"g.sav"}},
      {"full file system while the backup is made: the older backup stays",
       [](const fs::path& dir) {
         // The write that fails is the one for the backup, which is made before the new file. Half
         // of it is written, yet the older backup stays whole, so the copy must go to another name
         // first.
         OldFile(dir);
         WriteBytes(dir / "g.sav.bak", "older\r\n");
       },
       {{Step::Write, ENOSPC}},
       true,
       ReplaceFailure::Backup,
       ENOSPC,
       false,
       std::string(kOld),
       std::string("older\r\n"),
       {"g.sav", "g.sav.bak"}},
      {"file size limit",
       OldFile,
       {{Step::Write, EFBIG}},
       false,
       ReplaceFailure::Write,
       EFBIG,
       false,
       std::string(kOld),
       {},
       {"g.sav"}},
      {"read-only directory and a full disk in place: the old bytes come back",
       OldFile,
       {{Step::CreateTemporary, EACCES}, {Step::Write, ENOSPC}},
       false,
       ReplaceFailure::Write,
       ENOSPC,
       false,
       std::string(kOld),
       {},
       {"g.sav"}},
      {"the cut after writing in place fails: the old bytes come back",
       OldFile,
       {{Step::CreateTemporary, EROFS}, {Step::Truncate, EIO}},
       false,
       ReplaceFailure::Write,
       EIO,
       false,
       std::string(kOld),
       {},
       {"g.sav"}},
      {"a name as long as a name may be: the new file's name stays short",
       [&](const fs::path& dir) { WriteBytes(dir / longName, kOld); },
       {},
       false,
       ReplaceFailure::None,
       0,
       false,
       "",
       {},
       {longName}},
  };
  for (const Situation& s : situations) {
    SCOPED_TRACE(s.Title);
    test::TempDirectory dir;
    s.Prepare(dir.Path());
    // The row with the long name is known by its list of entries. Its File field is empty and not
    // used: the content is compared with kNew instead.
    const bool isLong = s.After.size() == 1 && s.After[0] == longName;
    const fs::path file = dir.Path() / (isLong ? longName : std::string("g.sav"));
    // Made anew for each row, so that neither failures nor recorded steps carry over.
    FailingIo io(s.Failures);
    ReplaceOptions options;
    options.KeepBackup = s.KeepBackup;
    ReplaceResult result;
    const bool ok = ReplaceFile(file, kNew, options, io, result);
    EXPECT_EQ(ok, s.Failure == ReplaceFailure::None);
    EXPECT_EQ(result.Failure, s.Failure);
    EXPECT_EQ(result.ErrorNumber, s.Code) << std::strerror(result.ErrorNumber);
    EXPECT_EQ(result.InPlace, s.InPlace);
    // Reads through links, so in the row where g.sav is a link this is the content of g.sav.bak.
    EXPECT_EQ(ReadBytes(file), isLong ? std::string(kNew) : s.File);
    const fs::path backup = dir.Path() / "g.sav.bak";
    // A row without Backup makes no check here; a backup nobody expected would show in the listing
    // below.
    if (s.Backup) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(backup)) ||
                  fs::is_symlink(fs::symlink_status(backup)));
      EXPECT_EQ(ReadBytes(backup), *s.Backup);
    }
    // The exact list shows that no temporary file is left behind, after a success or after a
    // failure.
    EXPECT_EQ(Entries(dir.Path()), s.After);
    // Only the planted link's row has this file. Its backup must now be a file of its own and no
    // longer the link.
    if (fs::exists(dir.Path() / "victim")) {
      EXPECT_EQ(ReadBytes(dir.Path() / "victim"), "precious\r\n");
      EXPECT_EQ(ModeOf(dir.Path() / "victim"), 0600u);
      EXPECT_FALSE(fs::is_symlink(backup));
    }
    // The row is picked by the start of its title, so the title and this text have to be changed
    // together.
    if (std::string(s.Title).starts_with("read-only file in")) {
      EXPECT_EQ(ModeOf(file), 0444u);
      EXPECT_EQ(ModeOf(backup), 0444u);
    }
  }
}

TEST(ReplaceFile, FlushesAndClosesTheNewFileBeforeRenamingIt) {
  test::TempDirectory dir;
  OldFile(dir.Path());
  FailingIo io;
  ReplaceResult result;
  ASSERT_TRUE(ReplaceFile(dir.Path() / "g.sav", kNew, {}, io, result));
  // The order matters: renamed before the flush, a crash could leave the name g.sav on a file
  // whose bytes never reached the disk. Close comes before the rename too, since it can still
  // report a write error.
  EXPECT_EQ(io.Seen, (std::vector<Step>{Step::CreateTemporary, Step::Write, Step::Sync, Step::Close,
                                        Step::Rename}));
}

// Written in place, the file is never emptied first: the new text goes over
// the old, Ctrl-Z ends it while the old is longer, and only then is the file
// cut. A kill between the write and the cut leaves a file that reads as the
// new text, never as the new text with old lines after it.
TEST(ReplaceFile, AKillBeforeTheCutInPlaceLeavesTheNewTextReadable) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  OldFile(dir.Path());
  struct KilledBeforeCut : FailingIo {
    using FailingIo::FailingIo;
    // _exit ends the child on the spot, without destructors, so the file stays as a kill would
    // leave it and the parent's directory is not removed.
    bool Truncate(int, off_t) override { ::_exit(0); }
  };
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // EACCES on the new file forces writing in place, the way that leads to Truncate.
    KilledBeforeCut io({{Step::CreateTemporary, EACCES}});
    ReplaceResult result;
    ReplaceFile(file, kNew, {}, io, result);
    ::_exit(1);  // the cut was never reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Still 18 bytes: the 8 new ones went over the start and nothing was cut. The reader stops at
  // the Ctrl-Z behind them, so the old tail does not show as lines.
  EXPECT_EQ(fs::file_size(file), kOld.size());
  EXPECT_EQ(Lines(file), (Names{"0", "Alp"}));
}

TEST(ReplaceFile, RootKeepsTheOwnerAndGroupOfAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can save a file another user owns";
  // 65534 is the number commonly given to the user nobody. chown by root takes any number, so the
  // account need not exist.
  constexpr uid_t kNobody = 65534;
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  OldFile(dir.Path());
  ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ReplaceOptions options;
  options.KeepBackup = true;
  ReplaceResult result;
  ASSERT_TRUE(ReplaceFile(file, kNew, options, result)) << result.ErrorNumber;
  // Both files are made by root here, so owner, group and mode match only if they were carried
  // over from the old file.
  for (const fs::path& made : {file, dir.Path() / "g.sav.bak"}) {
    struct stat status {};
    ASSERT_EQ(::stat(made.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kNobody) << made;
    EXPECT_EQ(status.st_gid, kNobody) << made;
    EXPECT_EQ(status.st_mode & 07777, 0640u) << made;
  }
}

TEST(ReplaceFile, TheNewFilesNameIsShortAndParticularToTheFile) {
  const std::string longName(250, 'x');
  // The 6 stands for the ending that makes each temporary name its own, such as Ab12Cd; name and
  // ending together stay within 60 bytes.
  EXPECT_LE(TemporaryPrefix(longName).size() + 6, 60u);
  // Both names have 250 characters and share the first 249, so a prefix made only from the start
  // of the name would be the same for both.
  EXPECT_NE(TemporaryPrefix(longName), TemporaryPrefix(longName.substr(1) + "y"));
  EXPECT_TRUE(TemporaryPrefix("g.sav").starts_with("g.sav."));
  EXPECT_NE(TemporaryPrefix("g.sav"), TemporaryPrefix("g.sav.bak"));
}

TEST(ReplaceFile, StaleNewFilesOfKilledRunsAreRemovedOthersStay) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  OldFile(dir.Path());
  const std::string mine = TemporaryPrefix("g.sav");
  const std::string backup = TemporaryPrefix("g.sav.bak");
  WriteBytes(dir.Path() / (mine + "Ab12Cd"), "killed\r\n");
  WriteBytes(dir.Path() / (backup + "Zz99Yy"), "killed\r\n");
  WriteBytes(dir.Path() / (mine + "Busy00"), "being written\r\n");
  WriteBytes(dir.Path() / (mine + "toolong"), "someone's own file\r\n");
  WriteBytes(dir.Path() / (TemporaryPrefix("other.sav") + "Ab12Cd"), "another game's\r\n");
  fs::create_symlink(dir.Path() / "g.sav", dir.Path() / (mine + "Link00"));
  // A run writing its new file holds a lock on it.
  const int writer = ::open((dir.Path() / (mine + "Busy00")).c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  ASSERT_TRUE(LockNewFile(writer));
  EXPECT_EQ(RemoveStaleTemporaries(file), 2);
  ::close(writer);
  EXPECT_EQ(Entries(dir.Path()), (Names{"g.sav", mine + "Busy00", mine + "Link00", mine + "toolong",
                                        TemporaryPrefix("other.sav") + "Ab12Cd"}));
}

TEST(ReplaceFile, TheLockFollowsTheFileAcrossEveryReplace) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  OldFile(dir.Path());
  FileLock held;
  ASSERT_EQ(LockFile(file, held), LockOutcome::Locked);
  FileLock second;
  // Refused although the same process holds the first lock, which lets one test stand for two
  // programs.
  EXPECT_EQ(LockFile(file, second), LockOutcome::InUse);

  ReplaceOptions options;
  // A rename puts another file under the name g.sav, and a lock on the old one would guard
  // nothing. ReplaceFile is given the lock so that it can move it to the new file.
  options.Lock = &held;
  ReplaceResult result;
  // Repeated, because a lock that has been moved once must be movable again.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(ReplaceFile(file, kNew, options, result));
    // A second program opening the new file finds it locked too.
    EXPECT_EQ(LockFile(file, second), LockOutcome::InUse);
  }
  // In place the file stays the same one, so the lock has to survive without being moved.
  FailingIo inPlace({{Step::CreateTemporary, EACCES}});
  ASSERT_TRUE(ReplaceFile(file, kOld, options, inPlace, result));
  EXPECT_EQ(LockFile(file, second), LockOutcome::InUse);

  ReleaseLock(held);
  EXPECT_EQ(LockFile(file, second), LockOutcome::Locked);
  ReleaseLock(second);

  // A pipe or a device is no one game's file: it is never locked.
  ASSERT_EQ(::mkfifo((dir.Path() / "pipe.sav").c_str(), 0600), 0);
  EXPECT_EQ(LockFile(dir.Path() / "pipe.sav", second), LockOutcome::NotLockable);
  EXPECT_EQ(LockFile("/dev/null", second), LockOutcome::NotLockable);
}

// Runs ReplaceFile with the real file steps. The error number is handed out after a success as
// well as after a failure.
bool Replace(const fs::path& file, std::string_view text, bool keepBackup, int& error) {
  ReplaceOptions options;
  options.KeepBackup = keepBackup;
  ReplaceResult result;
  const bool ok = ReplaceFile(file, text, options, result);
  error = result.ErrorNumber;
  return ok;
}

TEST(ReplaceFile, EachFailedStepLeavesTheOldFileWholeAndGivesTheErrno) {
  // None of these pairs leads to writing in place. The failures before the rename strike the
  // temporary file, and the refused rename changes nothing, so g.sav keeps its old bytes each
  // time.
  const std::pair<Step, int> cases[] = {
      {Step::CreateTemporary, ENOSPC}, {Step::Write, ENOSPC}, {Step::Write, EIO}, {Step::Sync, EIO},
      {Step::Close, EDQUOT},           {Step::Rename, EXDEV}};
  for (const auto& [step, code] : cases) {
    SCOPED_TRACE(static_cast<int>(step));
    test::TempDirectory dir;
    OldFile(dir.Path());
    FailingIo io({{step, code}});
    ReplaceResult result;
    EXPECT_FALSE(ReplaceFile(dir.Path() / "g.sav", kNew, {}, io, result));
    EXPECT_EQ(result.ErrorNumber, code);
    EXPECT_EQ(ReadBytes(dir.Path() / "g.sav"), kOld);
    // The temporary file is gone too, even where the failure came after it was written.
    EXPECT_EQ(Entries(dir.Path()), Names{"g.sav"});
  }
}

TEST(ReplaceFile, InPlaceTheFileIsWrittenThenCutNeverEmptiedFirst) {
  test::TempDirectory dir;
  OldFile(dir.Path());
  FailingIo io({{Step::CreateTemporary, EACCES}});
  ReplaceResult result;
  ASSERT_TRUE(ReplaceFile(dir.Path() / "g.sav", kNew, {}, io, result));
  // Sync comes twice: once so that the new text is on disk before the old tail is cut off, and
  // once more for the cut itself.
  EXPECT_EQ(io.Seen, (std::vector<Step>{Step::CreateTemporary, Step::OpenInPlace, Step::Write,
                                        Step::Sync, Step::Truncate, Step::Sync, Step::Close}));
  EXPECT_EQ(ReadBytes(dir.Path() / "g.sav"), kNew);

  for (const Step step :
       {Step::OpenInPlace, Step::Write, Step::Truncate, Step::Sync, Step::Close}) {
    SCOPED_TRACE(static_cast<int>(step));
    // Written again for each step, so that every turn starts from the 18 bytes of kOld.
    OldFile(dir.Path());
    FailingIo failing({{Step::CreateTemporary, EACCES}, {step, ENOSPC}});
    // This text has 28 bytes, more than the 18 of kOld. Putting the old bytes back therefore also
    // means shortening the file again, or the last 10 would remain.
    EXPECT_FALSE(ReplaceFile(dir.Path() / "g.sav", "0\r\nAlp\r\nBro\r\nCer\r\nDom\r\nEng\r\n", {},
                             failing, result));
    EXPECT_EQ(result.ErrorNumber, ENOSPC);
    EXPECT_EQ(ReadBytes(dir.Path() / "g.sav"), kOld);
  }
}

TEST(ReplaceFile, KeepsTheOldFileAsBackupWhenAskedReplacingAnOlderOne) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  const fs::path backup = dir.Path() / "g.sav.bak";
  // Longer than what replaces it, so bytes left over from a mere overwrite would show in the
  // comparison.
  WriteBytes(backup, "an older backup, longer than the file it will hold");
  // The length 12 is given because of the NUL, where a plain C string would end. The backup must
  // be a copy byte for byte, not line by line.
  WriteBytes(file, std::string("x\r\nbroken\0\r\n", 12));
  int error = 0;
  ASSERT_TRUE(Replace(file, kNew, true, error));
  EXPECT_EQ(ReadBytes(backup), std::string("x\r\nbroken\0\r\n", 12));
  EXPECT_EQ(ReadBytes(file), kNew);

  fs::remove(backup);
  ASSERT_TRUE(Replace(file, kOld, false, error));
  EXPECT_FALSE(fs::exists(backup));
}

TEST(ReplaceFile, TheBackupIsNoMoreReadableThanTheFileItCopies) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  const fs::path backup = dir.Path() / "g.sav.bak";
  for (const bool backupExisted : {false, true}) {
    SCOPED_TRACE(backupExisted ? "old backup" : "no backup yet");
    fs::remove(backup);
    if (backupExisted) {
      WriteBytes(backup, "older\r\n");
      // An old backup anyone may read: if its file were used again with its mode, the content of a
      // 0600 save would be open to others.
      ASSERT_EQ(::chmod(backup.c_str(), 0666), 0);
    }
    WriteBytes(file, "x\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    int error = 0;
    ASSERT_TRUE(Replace(file, kNew, true, error));
    EXPECT_EQ(ModeOf(backup), 0600u);
    EXPECT_EQ(ReadBytes(backup), "x\r\n");
  }
}

TEST(ReplaceFile, KeepsThePermissionBits) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  // The mode 0400 stands last, since a further turn's WriteBytes would meet a file its owner may
  // not write. Replacing such a file works because the rename asks only for rights on the
  // directory.
  for (const mode_t mode : {mode_t{0640}, mode_t{0604}, mode_t{0400}}) {
    WriteBytes(file, "1\r\n");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    int error = 0;
    ASSERT_TRUE(Replace(file, kNew, false, error));
    EXPECT_EQ(ModeOf(file), mode);
    EXPECT_EQ(ReadBytes(file), kNew);
  }
}

// A save file named as a pipe or a device (/dev/null) is written into, never
// replaced by a regular file, and nothing is copied out of it.
TEST(ReplaceFile, AFileThatIsNoRegularFileIsWrittenThroughNotReplaced) {
  test::TempDirectory dir;
  const fs::path pipe = dir.Path() / "g.sav";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0640), 0);
  // A reader keeps the pipe open, so opening it for writing does not wait.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  for (const bool keepBackup : {false, true}) {
    SCOPED_TRACE(keepBackup ? "with backup" : "without backup");
    int error = 0;
    ASSERT_TRUE(Replace(pipe, kNew, keepBackup, error)) << error;
    struct stat status {};
    // lstat does not follow links, so this shows that the name itself is still the pipe.
    ASSERT_EQ(::lstat(pipe.c_str(), &status), 0);
    ASSERT_TRUE(S_ISFIFO(status.st_mode));
    char buffer[64] = {};
    // The 8 bytes fit into the pipe's buffer, so the write can finish before anyone reads.
    const ssize_t got = ::read(reader, buffer, sizeof buffer);
    ASSERT_GT(got, 0);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(got)), kNew);
    // Holds in the turn that asks for a backup as well: for a pipe none is made, and the call
    // still succeeds.
    EXPECT_EQ(Entries(dir.Path()), Names{"g.sav"});
  }
  ::close(reader);

  // With nobody at the other end, writing reports it at once, never waits.
  ::alarm(20);
  int error = 0;
  EXPECT_FALSE(Replace(pipe, kNew, false, error));
  ::alarm(0);
  // ENXIO is what a non-blocking open for writing gives when a pipe has no reader. Should the open
  // wait instead, the alarm ends the process after 20 seconds.
  EXPECT_EQ(error, ENXIO);
}

TEST(ReplaceFile, ASymbolicLinkStaysALinkToTheRewrittenFile) {
  test::TempDirectory dir;
  fs::create_directory(dir.Path() / "real");
  const fs::path target = dir.Path() / "real" / "g.sav";
  WriteBytes(target, "old\r\n");
  fs::create_symlink("g.sav", dir.Path() / "real" / "hop");  // relative, two links deep
  const fs::path link = dir.Path() / "link.sav";
  // A relative target counts from the directory of its own link: link.sav leads to real/hop, and
  // the g.sav named there is real/g.sav, not one beside link.sav.
  fs::create_symlink(fs::path("real") / "hop", link);
  int error = 0;
  ASSERT_TRUE(Replace(link, kNew, true, error)) << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "real" / "hop"));
  EXPECT_EQ(ReadBytes(target), kNew);
  // The backup stands beside the name that was given, not beside the file the links lead to.
  EXPECT_EQ(ReadBytes(dir.Path() / "link.sav.bak"), "old\r\n");
  EXPECT_EQ(Entries(dir.Path() / "real"), (Names{"g.sav", "hop"}));
}

using test::kNoUnprivilegedUser;
using test::RunUnprivileged;

// MakeUnreadable's answer when this user may read a file of mode 000 all the
// same (root outside a child).
inline constexpr int kStillReadable = 251;

// Writes `bytes` to `file` with permission bits that allow no reading. Gives
// 0, kStillReadable when this user may read it all the same, or an errno.
int MakeUnreadable(const fs::path& file, std::string_view bytes, mode_t mode = 0) {
  WriteBytes(file, bytes);
  if (::chmod(file.c_str(), mode) != 0) return errno;
  // Trying to open the file is the real test, because root can read it whatever its mode says.
  const int fd = ::open(file.c_str(), O_RDONLY);
  if (fd >= 0) {
    ::close(fd);
    return kStillReadable;
  }
  // EACCES is the answer wanted here and becomes 0; any other errno means that something else went
  // wrong.
  return errno == EACCES ? 0 : errno;
}

// Opens the mode for the time of the read and then puts it back, so that a later look at the mode
// is still true. A missing file gives a text of its own, which cannot be mistaken for an empty
// file.
std::string ReadUnreadable(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return "(missing)";
  ::chmod(file.c_str(), 0600);
  std::string bytes = ReadBytes(file);
  ::chmod(file.c_str(), status.st_mode & 07777);
  return bytes;
}

// Packs the outcome into one number for the child to give back. As 0 means success, a failure that
// carries no errno is turned into EIO.
int ResultOf(bool written, const ReplaceResult& result) {
  return written ? 0 : (result.ErrorNumber != 0 ? result.ErrorNumber : EIO);
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and has to
// leave the test itself.
#define SKIP_WITHOUT_UNPRIVILEGED_USER(result)                       \
  if ((result) == kNoUnprivilegedUser || (result) == kStillReadable) \
  GTEST_SKIP() << "no user here is kept from reading a file of mode 000"

// The copy of a file the player may not read cannot be made; its backup is
// then the old file itself under a second name, and the new file replaces it.
TEST(ReplaceFile, AnUnreadableFileStillGetsItsBackupAndIsReplaced) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  const fs::path backup = dir.Path() / "g.sav.bak";
  const std::string old = "x\r\nunreadable\r\n";
  for (const bool backupExisted : {false, true}) {
    SCOPED_TRACE(backupExisted ? "old backup" : "no backup yet");
    // The files of the turn before have mode 0 and could not simply be written over. Removing them
    // needs rights on the directory alone.
    fs::remove(file);
    fs::remove(backup);
    const int outcome = RunUnprivileged(dir.Path(), [&] {
      if (backupExisted) WriteBytes(backup, "an older backup\r\n");
      const int made = MakeUnreadable(file, old);
      if (made != 0) return made;
      ReplaceOptions options;
      options.KeepBackup = true;
      ReplaceResult result;
      return ResultOf(ReplaceFile(file, kNew, options, result), result);
    });
    SKIP_WITHOUT_UNPRIVILEGED_USER(outcome);
    ASSERT_EQ(outcome, 0) << std::strerror(outcome);
    EXPECT_EQ(Entries(dir.Path()), (Names{"g.sav", "g.sav.bak"}));
    struct stat written {};
    struct stat kept {};
    ASSERT_EQ(::stat(file.c_str(), &written), 0);
    ASSERT_EQ(::stat(backup.c_str(), &kept), 0);
    // The backup began as a second name for the old file, so two inodes show that g.sav was
    // replaced and not written through.
    EXPECT_NE(written.st_ino, kept.st_ino);
    // The new file takes over mode 0, so a save that could not be read does not become readable by
    // being saved.
    EXPECT_EQ(written.st_mode & 07777, 0u);
    EXPECT_EQ(kept.st_mode & 07777, 0u);
    EXPECT_EQ(ReadUnreadable(file), kNew);
    EXPECT_EQ(ReadUnreadable(backup), old);
  }
}

// Written in place, the file would take its linked backup along with it. The
// file may be written, only not read, so writing in place would succeed.
TEST(ReplaceFile, AFileWithALinkedBackupIsNeverWrittenInPlace) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  const fs::path backup = dir.Path() / "g.sav.bak";
  const std::string old = "x\r\nunreadable\r\n";
  ReplaceOptions options;
  options.KeepBackup = true;
  int outcome = RunUnprivileged(dir.Path(), [&] {
    const int made = MakeUnreadable(file, old, 0200);
    if (made != 0) return made;
    // For a plain save this error leads to writing in place. Here it has to end the attempt,
    // because both names stand for one file.
    FailingIo io({{Step::CreateTemporary, EACCES}});
    ReplaceResult result;
    return ResultOf(ReplaceFile(file, kNew, options, io, result), result);
  });
  SKIP_WITHOUT_UNPRIVILEGED_USER(outcome);
  EXPECT_EQ(outcome, EACCES) << std::strerror(outcome);
  EXPECT_EQ(Entries(dir.Path()), (Names{"g.sav", "g.sav.bak"}));
  // Both names still give the old text: the linked backup was made, but nothing was written
  // through either name.
  EXPECT_EQ(ReadUnreadable(file), old);
  EXPECT_EQ(ReadUnreadable(backup), old);

  // The next try finds the backup already a name of the file it is to keep.
  outcome = RunUnprivileged(dir.Path(), [&] {
    ReplaceResult result;
    return ResultOf(ReplaceFile(file, kNew, options, result), result);
  });
  ASSERT_EQ(outcome, 0) << std::strerror(outcome);
  EXPECT_EQ(Entries(dir.Path()), (Names{"g.sav", "g.sav.bak"}));
  EXPECT_EQ(ReadUnreadable(file), kNew);
  EXPECT_EQ(ReadUnreadable(backup), old);
}

// Code can be set while Failure is None: for InPlace it gives the reason why the file cannot be
// replaced, such as EACCES for a read-only directory.
struct PlanCase {
  const char* Title;
  std::function<void(const fs::path& dir)> Prepare;
  std::map<Step, int> Failures;
  bool KeepBackup;
  ReplaceMethod Method;
  ReplaceFailure Failure;
  int Code;
};

TEST(PlanReplace, SaysAtStartHowTheSaveWillGo) {
  // The same refusal to make a new file has different results. An existing file can still be
  // written in place, but a backup or a save that does not exist yet needs a new entry in the
  // directory and becomes Impossible.
  const PlanCase cases[] = {
      {"plain", OldFile, {}, true, ReplaceMethod::Replace, ReplaceFailure::None, 0},
      {"missing file",
       [](const fs::path&) {},
       {},
       false,
       ReplaceMethod::Replace,
       ReplaceFailure::None,
       0},
      {"read-only directory",
       OldFile,
       {{Step::CreateTemporary, EACCES}},
       false,
       ReplaceMethod::InPlace,
       ReplaceFailure::None,
       EACCES},
      {"read-only directory, backup needed",
       OldFile,
       {{Step::CreateTemporary, EROFS}},
       true,
       ReplaceMethod::Impossible,
       ReplaceFailure::Backup,
       EROFS},
      {"read-only directory, no file yet",
       [](const fs::path&) {},
       {{Step::CreateTemporary, EACCES}},
       false,
       ReplaceMethod::Impossible,
       ReplaceFailure::Write,
       EACCES},
      {".bak is a directory",
       [](const fs::path& dir) {
         OldFile(dir);
         fs::create_directory(dir / "g.sav.bak");
       },
       {},
       true,
       ReplaceMethod::Impossible,
       ReplaceFailure::Backup,
       EISDIR},
      {"linked to its own .bak",
       [](const fs::path& dir) {
         WriteBytes(dir / "g.sav.bak", kOld);
         fs::create_symlink("g.sav.bak", dir / "g.sav");
       },
       {},
       true,
       ReplaceMethod::Impossible,
       ReplaceFailure::BackupIsTheFile,
       EINVAL},
      {"a directory of that name",
       [](const fs::path& dir) { fs::create_directory(dir / "g.sav"); },
       {},
       false,
       ReplaceMethod::Impossible,
       ReplaceFailure::Write,
       EISDIR},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.Title);
    test::TempDirectory dir;
    c.Prepare(dir.Path());
    // Taken beforehand, because planning tries CreateTemporary through io, and the file made by
    // that trial must be gone again.
    const Names before = Entries(dir.Path());
    FailingIo io(c.Failures);
    const ReplacePlan plan = PlanReplace(dir.Path() / "g.sav", c.KeepBackup, io);
    EXPECT_EQ(plan.Method, c.Method);
    EXPECT_EQ(plan.Failure, c.Failure);
    EXPECT_EQ(plan.ErrorNumber, c.Code);
    EXPECT_EQ(Entries(dir.Path()), before);  // finding out changes nothing
  }
}

// A name of 252 bytes or more leaves no room for ".bak": the start must say
// the backup cannot be made, not the first step. Without a backup such a
// name is replaced as any other.
TEST(PlanReplace, ANameWithNoRoomForTheBackupsNameIsToldAtStart) {
  test::TempDirectory dir;
  // 251 letters and ".sav" make 255 bytes, a common limit for a name; with ".bak" it would be 259.
  const fs::path file = dir.Path() / (std::string(251, 'g') + ".sav");
  WriteBytes(file, kOld);
  ReplacePlan plan = PlanReplace(file, true);
  EXPECT_EQ(plan.Method, ReplaceMethod::Impossible);
  EXPECT_EQ(plan.Failure, ReplaceFailure::Backup);
  EXPECT_EQ(plan.ErrorNumber, ENAMETOOLONG);
  plan = PlanReplace(file, false);
  EXPECT_EQ(plan.Method, ReplaceMethod::Replace);
  EXPECT_EQ(Entries(dir.Path()), Names{file.filename().string()});
}

// A file bind-mounted over the save file from the same file system has the
// device of its directory, yet no rename can replace it: the start must say
// it is written in place, as for a mount from elsewhere. Needs the right to
// mount (root outside a restricted container); skipped without it.
TEST(PlanReplace, AFileBindMountedFromTheSameFileSystemIsWrittenInPlace) {
  test::TempDirectory dir;
  WriteBytes(dir.Path() / "source.sav", kOld);
  OldFile(dir.Path());
  const std::string mount = "mount --bind '" + (dir.Path() / "source.sav").string() + "' '" +
                            (dir.Path() / "g.sav").string() + "' 2>/dev/null";
  // The user is checked first, so the mount command is not even started unless root runs the test.
  if (::geteuid() != 0 || std::system(mount.c_str()) != 0) GTEST_SKIP() << "cannot bind-mount";
  // Unmounts however the test ends, also after a failed ASSERT. It is declared after dir and so
  // destroyed before it, which takes the mount away before the directory is removed.
  struct Unmount {
    fs::path Point;
    ~Unmount() { std::system(("umount '" + Point.string() + "'").c_str()); }
  } const unmount{dir.Path() / "g.sav"};
  struct stat file {
  }, directory{};
  ASSERT_EQ(::stat((dir.Path() / "g.sav").c_str(), &file), 0);
  ASSERT_EQ(::stat(dir.Path().c_str(), &directory), 0);
  ASSERT_EQ(file.st_dev, directory.st_dev);  // the case the device alone cannot tell

  const ReplacePlan plan = PlanReplace(dir.Path() / "g.sav", false);
  EXPECT_EQ(plan.Method, ReplaceMethod::InPlace);
  // EBUSY is what a rename onto a mount point reports; the plan passes it on as the reason for
  // writing in place.
  EXPECT_EQ(plan.ErrorNumber, EBUSY);
}

FilePlace PlaceOf(const fs::path& file) {
  FilePlace place;
  int error = 0;
  EXPECT_TRUE(ResolvePlace(file, place, error)) << std::strerror(error);
  return place;
}

FilePlace GoalBeside(const FilePlace& save) {
  FilePlace goal;
  int error = 0;
  EXPECT_TRUE(PlaceBeside(save, ".goal", goal, error)) << std::strerror(error);
  return goal;
}

// Found once at start: whatever takes the save file's name or its folder's
// name between two saves, the next save, backup, clean-up and lock go where
// the file was, and nothing is written through a link planted meanwhile.
TEST(FilePlace, ALinkOrFolderSwappedBetweenTwoSavesRedirectsNothing) {
  struct Swap {
    const char* Title;
    std::function<void(const fs::path& dir)> Make;
    fs::path Written;  // where the second save must land, from dir
  };
  const Swap swaps[] = {
      {"the save file becomes a link to another file",
       [](const fs::path& dir) {
         fs::remove(dir / "sub" / "g.sav");
         fs::create_symlink(dir / "victim", dir / "sub" / "g.sav");
       },
       "sub/g.sav"},
      {"the folder becomes a link to another folder",
       [](const fs::path& dir) {
         fs::rename(dir / "sub", dir / "old");
         fs::create_symlink(dir / "elsewhere", dir / "sub");
       },
       "old/g.sav"},
      {"the folder is renamed and another takes its name",
       [](const fs::path& dir) {
         fs::rename(dir / "sub", dir / "old");
         fs::create_directory(dir / "sub");
       },
       "old/g.sav"},
  };
  for (const Swap& swap : swaps) {
    SCOPED_TRACE(swap.Title);
    test::TempDirectory dir;
    fs::create_directory(dir.Path() / "sub");
    fs::create_directory(dir.Path() / "elsewhere");
    WriteBytes(dir.Path() / "victim", "precious\r\n");
    WriteBytes(dir.Path() / "elsewhere" / "g.sav", "precious\r\n");
    WriteBytes(dir.Path() / "sub" / "g.sav", kOld);
    const FilePlace place = PlaceOf(dir.Path() / "sub" / "g.sav");
    FileLock lock;
    ASSERT_EQ(LockFile(place, lock), LockOutcome::Locked);
    ReplaceOptions options;
    options.Lock = &lock;
    ReplaceResult result;
    ASSERT_TRUE(ReplaceFile(place, kNew, options, result));

    swap.Make(dir.Path());
    WriteBytes(dir.Path() / "elsewhere" / (TemporaryPrefix("g.sav") + "Ab12Cd"), "stale\r\n");
    options.KeepBackup = true;
    ASSERT_TRUE(ReplaceFile(place, kOld, options, result)) << std::strerror(result.ErrorNumber);
    EXPECT_EQ(ReadBytes(dir.Path() / "victim"), "precious\r\n");
    EXPECT_EQ(ReadBytes(dir.Path() / "elsewhere" / "g.sav"), "precious\r\n");
    EXPECT_FALSE(fs::is_symlink(dir.Path() / swap.Written));
    EXPECT_EQ(ReadBytes(dir.Path() / swap.Written), kOld);
    // A link in the file's place is replaced with no copy of what it leads to.
    const bool wasLink = swap.Written == "sub/g.sav";
    EXPECT_EQ(ReadBytes(dir.Path() / swap.Written.parent_path() / "g.sav.bak"),
              wasLink ? "" : kNew);
    EXPECT_EQ(RemoveStaleTemporaries(place), 0);
    EXPECT_EQ(Entries(dir.Path() / "elsewhere"),
              (Names{"g.sav", TemporaryPrefix("g.sav") + "Ab12Cd"}));
    // The lock went along with the file that was written.
    FileLock second;
    EXPECT_EQ(LockFile(place, second), LockOutcome::InUse);
    ReleaseLock(lock);
  }
}

// The goal beside the save file is written as safely: whatever is planted in
// its place is replaced, never written through, and a goal file that is, or
// links to, the save file or its backup is refused so the save keeps its text.
TEST(FilePlace, AFileBesideTheSaveFileIsNeverWrittenThroughALinkOrIntoADevice) {
  struct Planted {
    const char* Title;
    std::function<void(const fs::path& dir)> Plant;
    std::map<Step, int> Failures;
    ReplaceFailure Failure;
  };
  const Planted cases[] = {
      {"nothing yet", [](const fs::path&) {}, {}, ReplaceFailure::None},
      {"a link to another user's file",
       [](const fs::path& dir) { fs::create_symlink(dir / "victim", dir / "g.sav.goal"); },
       {},
       ReplaceFailure::None},
      {"a link to a missing file",
       [](const fs::path& dir) { fs::create_symlink(dir / "created", dir / "g.sav.goal"); },
       {},
       ReplaceFailure::None},
      {"a link where no new file can be made: refused, not written through",
       [](const fs::path& dir) { fs::create_symlink(dir / "victim", dir / "g.sav.goal"); },
       {{Step::CreateTemporary, EACCES}},
       ReplaceFailure::Write},
      {"a pipe",
       [](const fs::path& dir) { ::mkfifo((dir / "g.sav.goal").c_str(), 0600); },
       {},
       ReplaceFailure::None},
      {"a link to the null device",
       [](const fs::path& dir) { fs::create_symlink("/dev/null", dir / "g.sav.goal"); },
       {},
       ReplaceFailure::None},
      {"a link to the save file",
       [](const fs::path& dir) { fs::create_symlink("g.sav", dir / "g.sav.goal"); },
       {},
       ReplaceFailure::IsTheSaveFile},
      {"a second name of the save file",
       [](const fs::path& dir) { fs::create_hard_link(dir / "g.sav", dir / "g.sav.goal"); },
       {},
       ReplaceFailure::IsTheSaveFile},
      {"a link to the backup",
       [](const fs::path& dir) { fs::create_symlink("g.sav.bak", dir / "g.sav.goal"); },
       {},
       ReplaceFailure::IsTheSaveFile},
      {"a file, in a folder that takes no new file: written in place",
       [](const fs::path& dir) { WriteBytes(dir / "g.sav.goal", "Bro, Cer, Dom\n"); },
       {{Step::CreateTemporary, EACCES}},
       ReplaceFailure::None},
  };
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.Title);
    test::TempDirectory dir;
    OldFile(dir.Path());
    WriteBytes(dir.Path() / "g.sav.bak", "backup\r\n");
    WriteBytes(dir.Path() / "victim", "precious\r\n");
    ::chmod((dir.Path() / "victim").c_str(), 0600);
    c.Plant(dir.Path());
    const FilePlace save = PlaceOf(dir.Path() / "g.sav");
    const FilePlace goal = GoalBeside(save);
    FailingIo io(c.Failures);
    ReplaceOptions options;
    options.SaveFile = &save;
    ReplaceResult result;
    EXPECT_EQ(ReplaceFile(goal, "Mon\n", options, io, result), c.Failure == ReplaceFailure::None);
    EXPECT_EQ(result.Failure, c.Failure);
    EXPECT_EQ(ReadBytes(dir.Path() / "g.sav"), kOld);
    EXPECT_EQ(ReadBytes(dir.Path() / "g.sav.bak"), "backup\r\n");
    EXPECT_EQ(ReadBytes(dir.Path() / "victim"), "precious\r\n");
    EXPECT_EQ(ModeOf(dir.Path() / "victim"), 0600u);
    EXPECT_FALSE(fs::exists(dir.Path() / "created"));
    if (c.Failure == ReplaceFailure::None) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.Path() / "g.sav.goal")));
      EXPECT_EQ(ReadBytes(dir.Path() / "g.sav.goal"), "Mon\n");
    }
    // Clearing the goal removes what is there, a link itself and not its
    // target, and leaves the save file's names alone.
    const bool removed = RemoveBeside(goal, save, result);
    EXPECT_EQ(removed, c.Failure != ReplaceFailure::IsTheSaveFile);
    EXPECT_EQ(fs::exists(fs::symlink_status(dir.Path() / "g.sav.goal")), !removed);
    EXPECT_EQ(ReadBytes(dir.Path() / "g.sav"), kOld);
    EXPECT_EQ(ReadBytes(dir.Path() / "victim"), "precious\r\n");
  }
}

// Reading a file beside the save file follows no link either, and reading
// any of them never opens a device but the null one.
TEST(FilePlace, ReadingRefusesDevicesLinksBesideAndTheSaveFileAsItsOwnGoal) {
  test::TempDirectory dir;
  OldFile(dir.Path());
  const FilePlace save = PlaceOf(dir.Path() / "g.sav");
  const FilePlace goal = GoalBeside(save);
  struct Case {
    const char* Title;
    std::function<void()> Plant;
    bool Opens;
    std::string Why;
  };
  const fs::path goalFile = dir.Path() / "g.sav.goal";
  const Case cases[] = {
      {"a file", [&] { WriteBytes(goalFile, "Mon\n"); }, true, ""},
      {"missing", [] {}, false, ErrorReason(ENOENT)},
      {"a link", [&] { fs::create_symlink(dir.Path() / "victim", goalFile); }, false,
       "a link, which is not followed here"},
      {"the terminal", [&] { fs::create_symlink("/dev/tty", goalFile); }, false,
       "a link, which is not followed here"},
      {"the save file", [&] { fs::create_hard_link(dir.Path() / "g.sav", goalFile); }, false,
       "it is the save file or its backup"},
  };
  WriteBytes(dir.Path() / "victim", "Mon\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    fs::remove(goalFile);
    c.Plant();
    ReadFailure failure;
    std::FILE* stream = OpenForReading(goal, &failure, &save);
    EXPECT_EQ(stream != nullptr, c.Opens);
    if (stream != nullptr) std::fclose(stream);
    if (!c.Opens) {
      EXPECT_EQ(ReadFailureText(failure), c.Why);
    }
  }
  for (const char* device : {"/dev/tty", "/dev/zero"}) {
    SCOPED_TRACE(device);
    ReadFailure failure;
    EXPECT_EQ(OpenForReading(device, &failure), nullptr);
    EXPECT_TRUE(failure.Device);
    EXPECT_EQ(OpenForReading(PlaceOf(device), &failure), nullptr);
    EXPECT_TRUE(failure.Device);
  }
  std::FILE* null = OpenForReading("/dev/null");
  ASSERT_NE(null, nullptr);
  std::fclose(null);
}

// The lock needs the right to write the file: who may only read it neither
// takes it nor, holding any lock a reader can, keeps it from the owner.
TEST(FileLock, OnlyAWriterTakesTheLockAReaderCannotHoldItFromTheOwner) {
  test::TempDirectory dir;
  const fs::path file = dir.Path() / "g.sav";
  OldFile(dir.Path());
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  // A reader in another process holding both kinds of lock a reader can take.
  int ready[2];
  int done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t reader = ::fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(1);
    const int fd = ::open(file.c_str(), O_RDONLY);
    struct flock range {};
    range.l_type = F_RDLCK;
    range.l_whence = SEEK_SET;
    FileLock tried;
    const bool blocked = LockFile(file, tried) == LockOutcome::NotLockable;
    const char answer =
        fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::fcntl(fd, F_OFD_SETLK, &range) == 0 && blocked
            ? 'y'
            : 'n';
    if (::write(ready[1], &answer, 1) != 1) ::_exit(1);
    char wait = 0;
    if (::read(done[0], &wait, 1) < 0) ::_exit(1);
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  FileLock owner;
  const LockOutcome outcome = LockFile(file, owner);
  ::write(done[1], "x", 1);
  ::waitpid(reader, nullptr, 0);
  for (const int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
  // The reader's lock keeps the write lock off: the run goes on unguarded,
  // and is told so (ReaderHolds), never as if the guard held.
  if (::geteuid() == 0) {
    EXPECT_EQ(answer, 'y') << "the reader took the lock, or could not lock to read";
  }
  EXPECT_EQ(outcome, LockOutcome::ReaderHolds);
  ReleaseLock(owner);
  EXPECT_EQ(LockFile(file, owner), LockOutcome::Locked);
  // A file this user may not write is not locked (root writes every file).
  if (::geteuid() != 0) {
    ReleaseLock(owner);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_EQ(LockFile(file, owner), LockOutcome::NotLockable);
  }
  ReleaseLock(owner);
}

// Root in a folder another user owns leaves files that user owns: the save
// file it creates, the goal beside it, the backup, a file written in place.
TEST(FilePlace, RootsNewFilesInAnotherUsersFolderAreThatUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root makes files for another user";
  constexpr uid_t kNobody = 65534;
  test::TempDirectory dir;
  const fs::path folder = dir.Path() / "player";
  fs::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
  const FilePlace save = PlaceOf(folder / "g.sav");
  int error = 0;
  ASSERT_TRUE(CreateIfMissing(save, error)) << std::strerror(error);
  ReplaceOptions options;
  ReplaceResult result;
  ASSERT_TRUE(ReplaceFile(save, kOld, options, result));
  options.KeepBackup = true;
  ASSERT_TRUE(ReplaceFile(save, kNew, options, result));
  const FilePlace goal = GoalBeside(save);
  ReplaceOptions besideOptions;
  besideOptions.SaveFile = &save;
  ASSERT_TRUE(ReplaceFile(goal, "Mon\n", besideOptions, result));
  FilePlace note;
  ASSERT_TRUE(PlaceBeside(save, ".note", note, error));
  FailingIo inPlace({{Step::CreateTemporary, EACCES}});
  ASSERT_TRUE(ReplaceFile(note, "1\n", besideOptions, inPlace, result));
  EXPECT_TRUE(result.InPlace);
  for (const char* name : {"g.sav", "g.sav.bak", "g.sav.goal", "g.sav.note"}) {
    struct stat status {};
    ASSERT_EQ(::stat((folder / name).c_str(), &status), 0) << name;
    EXPECT_EQ(status.st_uid, kNobody) << name;
    EXPECT_EQ(status.st_gid, kNobody) << name;
  }
  // Root's own folder keeps root's files.
  const FilePlace own = PlaceOf(dir.Path() / "r.sav");
  ASSERT_TRUE(CreateIfMissing(own, error));
  struct stat status {};
  ASSERT_EQ(::stat((dir.Path() / "r.sav").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 0u);
}


// The backup lies beside the name, which a link may have put in another
// folder than the file: there only the file's owner may read it, so nobody
// reads the copy who could not read the file through its own folder; and
// no second name of the file is made there for one this user cannot read.
TEST(ReplaceFile, ABackupInAnotherFolderThanItsFileIsTheOwnersAlone) {
  test::TempDirectory dir;
  fs::create_directory(dir.Path() / "private");
  const fs::path target = dir.Path() / "private" / "g.sav";
  WriteBytes(target, "x\r\n");
  ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
  ASSERT_EQ(::chmod((dir.Path() / "private").c_str(), 0700), 0);
  const fs::path link = dir.Path() / "link.sav";
  fs::create_symlink(fs::path("private") / "g.sav", link);
  int error = 0;
  ASSERT_TRUE(Replace(link, kNew, true, error)) << std::strerror(error);
  EXPECT_EQ(ModeOf(dir.Path() / "link.sav.bak"), 0600u);
  EXPECT_EQ(ReadBytes(dir.Path() / "link.sav.bak"), "x\r\n");
  EXPECT_EQ(ModeOf(target), 0644u);
  // Beside the file itself the backup keeps the file's bits.
  WriteBytes(target, "y\r\n");
  ASSERT_TRUE(Replace(target, kNew, true, error)) << std::strerror(error);
  EXPECT_EQ(ModeOf(dir.Path() / "private" / "g.sav.bak"), 0644u);

  // A file this user cannot read gets no backup in another folder: none is
  // made, and the file is left as it was.
  test::TempDirectory other;
  const fs::path unreadable = other.Path() / "private" / "g.sav";
  const fs::path otherLink = other.Path() / "link.sav";
  const std::string old = "x\r\nunreadable\r\n";
  const int outcome = RunUnprivileged(other.Path(), [&] {
    if (!fs::create_directory(other.Path() / "private")) return EIO;
    const int made = MakeUnreadable(unreadable, old, 0200);
    if (made != 0) return made;
    fs::create_symlink(fs::path("private") / "g.sav", otherLink);
    if (PlanReplace(PlaceOf(otherLink), true).Failure != ReplaceFailure::Backup) return 1;
    ReplaceOptions options;
    options.KeepBackup = true;
    ReplaceResult result;
    return ResultOf(ReplaceFile(otherLink, kNew, options, result), result);
  });
  SKIP_WITHOUT_UNPRIVILEGED_USER(outcome);
  EXPECT_EQ(outcome, EACCES) << std::strerror(outcome);
  EXPECT_EQ(ReadUnreadable(unreadable), old);
  EXPECT_FALSE(fs::exists(other.Path() / "link.sav.bak"));
}

// A file beside the save file with a second name elsewhere (a hard link to
// another file) is replaced, never written in place: the other file keeps
// its text, and where no new file can be made nothing is written at all.
TEST(FilePlace, AFileBesideWithASecondNameIsNeverWrittenInPlace) {
  test::TempDirectory dir;
  OldFile(dir.Path());
  const FilePlace save = PlaceOf(dir.Path() / "g.sav");
  FilePlace note;
  int error = 0;
  ASSERT_TRUE(PlaceBeside(save, ".undone", note, error));
  ReplaceOptions options;
  options.SaveFile = &save;
  const fs::path other = dir.Path() / "other.txt";
  const fs::path noteFile = dir.Path() / "g.sav.undone";
  for (const bool newFiles : {false, true}) {
    SCOPED_TRACE(newFiles ? "the folder takes new files" : "the folder takes none");
    fs::remove(noteFile);
    WriteBytes(other, "someone's text\n");
    fs::create_hard_link(other, noteFile);
    FailingIo io(newFiles ? std::map<Step, int>{} : std::map<Step, int>{{Step::CreateTemporary, EACCES}});
    ReplaceResult result;
    EXPECT_EQ(ReplaceFile(note, "1 abcdef01\r\n", options, io, result), newFiles);
    EXPECT_FALSE(result.InPlace);
    EXPECT_EQ(ReadBytes(other), "someone's text\n");
    EXPECT_EQ(ReadBytes(noteFile), newFiles ? "1 abcdef01\r\n" : "someone's text\n");
  }
}

// A link is followed only where it lends nobody the rights of the user
// running: one of this user always; one of another user only to a file of
// that user, and never to none.
TEST(FilePlace, ALinkOfAnotherUserLeadsOnlyToAFileOfThatUser) {
  test::TempDirectory dir;
  WriteBytes(dir.Path() / "mine", "x\r\n");
  fs::create_symlink("mine", dir.Path() / "own.sav");
  fs::create_symlink("missing", dir.Path() / "new.sav");
  FilePlace place;
  int error = 0;
  EXPECT_FALSE(ForeignLink(dir.Path() / "own.sav"));
  EXPECT_TRUE(ResolvePlace(dir.Path() / "own.sav", place, error));
  EXPECT_TRUE(ResolvePlace(dir.Path() / "new.sav", place, error));
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link as another user";
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(::lchown((dir.Path() / "own.sav").c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::lchown((dir.Path() / "new.sav").c_str(), kNobody, kNobody), 0);
  for (const char* name : {"own.sav", "new.sav"}) {
    SCOPED_TRACE(name);
    const auto found = ForeignLink(dir.Path() / name);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Link, dir.Path() / name);
    EXPECT_FALSE(ResolvePlace(dir.Path() / name, place, error));
    EXPECT_EQ(error, EACCES);
    ReadFailure failure;
    EXPECT_EQ(OpenForReading(dir.Path() / name, &failure), nullptr);
    EXPECT_EQ(ReadFailureText(failure), ForeignLinkText(*found));
  }
  EXPECT_FALSE(fs::exists(dir.Path() / "missing"));
  // The user's own file: followed.
  ASSERT_EQ(::chown((dir.Path() / "mine").c_str(), kNobody, kNobody), 0);
  EXPECT_FALSE(ForeignLink(dir.Path() / "own.sav"));
  EXPECT_TRUE(ResolvePlace(dir.Path() / "own.sav", place, error)) << std::strerror(error);
  EXPECT_EQ(place.Target, "mine");
}

}  // namespace
}  // namespace bw
