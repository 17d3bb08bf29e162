#pragma once
// Which file a name or a handle is, as Windows tells it: its volume and its
// index there, the same for every name and every handle of one file.
#include <windows.h>

#include <filesystem>

namespace bw {

// The identity of what `file` names, links followed; false when it cannot
// be opened or asked.
bool IdentityOf(const std::filesystem::path& file, BY_HANDLE_FILE_INFORMATION& info);

bool SameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b);

}  // namespace bw
