/*
 * Runs the body directly when not root, else in a forked child whose exit status carries the
 * result back.
 */
#include "support/unprivileged_child.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace bw::test {

namespace {
constexpr uid_t kNobody = 65534;
}

int RunUnprivileged(const std::filesystem::path& dir, const std::function<int()>& body) {
  if (::geteuid() != 0) return body();
  if (::chown(dir.c_str(), kNobody, kNobody) != 0) return kNoUnprivilegedUser;
  const pid_t child = ::fork();
  if (child < 0) return kNoUnprivilegedUser;
  if (child == 0) {
    // The groups go before the user: once setuid has given up root, the process may no longer
    // change them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
        ::access(dir.c_str(), W_OK | X_OK) != 0) {
      ::_exit(kNoUnprivilegedUser);
    }
    ::_exit(body());
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    // A signal only interrupts the wait, so it is repeated.
    if (errno != EINTR) return kChildDied;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : kChildDied;
}

}  // namespace bw::test
