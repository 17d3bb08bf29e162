#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "files/file_access.h"
#include "files/open_without_waiting.h"
#include "files/system_error.h"

namespace bw {

std::FILE* OpenForReading(const std::filesystem::path& file) {
  const int fd = OpenWithoutWaiting(file, O_RDONLY);
  if (fd < 0) return nullptr;
  struct stat status {};
  // A directory opens for reading on this system but holds no text.
  if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return nullptr;
  }
  std::FILE* stream = ::fdopen(fd, "rb");
  if (stream == nullptr) ::close(fd);
  return stream;
}

bool CreateIfMissing(const std::filesystem::path& file, int& errorNumber) {
  struct stat status {};
  if (::stat(file.c_str(), &status) == 0) {
    if (!S_ISDIR(status.st_mode)) return true;
    errorNumber = EISDIR;
    return false;
  }
  if (errno != ENOENT) {
    errorNumber = LastSystemError();
    return false;
  }
  // No O_TRUNC: should the file appear meanwhile, its contents stay.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0 || ::close(fd) != 0) {
    errorNumber = LastSystemError();
    return false;
  }
  return true;
}

}  // namespace bw
