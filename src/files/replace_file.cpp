// The replace and its plan with the system's own file steps, on every platform.
#include "files/replace_file.h"

namespace bw {

namespace {

// Clears the whole result first, as a name that does not resolve never reaches the ReplaceFile
// that would reset it. Gives false so that a caller can return it directly.
bool Fail(ReplaceResult& result, int errorNumber) {
  result = ReplaceResult{};
  result.Failure = ReplaceFailure::Write;
  result.ErrorNumber = errorNumber;
  return false;
}

}  // namespace

bool ReplaceFile(const FilePlace& place, std::string_view text, const ReplaceOptions& options,
                 ReplaceResult& result) {
  SystemSaveFileIo io;
  return ReplaceFile(place, text, options, io, result);
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view text,
                 const ReplaceOptions& options, SaveFileIo& io, ReplaceResult& result) {
  FilePlace place;
  int errorNumber = 0;
  // The place lives until the replace returns, so the folders found here stay held through all its
  // steps.
  if (!ResolvePlace(file, place, errorNumber)) return Fail(result, errorNumber);
  return ReplaceFile(place, text, options, io, result);
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view text,
                 const ReplaceOptions& options, ReplaceResult& result) {
  SystemSaveFileIo io;
  return ReplaceFile(file, text, options, io, result);
}

ReplacePlan PlanReplace(const FilePlace& place, bool keepBackup) {
  SystemSaveFileIo io;
  return PlanReplace(place, keepBackup, io);
}

ReplacePlan PlanReplace(const std::filesystem::path& file, bool keepBackup, SaveFileIo& io) {
  FilePlace place;
  int errorNumber = 0;
  if (!ResolvePlace(file, place, errorNumber)) {
    // With no place there is nothing to probe, so the error of the resolving becomes the plan's
    // own, counted as a failure to write the file.
    return ReplacePlan{ReplaceMethod::Impossible, ReplaceFailure::Write, errorNumber};
  }
  return PlanReplace(place, keepBackup, io);
}

ReplacePlan PlanReplace(const std::filesystem::path& file, bool keepBackup) {
  SystemSaveFileIo io;
  return PlanReplace(file, keepBackup, io);
}

int RemoveStaleTemporaries(const std::filesystem::path& file) {
  FilePlace place;
  int errorNumber = 0;
  // A name that does not resolve leaves no folder to clean, which counts as none removed and not
  // as an error.
  if (!ResolvePlace(file, place, errorNumber)) return 0;
  return RemoveStaleTemporaries(place);
}

}  // namespace bw
