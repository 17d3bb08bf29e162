#include "app/plan_command.h"

#include <memory>
#include <system_error>

#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "files/find_rules_file.h"
#include "research/candidates.h"
#include "research/game_rules.h"
#include "research/goal_view.h"
#include "research/plan_report.h"
#include "research/planner.h"
#include "research/research_history.h"
#include "research/save_file.h"
#include "widgets/goal_line.h"

namespace bw {
namespace {

constexpr int kExitError = 1;
constexpr int kUnlimitedWidth = 1000;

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
    err << error << '\n';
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
    err << SaveFileErrorMessage(contents.Error, name) << '\n';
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

std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

void PrintLines(const std::vector<std::string>& lines, std::ostream& out) {
  for (const std::string& line : lines) out << line << '\n';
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
    err << "Error: no advance has the abbreviation " << args[0] << '\n';
    return kExitError;
  }
  const ResearchPlan plan =
      PlanResearch(catalogue, game->History.Known, game->History.StepCount, target);
  PrintLines(PlanReport(catalogue, plan, target), out);
  const bool reached =
      plan.Outcome == PlanOutcome::Planned || plan.Outcome == PlanOutcome::AlreadyKnown;
  return reached ? 0 : kPlanUnreachable;
}

int RunOffersCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::filesystem::path& directory, const std::filesystem::path& rules,
                     const std::optional<std::string>& goal) {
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
  GoalView view;
  if (goal) {
    const TargetList list = ParseGoal(catalogue, *goal);
    if (!list.Ok) {
      err << "Error: --goal " << list.Problem << '\n';
      return kExitError;
    }
    view = ViewGoal(catalogue, game->History.Known, game->History.StepCount, offered, list.Targets);
  }
  out << "Step " << game->History.StepCount << '\n';
  if (goal) out << GoalLineText(catalogue, view, kUnlimitedWidth) << '\n';
  if (researchable.Empty()) out << "nothing is researchable\n";
  for (AdvanceIndex advance : researchable) {
    std::string line = Padded(AbbreviationOf(catalogue, advance), kAbbrevLength) + "  " +
                       Padded(catalogue.Records[advance].Name, kNameLength) + "  " +
                       (offered.Contains(advance) ? "offered" : "hidden");
    if (game->History.Known.Contains(advance)) line += ", known";
    if (goal && offered.Contains(advance)) {
      const int length = view.OfferPlan[advance];
      line += length == kNoPlan ? ", plan -" : ", plan " + std::to_string(length);
      if (view.Marked.Contains(advance)) line += ", marked";
    }
    out << line << '\n';
  }
  return 0;
}

}  // namespace bw
