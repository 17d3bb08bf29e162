#include <cstdlib>

#include "files/file_names.h"

namespace bw {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::optional<std::string> EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::filesystem::path PathOf(std::string_view name) { return std::filesystem::path(name); }

std::optional<std::string> DeviceOfFileName(std::string_view) { return std::nullopt; }

std::string TextOfPath(const std::filesystem::path& path) { return path.native(); }

bool HasStartInFolder() { return false; }

}  // namespace bw
