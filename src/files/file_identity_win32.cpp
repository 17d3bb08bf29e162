/*
 * Opens a name just long enough to ask Windows for its volume and file index, by which two answers
 * are compared.
 */
#include "files/file_identity_win32.h"

namespace bw {

bool IdentityOf(const std::filesystem::path& file, BY_HANDLE_FILE_INFORMATION& info) {
  // Access 0 is enough to ask for attributes; without FILE_FLAG_BACKUP_SEMANTICS a folder could
  // not be opened.
  const HANDLE handle =
      CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool ok = GetFileInformationByHandle(handle, &info) != FALSE;
  CloseHandle(handle);
  return ok;
}

bool SameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace bw
