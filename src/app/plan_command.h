#pragma once
// Two command-line modes that answer without the full screen: the shortest
// research plan toward an advance, and the offers of the current step as plain
// text (for scripts and screen readers). Both read the save file only.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace bw {

// Exit code of --plan when the advance cannot be reached.
inline constexpr int kPlanUnreachable = 2;

// `args` are the parameters after "--plan": ABBREV [SAVEFILE]. rules.txt is
// found at `rules` or, when it is empty, in `directory` (see LocateRulesFile);
// a relative save-file name is taken from `directory`. Gives 0 for a plan or a known advance, 2
// when the advance cannot be reached, 1 for errors (faulty rules.txt, unknown abbreviation, a save
// file that cannot be read).
int RunPlanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& directory, const std::filesystem::path& rules = {});

// `args` are the parameters after "--offers": [SAVEFILE]. Gives 0, or 1 for
// errors.
int RunOffersCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::filesystem::path& directory,
                     const std::filesystem::path& rules = {});

}  // namespace bw
