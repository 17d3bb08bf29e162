// What the error numbers of every system share.
#include "files/system_error.h"

namespace bw {

std::string ExitCodeLine(int errorNumber) {
  return "Exit code " + std::to_string(errorNumber) +
         ": the system's error number, not one of the program's own codes 1 to 3";
}

}  // namespace bw
