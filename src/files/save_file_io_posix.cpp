#include "files/save_file_io.h"

#include "files/open_without_waiting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace bw {

int PosixSaveFileIo::CreateTemporary(const std::filesystem::path& directory,
                                     std::string_view prefix, mode_t mode,
                                     std::filesystem::path& created) {
  std::string pattern = (directory / std::string(prefix)).string() + "XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  // mkostemp makes the file private; the new save file gets the old one's bits.
  if (::fchmod(fd, mode) != 0) {
    const int saved = errno;
    ::close(fd);
    ::unlink(buffer.data());
    errno = saved;
    return -1;
  }
  created = buffer.data();
  return fd;
}

int PosixSaveFileIo::OpenInPlace(const std::filesystem::path& file) {
  return OpenWithoutWaiting(file, O_WRONLY | O_CREAT | O_TRUNC, 0666);
}

bool PosixSaveFileIo::Write(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// EINVAL: the file (a pipe, a device) has nothing to flush to a disk; the
// bytes were written all the same.
bool PosixSaveFileIo::Sync(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

// close is not retried after EINTR: on Linux the descriptor is gone either way.
bool PosixSaveFileIo::Close(int fd) { return ::close(fd) == 0; }

bool PosixSaveFileIo::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace bw
