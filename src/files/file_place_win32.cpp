#include <windows.h>

#include "files/file_identity_win32.h"
#include "files/file_names.h"
#include "files/file_place.h"
#include "files/windows_paths.h"

namespace bw {

namespace {

HANDLE HandleOf(const Folder& folder) { return reinterpret_cast<HANDLE>(folder.Handle); }

void Close(Folder& folder) {
  if (folder.Handle != -1) CloseHandle(HandleOf(folder));
  folder.Handle = -1;
}

int LastError() {
  const DWORD code = GetLastError();
  return code != 0 ? static_cast<int>(code) : static_cast<int>(ERROR_GEN_FAILURE);
}

}  // namespace

Folder::~Folder() { Close(*this); }

Folder::Folder(Folder&& other) noexcept : Handle(other.Handle), Path(std::move(other.Path)) {
  other.Handle = -1;
}

Folder& Folder::operator=(Folder&& other) noexcept {
  if (this != &other) {
    Close(*this);
    Handle = other.Handle;
    Path = std::move(other.Path);
    other.Handle = -1;
  }
  return *this;
}

// Held without sharing the right to delete: while the program runs the
// folder can be neither renamed nor removed, so its name keeps leading to it.
bool OpenFolder(const std::filesystem::path& directory, Folder& folder) {
  const HANDLE handle =
      CreateFileW(directory.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  folder = Folder{};
  folder.Handle = reinterpret_cast<std::intptr_t>(handle);
  folder.Path = directory;
  return true;
}

bool CopyFolder(const Folder& folder, Folder& copy) {
  HANDLE held = nullptr;
  const HANDLE process = GetCurrentProcess();
  if (DuplicateHandle(process, HandleOf(folder), process, &held, 0, FALSE, DUPLICATE_SAME_ACCESS) ==
      FALSE)
    return false;
  copy = Folder{};
  copy.Handle = reinterpret_cast<std::intptr_t>(held);
  copy.Path = folder.Path;
  return true;
}

// Windows has no symbolic links in the way of a save file's name that matter
// here: the name itself is the file.
// The name is cut as Windows reads it: the folder of "\\?\C:\g.sav" is
// "\\?\C:\" (without its "\" the volume itself), that of
// "\\server\share\g.sav" the share's root.
bool ResolvePlace(const std::filesystem::path& file, FilePlace& place, int& errorNumber) {
  const WindowsPathParts parts = SplitWindowsPath(TextOfPath(file));
  FilePlace made;
  made.Name = parts.Name;
  made.Target = made.Name;
  if (made.Name.empty() || made.Name == "." || made.Name == "..") {
    errorNumber = ERROR_ACCESS_DENIED;  // what Windows says to writing a directory
    return false;
  }
  if (!OpenFolder(PathOf(parts.Folder), made.NameFolder) ||
      !CopyFolder(made.NameFolder, made.TargetFolder)) {
    errorNumber = LastError();
    return false;
  }
  place = std::move(made);
  return true;
}

std::optional<ForeignLinkFound> ForeignLink(const std::filesystem::path&) { return std::nullopt; }

bool LookAt(const FilePlace& place, EntryKind& kind, int& errorNumber) {
  const std::filesystem::path file = place.TargetFolder.Path / PathOf(place.Target);
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
      kind = EntryKind::Missing;
      return true;
    }
    errorNumber = LastError();
    return false;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    kind = EntryKind::Directory;
  } else if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    kind = EntryKind::Link;
  } else {
    kind = EntryKind::File;
  }
  return true;
}

bool IsFileOrBackup(const FilePlace& beside, const FilePlace& place) {
  BY_HANDLE_FILE_INFORMATION mine{};
  if (!IdentityOf(beside.TargetFolder.Path / PathOf(beside.Target), mine)) return false;
  BY_HANDLE_FILE_INFORMATION other{};
  for (const std::filesystem::path& name : {place.TargetFolder.Path / PathOf(place.Target),
                                            place.NameFolder.Path / PathOf(place.Name + ".bak")}) {
    if (IdentityOf(name, other) && SameIdentity(mine, other)) return true;
  }
  return false;
}

}  // namespace bw
