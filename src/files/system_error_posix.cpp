/*
 * Takes the failure number from errno and its wording from strerror.
 */
#include <cerrno>
#include <cstring>

#include "files/system_error.h"

namespace bw {

// EIO stands in when errno is 0, so the result is nonzero.
int LastSystemError() { return errno != 0 ? errno : EIO; }

std::string SystemErrorText(int errorNumber) { return std::strerror(errorNumber); }

std::string ErrorReason(int errorNumber) {
  return SystemErrorText(errorNumber) + " (error " + std::to_string(errorNumber) + ")";
}

bool HeldByAnotherProgram(int) { return false; }

}  // namespace bw
