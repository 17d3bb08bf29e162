#pragma once
// A fresh directory under the system's temporary directory, made with
// mkdtemp so parallel runs never share one, and removed with everything in it
// (directories a test locked included) when it goes out of scope. Free of
// GoogleTest, so the benchmarks and the fuzz targets use it too.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace bw::test {

class TempDirectory {
public:
  // The directory is named "bw-<label>-" and six random characters.
  explicit TempDirectory(std::string_view label = "test") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("bw-" + std::string(label) + "-XXXXXX"))
            .string();
#ifdef _WIN32
    // No mkdtemp on Windows: random names until one is new.
    std::random_device random;
    const std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      std::string name = pattern;
      for (std::size_t i = name.size() - 6; i < name.size(); ++i)
        name[i] = letters[random() % letters.size()];
      std::error_code ec;
      if (std::filesystem::create_directory(name, ec)) path_ = name;
    }
    if (path_.empty()) throw std::runtime_error("cannot make a temporary directory " + pattern);
#else
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a temporary directory " + pattern);
    }
    path_ = pattern;
#endif
  }
  ~TempDirectory() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A directory a test made unreadable is opened up before the walk enters it.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
      }
    }
    fs::remove_all(path_, ec);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Writes `bytes` to the file `name` inside the directory; a failure throws,
  // which fails the test that asked.
  std::filesystem::path Write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    if (!stream) throw std::runtime_error("cannot write " + file.string());
    return file;
  }

private:
  std::filesystem::path path_;
};

}  // namespace bw::test
