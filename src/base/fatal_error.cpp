#include "base/fatal_error.h"

namespace bw {

void FatalError(std::string_view message) {
  throw FatalStop{std::string(message.substr(0, 255)), 1};
}

void FatalError(std::string_view message, std::string_view detail) {
  throw FatalStop{std::string(message.substr(0, 255)), 1, std::string(detail.substr(0, 255))};
}

}  // namespace bw
