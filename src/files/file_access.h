#pragma once
// Opening the files the player names (rules.txt, the save file), the same
// way on every system.
#include <cstdio>
#include <filesystem>

namespace bw {

// Opens `file` for reading as a byte stream. A pipe that nobody writes into
// is not waited for: it reads as empty. A directory does not open. Gives
// nullptr on failure.
std::FILE* OpenForReading(const std::filesystem::path& file);

// Creates `file`, empty, when nothing of that name exists. False with the
// system's error number when it cannot, a directory of that name included.
bool CreateIfMissing(const std::filesystem::path& file, int& errorNumber);

}  // namespace bw
