#include <cstdint>

#include "files/replace_file.h"

namespace bw {
namespace {

// The part of a file's name kept in the names of its new files.
inline constexpr std::size_t kPrefixNameBytes = 32;

std::uint32_t NameHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

std::string TemporaryPrefix(std::string_view name) {
  constexpr std::string_view hex = "0123456789abcdef";
  std::string prefix(name.substr(0, kPrefixNameBytes));
  prefix += '.';
  const std::uint32_t hash = NameHash(name);
  for (int shift = 28; shift >= 0; shift -= 4) prefix += hex[(hash >> shift) & 0xf];
  prefix += ".tmp";
  return prefix;
}

}  // namespace bw
