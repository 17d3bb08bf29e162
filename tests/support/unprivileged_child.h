#pragma once
// Running a piece of a test as a user the permission bits bind. Root reads
// and lists everything, so a test of "cannot be read" run as root hands the
// body to a child that has become nobody.
#include <filesystem>
#include <functional>

namespace bw::test {

// The results of RunUnprivileged besides the body's own: no user bound by the
// permission bits could be had (not root and no nobody, or the directory could
// not be handed over), or the child ended without a result.
inline constexpr int kNoUnprivilegedUser = 250;
inline constexpr int kChildDied = 252;

// Runs `body`, which gives 0 or an errno (below 250), as a user that the
// permission bits bind: this one when not root, else a child that has become
// nobody, with `dir` handed over to it. Files the body leaves in `dir` are
// checked afterwards, as the test's own user.
int RunUnprivileged(const std::filesystem::path& dir, const std::function<int()>& body);

}  // namespace bw::test
