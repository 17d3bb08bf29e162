// The replace and its plan with the system's own file steps, on every platform.
#include "files/replace_file.h"

namespace bw {

bool ReplaceFile(const std::filesystem::path& file, std::string_view text,
                 const ReplaceOptions& options, ReplaceResult& result) {
  SystemSaveFileIo io;
  return ReplaceFile(file, text, options, io, result);
}

ReplacePlan PlanReplace(const std::filesystem::path& file, bool keepBackup) {
  SystemSaveFileIo io;
  return PlanReplace(file, keepBackup, io);
}

}  // namespace bw
