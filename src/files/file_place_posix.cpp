#include "files/file_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <string>

#include "files/place_entry_posix.h"

namespace bw {

namespace {

inline constexpr int kMaxLinkHops = 40;

int FailureCode() { return errno != 0 ? errno : EIO; }

std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
  std::filesystem::path directory = file.parent_path();
  return directory.empty() ? std::filesystem::path(".") : directory;
}

// Follows symbolic links to the file that really holds the text, so that the
// new file replaces that one and the link stays a link. A missing final
// target is the file to create.
bool ResolveLinks(const std::filesystem::path& file, std::filesystem::path& target) {
  std::filesystem::path current = file;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0) {
      if (errno != ENOENT) return false;
      target = current;
      return true;
    }
    if (!S_ISLNK(status.st_mode)) {
      target = current;
      return true;
    }
    std::string link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
    if (length < 0) return false;
    link.resize(static_cast<std::size_t>(length));
    const std::filesystem::path next(link);
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  errno = ELOOP;
  return false;
}

// The name's last part; "." and ".." name a folder, which no file can be.
bool LastPart(const std::filesystem::path& file, std::string& leaf) {
  leaf = file.filename().string();
  if (leaf.empty() || leaf == "." || leaf == "..") {
    errno = EISDIR;
    return false;
  }
  return true;
}

bool SameIdentity(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

Folder::~Folder() {
  if (Handle != -1) ::close(static_cast<int>(Handle));
}

Folder::Folder(Folder&& other) noexcept : Handle(other.Handle), Path(std::move(other.Path)) {
  other.Handle = -1;
}

Folder& Folder::operator=(Folder&& other) noexcept {
  if (this != &other) {
    if (Handle != -1) ::close(static_cast<int>(Handle));
    Handle = other.Handle;
    Path = std::move(other.Path);
    other.Handle = -1;
  }
  return *this;
}

bool OpenFolder(const std::filesystem::path& directory, Folder& folder) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  folder = Folder{};
  folder.Handle = fd;
  folder.Path = directory;
  return true;
}

bool CopyFolder(const Folder& folder, Folder& copy) {
  const int fd = ::fcntl(static_cast<int>(folder.Handle), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return false;
  copy = Folder{};
  copy.Handle = fd;
  copy.Path = folder.Path;
  return true;
}

bool ResolvePlace(const std::filesystem::path& file, FilePlace& place, int& errorNumber) {
  std::filesystem::path target;
  FilePlace made;
  if (!LastPart(file, made.Name) || !ResolveLinks(file, target) || !LastPart(target, made.Target) ||
      !OpenFolder(DirectoryOf(file), made.NameFolder) ||
      !OpenFolder(DirectoryOf(target), made.TargetFolder)) {
    errorNumber = FailureCode();
    return false;
  }
  place = std::move(made);
  return true;
}

bool LookAt(const FilePlace& place, EntryKind& kind, int& errorNumber) {
  struct stat status {};
  if (::fstatat(FolderFd(place.TargetFolder), place.Target.c_str(), &status, AT_SYMLINK_NOFOLLOW) !=
      0) {
    if (errno == ENOENT) {
      kind = EntryKind::Missing;
      return true;
    }
    errorNumber = FailureCode();
    return false;
  }
  kind = KindOf(status);
  return true;
}

bool IsFileOrBackup(const FilePlace& beside, const FilePlace& place) {
  struct stat own {};
  struct stat through {};
  const int folder = FolderFd(beside.TargetFolder);
  const bool hasOwn = ::fstatat(folder, beside.Target.c_str(), &own, AT_SYMLINK_NOFOLLOW) == 0;
  const bool hasThrough = ::fstatat(folder, beside.Target.c_str(), &through, 0) == 0;
  if (!hasOwn && !hasThrough) return false;
  struct stat file {};
  struct stat backup {};
  const std::string backupName = place.Name + ".bak";
  const bool hasFile = ::fstatat(FolderFd(place.TargetFolder), place.Target.c_str(), &file, 0) == 0;
  const bool hasBackup = ::fstatat(FolderFd(place.NameFolder), backupName.c_str(), &backup, 0) == 0;
  for (const struct stat* mine : {hasOwn ? &own : nullptr, hasThrough ? &through : nullptr}) {
    if (mine == nullptr) continue;
    if ((hasFile && SameIdentity(*mine, file)) || (hasBackup && SameIdentity(*mine, backup)))
      return true;
  }
  return false;
}

}  // namespace bw
