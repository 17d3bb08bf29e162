/*
 * Parses a delay in milliseconds, with the default for unusable text.
 */
#include "terminal/escape_delay.h"

#include <cstdlib>

namespace bw {

int EscapeDelayMs(const char* environmentValue) {
  if (environmentValue == nullptr || *environmentValue == '\0') return kEscDelayMs;
  char* end = nullptr;
  const long value = std::strtol(environmentValue, &end, 10);
  // "25ms" stops at the 'm'; an overflowing number, clamped by strtol, fails the range check.
  if (*end != '\0' || value < 0 || value > 60000) return kEscDelayMs;
  return static_cast<int>(value);
}

}  // namespace bw
