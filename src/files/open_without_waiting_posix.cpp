/*
 * Opens with O_NONBLOCK so the open itself cannot block, then clears only that flag, keeping other
 * status flags.
 */
#include "files/open_without_waiting.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace bw {

int OpenWithoutWaiting(const std::filesystem::path& file, int flags, mode_t mode) {
  const int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  const int status = ::fcntl(fd, F_GETFL);
  if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
    // close may overwrite errno, which callers such as ProbeWrite read after -1.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return -1;
  }
  return fd;
}

}  // namespace bw
