#pragma once
// The climber's random states answered by the real program, a whole process
// for each answer: `--plan` on a save file of the state against `--version`,
// the program's own start, run one after the other so that both meet the
// same load of the machine.
#include <string>
#include <vector>

#include "catalogue/catalogue.h"

namespace climb {

// One state as files: the rules the catalogue was made from, the save file's
// text and the goal as --plan takes it.
struct ProcessState {
  const bw::Catalogue* Rules = nullptr;
  std::string Label;  // the kind of catalogue, for the report
  int FreeAdvances = 0;
  std::vector<bw::AdvanceIndex> Recorded;  // oldest first, repeats allowed
  std::vector<bw::AdvanceIndex> Targets;
};

struct ProcessOptions {
  std::string Binary;      // the program, a release build
  std::string RulesText;   // the example rules' whole text
  int Runs = 15;           // of each of the two, interleaved, for each state
  std::size_t Show = 5;    // the slowest states printed
  std::string Keep;        // where to write the states' folders and keep them (empty: a temporary one)
};

// Writes each state's files, runs both commands `Runs` times each and
// prints the spread of the ratio of --plan to --version, in wall time and in
// the processor time of the child, by the fastest and by the median of each
// state's runs. False when the program cannot be run.
bool TimeProcesses(const std::vector<ProcessState>& states, const ProcessOptions& options);

// The rules text with its @CIVILIZE section's advance lines made from
// `catalogue` (a reshaped copy keeps the names, so the other sections still
// name the same advances).
std::string RulesTextOf(const std::string& exampleText, const bw::Catalogue& catalogue);

}  // namespace climb
