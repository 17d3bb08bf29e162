#pragma once
// Opening the files the player names (rules.txt, the save file, the files
// kept beside it), the same way on every system.
#include <cstdio>
#include <filesystem>
#include <optional>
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
  // A pipe or a socket, never read: a writer that holds it open and writes
  // nothing would hold up the start.
  bool Pipe = false;
  // A link that would lend the reader's rights to its owner (ForeignLink).
  std::optional<ForeignLinkFound> Foreign = std::nullopt;
};

// Why, in words: "Permission denied (error 13)", "a terminal or device, not a file".
// A link of another user: "g.sav is a link of user bob to a file not theirs, which is not followed".
std::string ReadFailureText(const ReadFailure& failure);

// Opens `file` for reading as a byte stream, never waiting: only a regular
// file (or the null device) is read; a directory, a pipe, a socket and any
// other device are refused, and so is a link of another user that leads to
// a file not theirs. Gives nullptr on failure, with the reason in `failure`
// if given.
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
