#pragma once
// Opening a file the player names, without hanging on a pipe.
#include <sys/types.h>
#include <filesystem>

namespace bw {

// Opens `file` as open(2) does, but a pipe with nobody at its other end is not
// waited for: reading finds it empty, writing fails with ENXIO. Reads and
// writes on the descriptor then wait as usual. Gives the descriptor, or -1.
int OpenWithoutWaiting(const std::filesystem::path& file, int flags, mode_t mode = 0);

}  // namespace bw
