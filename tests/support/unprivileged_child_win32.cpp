#include "support/unprivileged_child.h"

namespace bw::test {

// Windows has no permission bits that bind one user and not another the way
// these tests need: the tests that ask skip themselves.
int RunUnprivileged(const std::filesystem::path& /*dir*/, const std::function<int()>& /*body*/) {
  return kNoUnprivilegedUser;
}

}  // namespace bw::test
