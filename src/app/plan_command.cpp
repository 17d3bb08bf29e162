#include "app/plan_command.h"

#include <memory>
#include <system_error>

#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "files/find_rules_file.h"
#include "research/candidates.h"
#include "research/game_rules.h"
#include "research/planner.h"
#include "research/research_history.h"
#include "research/save_file.h"
#include "terminal/plain_text.h"

namespace bw {
namespace {

constexpr int kExitError = 1;

// The catalogue and the history as the interactive program has them after
// start-up and the replay of the save file, but without writing anything.
struct LoadedGame {
  Catalogue Rules;
  ResearchHistory History;
};

bool LoadRules(Catalogue& catalogue, std::ostream& err, const std::filesystem::path& directory,
               const std::filesystem::path& rules) {
  const auto file = LocateRulesFile(directory, rules);
  if (!file) {
    err << "Error: file RULES.TXT is missing\n";
    return false;
  }
  std::string error;
  if (!ReadCatalogue(*file, catalogue, error)) {
    err << OneLine(error) << '\n';
    return false;
  }
  BuildGroupSets(catalogue);
  return true;
}

// Replays the save file as the program does at start: the free-advance count,
// then the advances oldest first, each one step. The file is only read: one
// that does not exist is an error here, never created.
bool ReplaySaveFile(LoadedGame& game, const std::string& name, std::ostream& err,
                    const std::filesystem::path& directory) {
  const std::filesystem::path file = directory / name;
  std::error_code ec;
  SaveFileContents contents;
  if (!std::filesystem::exists(file, ec) || std::filesystem::is_directory(file, ec)) {
    contents.Error = SaveFileError::CannotRead;
  } else {
    contents = ReadSaveFile(file, game.Rules);
  }
  if (contents.Error != SaveFileError::None) {
    err << OneLine(SaveFileErrorMessage(contents.Error, name)) << '\n';
    return false;
  }
  SetFreeAdvances(game.History, contents.HasCount ? contents.FreeAdvances : 0);
  // The file lists the newest first; pushed in file order, the oldest ends on top.
  for (AdvanceIndex advance : contents.Advances) {
    if (!StackPush(game.History.Redo, advance)) {
      err << "Error: out of memory\n";
      return false;
    }
  }
  while (HistoryRedo(game.History)) {
  }
  return true;
}

bool LoadGame(LoadedGame& game, const std::string* saveFile, std::ostream& err,
              const std::filesystem::path& directory, const std::filesystem::path& rules) {
  if (!LoadRules(game.Rules, err, directory, rules)) return false;
  if (saveFile != nullptr) return ReplaySaveFile(game, *saveFile, err, directory);
  SetFreeAdvances(game.History, 0);
  return true;
}

std::string Describe(const Catalogue& catalogue, AdvanceIndex advance) {
  return catalogue.Records[advance].Name + " (" + AbbreviationOf(catalogue, advance) + ")";
}

std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string StepNumber(int step) {
  std::string text = std::to_string(step);
  return text.size() >= 4 ? text : std::string(4 - text.size(), ' ') + text;
}

void PrintPlan(const Catalogue& catalogue, const ResearchPlan& plan, AdvanceIndex target,
               std::ostream& out) {
  const std::size_t count = plan.Steps.size();
  out << count << (count == 1 ? " step" : " steps") << " to " << Describe(catalogue, target)
      << '\n';
  for (const PlanStep& step : plan.Steps) {
    const AdvanceRecord& record = catalogue.Records[step.Advance];
    std::string line = StepNumber(step.StepCount) + "  " +
                       Padded(AbbreviationOf(catalogue, step.Advance), kAbbrevLength) + "  ";
    if (!step.Detour) {
      line += record.Name;
    } else if (step.NeededHidden) {
      line += Padded(record.Name, kNameLength) +
              "  detour: every advance needed is hidden at this step";
    } else {
      line += Padded(record.Name, kNameLength) +
              "  detour: a needed advance chosen now would make the plan longer";
    }
    out << line << '\n';
  }
}

int ReportUnreachable(const Catalogue& catalogue, const ResearchPlan& plan, AdvanceIndex target,
                      std::ostream& out) {
  const std::string what = Describe(catalogue, target);
  switch (plan.Outcome) {
    case PlanOutcome::NotAnAdvance:
      out << AbbreviationOf(catalogue, target) << " is not an advance: it cannot be researched\n";
      break;
    case PlanOutcome::NeedsNo:
      if (plan.Blocker == target) {
        out << what << " cannot be reached: it needs \"no\", which was never recorded\n";
      } else {
        out << what << " cannot be reached: it needs " << Describe(catalogue, plan.Blocker)
            << ", which needs \"no\", which was never recorded\n";
      }
      break;
    case PlanOutcome::PrerequisiteLoop:
      out << what << " cannot be reached: the prerequisites of "
          << Describe(catalogue, plan.Blocker) << " lead back to it\n";
      break;
    default:
      out << what << " cannot be reached: the game never offers a way to it from here\n";
      break;
  }
  return kPlanUnreachable;
}

}  // namespace

int RunPlanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& directory, const std::filesystem::path& rules) {
  if (args.empty()) {
    err << "Error: --plan needs the abbreviation of an advance\n";
    return kExitError;
  }
  if (args.size() > 2) {
    err << "Error: too many parameters\n";
    return kExitError;
  }
  auto game = std::make_unique<LoadedGame>();
  if (!LoadGame(*game, args.size() == 2 ? &args[1] : nullptr, err, directory, rules)) {
    return kExitError;
  }
  const Catalogue& catalogue = game->Rules;

  AdvanceIndex target = 0;
  if (!FindAbbreviation(catalogue, args[0], target)) {
    err << "Error: no advance has the abbreviation " << OneLine(args[0]) << '\n';
    return kExitError;
  }
  const ResearchPlan plan =
      PlanResearch(catalogue, game->History.Known, game->History.StepCount, target);
  switch (plan.Outcome) {
    case PlanOutcome::Planned:
      PrintPlan(catalogue, plan, target, out);
      return 0;
    case PlanOutcome::AlreadyKnown:
      out << Describe(catalogue, target) << " is known already\n";
      return 0;
    default:
      return ReportUnreachable(catalogue, plan, target, out);
  }
}

int RunOffersCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::filesystem::path& directory, const std::filesystem::path& rules) {
  if (args.size() > 1) {
    err << "Error: too many parameters\n";
    return kExitError;
  }
  auto game = std::make_unique<LoadedGame>();
  if (!LoadGame(*game, args.empty() ? nullptr : &args[0], err, directory, rules)) {
    return kExitError;
  }
  const Catalogue& catalogue = game->Rules;

  AdvanceSet offered;
  AdvanceSet researchable;
  ComputeCandidates(catalogue, game->History, offered, researchable);
  out << "Step " << game->History.StepCount << '\n';
  if (researchable.Empty()) out << "nothing is researchable\n";
  for (AdvanceIndex advance : researchable) {
    std::string line = Padded(AbbreviationOf(catalogue, advance), kAbbrevLength) + "  " +
                       Padded(catalogue.Records[advance].Name, kNameLength) + "  " +
                       (offered.Contains(advance) ? "offered" : "hidden");
    if (game->History.Known.Contains(advance)) line += ", known";
    out << line << '\n';
  }
  return 0;
}

}  // namespace bw
