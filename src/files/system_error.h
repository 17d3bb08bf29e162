#pragma once
// System error numbers as the program reports them: errno values on POSIX
// systems, the thread's last-error codes on Windows, each with the system's
// own wording.
#include <string>

namespace bw {

// The number of the system call that failed last, never 0.
int LastSystemError();

// The system's text for an error number, without a final full stop or line end.
std::string SystemErrorText(int errorNumber);

// The system's words for an error and its number: "No space left on device (error 28)".
std::string ErrorReason(int errorNumber);

}  // namespace bw
