#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "files/file_access.h"
#include "files/place_entry_posix.h"
#include "files/replace_file.h"
#include "files/system_error.h"

namespace bw {

namespace {

void Say(ReadFailure* failure, const ReadFailure& why) {
  if (failure != nullptr) *failure = why;
}

bool IsDevice(const struct stat& status) {
  return (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) && !IsNullDevice(status);
}

// The stream of an open descriptor, or nullptr when it holds no text to
// read. Only a regular file (or the null device) is read: the descriptor was
// opened without waiting, and what it turned out to be is looked at before
// a byte is read, so nothing swapped in after a look by name can hold it up.
std::FILE* StreamOf(int fd, ReadFailure* failure) {
  if (fd < 0) {
    Say(failure, ReadFailure{LastSystemError()});
    return nullptr;
  }
  struct stat status {};
  ReadFailure why;
  if (::fstat(fd, &status) != 0) {
    why.ErrorNumber = LastSystemError();
  } else if (S_ISDIR(status.st_mode)) {
    // A directory opens for reading on this system but holds no text.
    why.ErrorNumber = EISDIR;
  } else if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
    why.Pipe = true;
  } else if (!S_ISREG(status.st_mode) && !IsNullDevice(status)) {
    why.Device = true;
  }
  const bool readable = why.ErrorNumber == 0 && !why.Pipe && !why.Device;
  std::FILE* stream = nullptr;
  if (readable) {
    stream = ::fdopen(fd, "rb");
    if (stream == nullptr) why.ErrorNumber = LastSystemError();
  }
  if (stream == nullptr) {
    ::close(fd);
    Say(failure, why);
    errno = why.ErrorNumber != 0 ? why.ErrorNumber : ENODEV;
  }
  return stream;
}

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

}  // namespace

std::FILE* OpenForReading(const std::filesystem::path& file, ReadFailure* failure) {
  if (auto foreign = ForeignLink(file)) {
    ReadFailure why;
    why.Foreign = std::move(foreign);
    Say(failure, why);
    errno = EACCES;
    return nullptr;
  }
  // A device is told before it is opened: opening some does something.
  struct stat status {};
  if (::stat(file.c_str(), &status) == 0 && IsDevice(status)) {
    Say(failure, ReadFailure{0, true});
    errno = ENODEV;
    return nullptr;
  }
  return StreamOf(::open(file.c_str(), kReadFlags), failure);
}

std::FILE* OpenForReading(const FilePlace& place, ReadFailure* failure, const FilePlace* saveFile) {
  const int folder = FolderFd(place.TargetFolder);
  struct stat status {};
  if (::fstatat(folder, place.Target.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      IsDevice(status)) {
    Say(failure, ReadFailure{0, true});
    errno = ENODEV;
    return nullptr;
  }
  if (saveFile != nullptr && IsFileOrBackup(place, *saveFile)) {
    Say(failure, ReadFailure{0, false, true});
    errno = EINVAL;
    return nullptr;
  }
  const int fd = ::openat(folder, place.Target.c_str(), kReadFlags | O_NOFOLLOW);
  if (fd < 0 && errno == ELOOP) {
    Say(failure, ReadFailure{0, false, false, true});
    return nullptr;
  }
  return StreamOf(fd, failure);
}

bool CreateIfMissing(const std::filesystem::path& file, int& errorNumber) {
  FilePlace place;
  if (!ResolvePlace(file, place, errorNumber)) return false;
  return CreateIfMissing(place, errorNumber);
}

}  // namespace bw
