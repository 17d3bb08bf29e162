#pragma once
// Where the program body meets the save file: created at load when missing,
// read onto the redo stack after the windows exist, rewritten at the end.
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"

namespace bw {

// With exactly one parameter: binds the save file to it and creates the file,
// empty, when nothing of that name exists. A failure ends the run with the
// system's error number as exit code (a FatalStop carrying it).
void PrepareSaveFile(Program& program, const std::vector<std::string>& params,
                     const std::filesystem::path& directory);

// Always leaves the history reset by SetFreeAdvances, the status line drawn,
// and the file's advances, if any, on the redo stack (the oldest on top).
// A faulty file is reported in a message box and marked for a backup.
void LoadSaveFile(Program& program);

// Rewrites the save file, if there is one, from the two stacks (emptying
// them). A failure ends the run with the system's error number.
void WriteSaveFile(Program& program);

// SetFreeAdvances and the status line on row 1 that goes with it.
void ResetHistory(Program& program, int freeAdvances);

// "Error: cannot create save file NAME: <reason> (error N)" and its write twin.
std::string SaveFileFailure(std::string_view what, std::string_view name, int errorNumber);

}  // namespace bw
