#pragma once
// The error numbers the system reports for the file faults the tests make:
// errno values on POSIX systems, last-error codes on Windows.
#include <cerrno>

namespace bw::test {

#ifdef _WIN32
inline constexpr int kErrorIsADirectory = 5;     // ERROR_ACCESS_DENIED: Windows says no more
inline constexpr int kErrorNoSuchDirectory = 3;  // ERROR_PATH_NOT_FOUND
#else
inline constexpr int kErrorIsADirectory = EISDIR;
inline constexpr int kErrorNoSuchDirectory = ENOENT;
#endif

}  // namespace bw::test
