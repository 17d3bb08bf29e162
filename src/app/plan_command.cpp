#include "app/plan_command.h"

#include <memory>
#include <string_view>
#include <system_error>

#include "app/main_loop.h"
#include "app/program.h"
#include "app/save_file_hooks.h"
#include "catalogue/advance_names.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "files/find_rules_file.h"
#include "research/candidates.h"
#include "research/game_rules.h"
#include "research/planner.h"
#include "research/save_file.h"
#include "terminal/off_screen_terminal.h"
#include "widgets/step_strip.h"

namespace bw {
namespace {

constexpr int kExitError = 1;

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
    err << error << '\n';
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
  const std::filesystem::path file = directory / name;
  std::error_code ec;
  SaveFileContents contents;
  if (!std::filesystem::exists(file, ec) || std::filesystem::is_directory(file, ec)) {
    contents.Error = SaveFileError::CannotRead;
  } else {
    contents = ReadSaveFile(file, program.Rules);
  }
  if (contents.Error != SaveFileError::None) {
    err << SaveFileErrorMessage(contents.Error, name) << '\n';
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

std::string Describe(const Catalogue& catalogue, AdvanceIndex advance) {
  return catalogue.Records[advance].Name + " (" + AbbreviationOf(catalogue, advance) + ")";
}

// "A", "A and B", "A, B and C".
std::string DescribeAll(const Catalogue& catalogue, const AdvanceSet& advances) {
  std::string text;
  const int count = advances.Count();
  int i = 0;
  for (AdvanceIndex a : advances) {
    if (i > 0) text += i + 1 == count ? " and " : ", ";
    text += Describe(catalogue, a);
    ++i;
  }
  return text;
}

std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string StepNumber(int step) {
  std::string text = std::to_string(step);
  return text.size() >= 4 ? text : std::string(4 - text.size(), ' ') + text;
}

void PrintSteps(const Catalogue& catalogue, const std::vector<PlanStep>& steps, std::ostream& out) {
  for (const PlanStep& step : steps) {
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

std::string StepsText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " step" : " steps");
}

int ReportNoPlan(const Catalogue& catalogue, const ResearchPlan& plan, const AdvanceSet& targets,
                 std::ostream& out) {
  const std::string what = Describe(catalogue, plan.BlockedTarget);
  const std::string all = DescribeAll(catalogue, targets);
  const char* verb = targets.Count() == 1 ? " cannot" : " cannot all";
  switch (plan.Outcome) {
    case PlanOutcome::NotAnAdvance:
      out << AbbreviationOf(catalogue, plan.BlockedTarget)
          << " is not an advance: it cannot be researched\n";
      break;
    case PlanOutcome::NeedsNo:
      if (plan.Blocker == plan.BlockedTarget) {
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
    case PlanOutcome::PastStepLimit:
      out << all << verb << " be reached before step " << kStepLimit
          << ", where the game's research ends\n";
      break;
    default:
      out << all << verb << " be reached: the game never offers a way from here\n";
      break;
  }
  return kPlanUnreachable;
}

// The targets of "Mon,Phi": each part an abbreviation, a name or the
// beginning of one name, blanks around it ignored.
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
    if (!match.Found) {
      const std::string message = UnresolvedNameMessage(catalogue, part, match);
      err << (match.Candidates.empty() ? "Error: " : "") << message << '\n';
      return false;
    }
    targets.Insert(match.Index);
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

int RunPlanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& directory, const std::filesystem::path& rules) {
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

  const ResearchPlan plan =
      PlanResearch(catalogue, game.History.Known, game.History.StepCount, targets);
  switch (plan.Outcome) {
    case PlanOutcome::Planned:
      out << StepsText(plan.Steps.size()) << " to " << DescribeAll(catalogue, targets) << '\n';
      PrintSteps(catalogue, plan.Steps, out);
      return 0;
    case PlanOutcome::AlreadyKnown:
      out << DescribeAll(catalogue, targets)
          << (targets.Count() == 1 ? " is known already\n" : " are known already\n");
      return 0;
    case PlanOutcome::OverBudget:
      out << "no plan proven within the search budget\n";
      if (!plan.Steps.empty()) {
        out << "the best plan found, " << StepsText(plan.Steps.size())
            << " (a shortest plan has at least " << plan.AtLeast << "):\n";
        PrintSteps(catalogue, plan.Steps, out);
      }
      return kPlanNotProven;
    default:
      return ReportNoPlan(catalogue, plan, targets, out);
  }
}

int RunOffersCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::filesystem::path& directory, const std::filesystem::path& rules) {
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
  out << "Step " << game.History.StepCount << '\n';
  if (researchable.Empty()) out << "nothing is researchable\n";
  for (AdvanceIndex advance : researchable) {
    std::string line = Padded(AbbreviationOf(catalogue, advance), kAbbrevLength) + "  " +
                       Padded(catalogue.Records[advance].Name, kNameLength) + "  " +
                       (offered.Contains(advance) ? "offered" : "hidden");
    if (game.History.Known.Contains(advance)) line += ", known";
    out << line << '\n';
  }
  return 0;
}

}  // namespace bw
