#pragma once
// The file steps of replacing a file (the save file), behind an interface so that a
// test can make any one of them fail and check that the old file survives.
// Every failing step returns false (or -1) with the system's error set (errno;
// on Windows the thread's last error), as LastSystemError reads it.
#include <sys/types.h>
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace bw {

struct SaveFileIo {
  virtual ~SaveFileIo() = default;
  // Creates a new, unique file in `directory`, its name starting with `prefix`,
  // with permission bits `mode`. Gives its descriptor and sets `created`, or -1.
  virtual int CreateTemporary(const std::filesystem::path& directory, std::string_view prefix,
                              mode_t mode, std::filesystem::path& created) = 0;
  // Opens `file` for writing from its start, emptied (created if missing), or -1.
  virtual int OpenInPlace(const std::filesystem::path& file) = 0;
  // Writes all of `bytes`.
  virtual bool Write(int fd, std::string_view bytes) = 0;
  virtual bool Sync(int fd) = 0;
  // Releases the descriptor even when it reports a failure.
  virtual bool Close(int fd) = 0;
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
};

// The file steps done by the operating system.
struct PosixSaveFileIo : SaveFileIo {
  int CreateTemporary(const std::filesystem::path& directory, std::string_view prefix, mode_t mode,
                      std::filesystem::path& created) override;
  int OpenInPlace(const std::filesystem::path& file) override;
  bool Write(int fd, std::string_view bytes) override;
  bool Sync(int fd) override;
  bool Close(int fd) override;
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
};

// The same on Windows: descriptors of the C runtime over file handles that let
// the file be renamed and replaced while open; the rename replaces the old
// file and is on the disk when it returns. `mode` is not used: new files get
// the rights of their directory.
struct Win32SaveFileIo : SaveFileIo {
  int CreateTemporary(const std::filesystem::path& directory, std::string_view prefix, mode_t mode,
                      std::filesystem::path& created) override;
  int OpenInPlace(const std::filesystem::path& file) override;
  bool Write(int fd, std::string_view bytes) override;
  bool Sync(int fd) override;
  bool Close(int fd) override;
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
};

#ifdef _WIN32
using SystemSaveFileIo = Win32SaveFileIo;
#else
using SystemSaveFileIo = PosixSaveFileIo;
#endif

}  // namespace bw
