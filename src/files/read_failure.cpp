/*
 * Turns a failed read into words: the first flag set decides, in the order tested, and the error
 * number speaks only when none is.
 */
#include "files/file_access.h"
#include "files/system_error.h"

namespace bw {

std::string ReadFailureText(const ReadFailure& failure) {
  if (failure.Device) return "a terminal or device, not a file";
  if (failure.IsTheSaveFile) return "it is the save file or its backup";
  if (failure.Link) return "a link, which is not followed here";
  if (failure.Pipe) return "a pipe or socket, not a file";
  if (failure.Foreign) return ForeignLinkText(*failure.Foreign);
  return ErrorReason(failure.ErrorNumber);
}

}  // namespace bw
