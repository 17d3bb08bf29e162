#pragma once
// What the POSIX file code shares about held folders and the entries in them.
#include <sys/stat.h>
#include <sys/types.h>

#include "files/file_place.h"

namespace bw {

inline int FolderFd(const Folder& folder) { return static_cast<int>(folder.Handle); }

// True for the null device, the one device a save file may be.
inline bool IsNullDevice(const struct stat& status) {
  struct stat null {};
  return S_ISCHR(status.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
         status.st_rdev == null.st_rdev;
}

inline EntryKind KindOf(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return EntryKind::File;
  if (S_ISDIR(status.st_mode)) return EntryKind::Directory;
  if (S_ISLNK(status.st_mode)) return EntryKind::Link;
  if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return EntryKind::Pipe;
  return IsNullDevice(status) ? EntryKind::Null : EntryKind::Device;
}

}  // namespace bw
