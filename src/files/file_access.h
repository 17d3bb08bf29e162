#pragma once
// Opening the files the player names (rules.txt, the save file, the files
// kept beside it), the same way on every system.
#include <cstdio>
#include <filesystem>
#include <string>

#include "files/file_place.h"

namespace bw {

// Why a file did not open for reading.
struct ReadFailure {
  int ErrorNumber = 0;  // the system's error number; 0 when Kind says why
  // A terminal or another device (the null device excepted), never opened:
  // reading one could wait for a line typed at it or never end.
  bool Device = false;
  // A file kept beside another that is, or links to, that file or its backup.
  bool IsTheSaveFile = false;
  // A link where none is followed.
  bool Link = false;
};

// Why, in words: "Permission denied (error 13)", "a terminal or device, not a file".
std::string ReadFailureText(const ReadFailure& failure);

// Opens `file` for reading as a byte stream. A pipe that nobody writes into
// is not waited for: it reads as empty. A directory and a device do not
// open. Gives nullptr on failure, with the reason in `failure` if given.
std::FILE* OpenForReading(const std::filesystem::path& file, ReadFailure* failure = nullptr);
// The same for the file `place` names. No link is followed at this point:
// for a file kept beside another no link at all, and such a file that is
// the other file or its backup (`saveFile`) is not read either.
std::FILE* OpenForReading(const FilePlace& place, ReadFailure* failure = nullptr,
                          const FilePlace* saveFile = nullptr);

// Creates `file`, empty, when nothing of that name exists. False with the
// system's error number when it cannot, a directory of that name included.
bool CreateIfMissing(const std::filesystem::path& file, int& errorNumber);

}  // namespace bw
