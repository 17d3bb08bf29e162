/*
 * Tells whether a file name would open a Windows device. WindowsDeviceOf cuts the name down to its
 * stem, puts it in capitals and compares it with the fixed names, then with the numbered ones. It
 * expects a name without folders, which LastNameOf gives: in "saves/nul" it would find no device.
 */
#include "files/device_names.h"

#include <array>

namespace bw {
namespace {

constexpr std::array<std::string_view, 6> kDevices = {"CON", "PRN",    "AUX",
                                                      "NUL", "CONIN$", "CONOUT$"};
// COM1..COM9 and LPT1..LPT9; Windows takes the superscript digits 1, 2 and 3
// for them as well.
constexpr std::array<std::string_view, 2> kNumberedDevices = {"COM", "LPT"};
constexpr std::array<std::string_view, 3> kSuperscripts = {"\xc2\xb9", "\xc2\xb2", "\xc2\xb3"};

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only ASCII letters change, so the UTF-8 bytes of a superscript digit stay comparable.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string_view TrimmedEnd(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string_view LastNameOf(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\:");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::optional<std::string> WindowsDeviceOf(std::string_view fileName) {
  std::string_view stem = TrimmedEnd(fileName);
  // Cut at the first dot, not the last: "Aux.tar.gz" leaves "Aux".
  stem = stem.substr(0, stem.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  const std::string name = Upper(stem);
  for (const std::string_view device : kDevices) {
    if (name == device) return name;
  }
  for (const std::string_view prefix : kNumberedDevices) {
    if (!name.starts_with(prefix)) continue;
    const std::string_view number = std::string_view(name).substr(prefix.size());
    if (number.size() == 1 && number[0] >= '1' && number[0] <= '9') return name;
    for (std::size_t i = 0; i < kSuperscripts.size(); ++i) {
      // The order of kSuperscripts gives the digit: "com²" matches at i = 1 and returns "COM2".
      if (number == kSuperscripts[i]) return std::string(prefix) + static_cast<char>('1' + i);
    }
  }
  return std::nullopt;
}

}  // namespace bw
