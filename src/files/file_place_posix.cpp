#include "files/file_place.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <optional>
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

// Moves `current`, the link `status` describes, on to what it names.
bool NextHop(const struct stat& status, std::filesystem::path& current) {
  std::string link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
  const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
  if (length < 0) return false;
  link.resize(static_cast<std::size_t>(length));
  const std::filesystem::path next(link);
  current = next.is_absolute() ? next : current.parent_path() / next;
  return true;
}

// The user's name, or the number of one without a name.
std::string UserName(uid_t user) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  std::string buffer(4096, '\0');
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return found->pw_name;
  return std::to_string(user);
}

// A link is followed only where it lends the rights of the user running to
// nobody else: one that another user owns must lead to a file of that same
// user (a missing file belongs to nobody). The first link on `file`'s way,
// its folders' links included, that breaks this, with its owner.
std::optional<ForeignLinkFound> FirstForeignLink(const std::filesystem::path& file) {
  const uid_t me = ::geteuid();
  std::filesystem::path prefix;
  for (const std::filesystem::path& part : file) {
    prefix /= part;
    struct stat status {};
    if (::lstat(prefix.c_str(), &status) != 0 || !S_ISLNK(status.st_mode) || status.st_uid == me)
      continue;
    struct stat target {};
    if (::stat(prefix.c_str(), &target) != 0 || target.st_uid != status.st_uid)
      return ForeignLinkFound{prefix, UserName(status.st_uid)};
  }
  return std::nullopt;
}

// Follows symbolic links to the file that really holds the text, so that the
// new file replaces that one and the link stays a link. A missing final
// target is the file to create. A link that would lend the player's rights
// to another user is refused (EACCES); `owner` is then set to the user the
// final file must belong to, checked again once its folder is held.
bool ResolveLinks(const std::filesystem::path& file, std::filesystem::path& target,
                  std::optional<uid_t>& owner) {
  std::filesystem::path current = file;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    if (FirstForeignLink(current)) {
      errno = EACCES;
      return false;
    }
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
    if (status.st_uid != ::geteuid()) owner = status.st_uid;
    if (!NextHop(status, current)) return false;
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
  std::optional<uid_t> owner;
  FilePlace made;
  if (!LastPart(file, made.Name) || !ResolveLinks(file, target, owner) ||
      !LastPart(target, made.Target) || !OpenFolder(DirectoryOf(file), made.NameFolder) ||
      !OpenFolder(DirectoryOf(target), made.TargetFolder)) {
    errorNumber = FailureCode();
    return false;
  }
  // The folder held may not be the one looked at: the file the link of
  // another user leads to must still be that user's, there.
  struct stat held {};
  if (owner && (::fstatat(FolderFd(made.TargetFolder), made.Target.c_str(), &held,
                          AT_SYMLINK_NOFOLLOW) != 0 ||
                held.st_uid != *owner)) {
    errorNumber = EACCES;
    return false;
  }
  place = std::move(made);
  return true;
}

std::optional<ForeignLinkFound> ForeignLink(const std::filesystem::path& file) {
  std::filesystem::path current = file;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    if (auto found = FirstForeignLink(current)) return found;
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return std::nullopt;
    if (!NextHop(status, current)) return std::nullopt;
  }
  return std::nullopt;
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
