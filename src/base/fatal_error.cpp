/*
 * Stops by throwing a FatalStop with exit code 1, its message cut to 255 characters.
 */
#include "base/fatal_error.h"

namespace bw {

void FatalError(std::string_view message) {
  throw FatalStop{std::string(message.substr(0, 255)), 1};
}

}  // namespace bw
