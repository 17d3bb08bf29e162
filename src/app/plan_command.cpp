#include "app/plan_command.h"

#include <memory>
#include <string_view>
#include <system_error>

#include "app/goal_hooks.h"
#include "app/main_loop.h"
#include "app/program.h"
#include "app/save_file_hooks.h"
#include "catalogue/advance_names.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "catalogue/target_names.h"
#include "files/file_names.h"
#include "files/find_rules_file.h"
#include "game/candidates.h"
#include "game/game_rules.h"
#include "planner/goal_query.h"
#include "planner/goal_view.h"
#include "planner/plan_report.h"
#include "planner/planner.h"
#include "game/save_file.h"
#include "terminal/off_screen_terminal.h"
#include "text/plain_text.h"
#include "widgets/goal_line.h"
#include "widgets/step_strip.h"

namespace bw {
namespace {

constexpr int kExitError = 1;
constexpr int kUnlimitedWidth = 1000;

// The program as the interactive start leaves it after the replay of the
// save file, on a terminal nobody sees and without writing anything.
struct LoadedGame {
  OffScreenTerminal Screen;
  Program Game{Screen};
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

// Reads the save file and replays it as the program does at start: the
// free-advance count, then the advances oldest first, each one step with its
// block in the strip, until the strip is full. The file is only read: one
// that does not exist or cannot be read whole is an error here.
bool ReplaySaveFile(Program& program, const std::string& name, std::ostream& err,
                    const std::filesystem::path& directory) {
  const std::filesystem::path file = directory / PathOf(name);
  std::error_code ec;
  SaveFileContents contents;
  if (!std::filesystem::exists(file, ec) || std::filesystem::is_directory(file, ec)) {
    contents.Error = SaveFileError::CannotRead;
  } else {
    contents = ReadSaveFile(file, program.Rules);
  }
  if (contents.Error != SaveFileError::None) {
    err << OneLine(SaveFileErrorMessage(contents.Error, name)) << '\n';
    return false;
  }
  StartFromContents(program, contents);
  if (!ReplaySavedSteps(program)) {
    err << "Lack of memory: the strip is full at step " << program.History.StepCount
        << ", as on the screen\n";
  }
  return true;
}

bool LoadGame(LoadedGame& loaded, const std::string* saveFile, std::ostream& err,
              const std::filesystem::path& directory, const std::filesystem::path& rules) {
  Program& program = loaded.Game;
  if (!LoadRules(program.Rules, err, directory, rules)) return false;
  InitStrip(program.Display, program.Strip);
  program.BriefMode = true;
  if (saveFile != nullptr) return ReplaySaveFile(program, *saveFile, err, directory);
  ResetHistory(program, 0);
  return true;
}

std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

void PrintLines(const std::vector<std::string>& lines, std::ostream& out) {
  for (const std::string& line : lines) out << line << '\n';
}

// The targets of "Mon,Phi": each part an abbreviation, a name or the
// beginning of one name, blanks around it ignored. A part that names nothing
// as a whole may be several targets parted by blanks ("Mon Phi"), as a goal
// is typed; when it is not, the whole part is what is refused.
bool ResolveTargets(const Catalogue& catalogue, std::string_view text, AdvanceSet& targets,
                    std::ostream& err) {
  while (true) {
    const std::size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (part.empty()) {
      err << "Error: --plan needs the abbreviation or name of an advance\n";
      return false;
    }
    const NameMatch match = ResolveAdvanceName(catalogue, part);
    TargetList words;
    words.Ok = !match.Found && part.find(' ') != std::string_view::npos;
    if (words.Ok) words = LookUpTargets(catalogue, part);
    if (words.Ok) {
      for (AdvanceIndex advance : words.Targets) targets.Insert(advance);
    } else if (!match.Found) {
      const std::string message = UnresolvedNameMessage(catalogue, part, match);
      err << (match.Candidates.empty() ? "Error: " : "") << OneLine(message) << '\n';
      return false;
    } else {
      targets.Insert(match.Index);
    }
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

int RunPlanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& directory, const std::filesystem::path& rules,
                   const PlanLimits& limits) {
  if (args.empty()) {
    err << "Error: --plan needs the abbreviation or name of an advance\n";
    return kExitError;
  }
  if (args.size() > 2) {
    err << "Error: too many parameters\n";
    return kExitError;
  }
  auto loaded = std::make_unique<LoadedGame>();
  if (!LoadGame(*loaded, args.size() == 2 ? &args[1] : nullptr, err, directory, rules)) {
    return kExitError;
  }
  const Program& game = loaded->Game;
  const Catalogue& catalogue = game.Rules;
  AdvanceSet targets;
  if (!ResolveTargets(catalogue, args[0], targets, err)) return kExitError;

  // The goal's search, as the screen runs it: the same plan as F3 shows.
  const ResearchPlan plan =
      AnswerGoal(catalogue, game.History.Known, game.History.StepCount, targets, limits).Best;
  PrintLines(PlanReport(catalogue, plan, targets), out);
  switch (plan.Outcome) {
    case PlanOutcome::Planned:
    case PlanOutcome::AlreadyKnown:
      return 0;
    case PlanOutcome::OverBudget:
      return kPlanNotProven;
    default:
      return kPlanUnreachable;
  }
}

int RunOffersCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::filesystem::path& directory, const std::filesystem::path& rules,
                     const std::optional<std::string>& goal, const PlanLimits& limits) {
  if (args.size() > 1) {
    err << "Error: too many parameters\n";
    return kExitError;
  }
  auto loaded = std::make_unique<LoadedGame>();
  if (!LoadGame(*loaded, args.empty() ? nullptr : &args[0], err, directory, rules)) {
    return kExitError;
  }
  const Program& game = loaded->Game;
  const Catalogue& catalogue = game.Rules;

  AdvanceSet offered;
  AdvanceSet researchable;
  ComputeCandidates(catalogue, game.History, offered, researchable);
  // The goal as the screen would have it: --goal, else the save file's own.
  std::optional<std::string> goalText = goal;
  std::string kept;
  if (!goalText && !args.empty()) {
    std::filesystem::path file = directory / args[0];
    file += kGoalFileSuffix;
    if (ReadGoalFile(file, kept) && ParseGoal(catalogue, kept).Ok) goalText = kept;
  }
  GoalView view;
  if (goalText) {
    const TargetList list = ParseGoal(catalogue, *goalText);
    if (!list.Ok) {
      err << "Error: --goal: " << OneLine(list.Problem) << '\n';
      return kExitError;
    }
    view = ViewGoal(catalogue, game.History.Known, game.History.StepCount, list.Targets, limits);
  }
  out << "Step " << game.History.StepCount << '\n';
  if (goalText) out << GoalLineText(catalogue, view, kUnlimitedWidth) << '\n';
  if (researchable.Empty()) out << "nothing is researchable\n";
  for (AdvanceIndex advance : researchable) {
    std::string line = Padded(AbbreviationOf(catalogue, advance), kAbbrevLength) + "  " +
                       Padded(catalogue.Records[advance].Name, kNameLength) + "  " +
                       (offered.Contains(advance) ? "offered" : "hidden");
    if (game.History.Known.Contains(advance)) line += ", known";
    if (goalText && offered.Contains(advance)) {
      const int length = view.OfferPlan[advance];
      if (view.AtLeast.Contains(advance)) {
        line += ", plan >=" + std::to_string(length);
      } else {
        line += length == kNoPlan ? ", plan -" : ", plan " + std::to_string(length);
      }
      if (view.Marked.Contains(advance)) line += ", marked";
      if (view.BestFound.Contains(advance)) line += ", best found";
    }
    out << line << '\n';
  }
  return 0;
}

}  // namespace bw
