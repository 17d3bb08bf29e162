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

// The line after a message whose run ends with the error number as its exit
// code, so that it is never taken for one of the program's own codes 1 to 3
// (a folder Windows cannot find is error 3, as a save file in use is code 3).
std::string ExitCodeLine(int errorNumber);

// True when the error says that another program holds the file now and
// lets nobody else open it (Windows: a sharing or a lock violation). POSIX
// systems have no such holds.
bool HeldByAnotherProgram(int errorNumber);

}  // namespace bw
