#pragma once
// What tests expect to differ between the systems: the error numbers reported
// for the file faults the tests make (errno values on POSIX systems,
// last-error codes on Windows), whether file names ignore case, and whether
// this is Windows.
#include <cerrno>

namespace bw::test {

#ifdef _WIN32
inline constexpr int kErrorIsADirectory = 5;     // ERROR_ACCESS_DENIED: Windows says no more
inline constexpr int kErrorNoSuchDirectory = 3;  // ERROR_PATH_NOT_FOUND
inline constexpr bool kNamesIgnoreCase = true;
inline constexpr bool kWindows = true;
#else
inline constexpr int kErrorIsADirectory = EISDIR;
inline constexpr int kErrorNoSuchDirectory = ENOENT;
inline constexpr bool kNamesIgnoreCase = false;
inline constexpr bool kWindows = false;
#endif

}  // namespace bw::test
