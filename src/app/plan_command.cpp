#include "app/plan_command.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <system_error>

#include "base/fatal_error.h"
#include "base/utf8.h"
#include "catalogue/advance_names.h"
#include "catalogue/lookups.h"
#include "catalogue/target_names.h"
#include "game/candidates.h"
#include "planner/goal_query.h"
#include "planner/goal_view.h"
#include "planner/plan_report.h"
#include "planner/planner.h"
#include "session/session.h"
#include "session/session_loading.h"
#include "text/plain_text.h"
#include "widgets/goal_line.h"

namespace bw {
namespace {

constexpr int kExitError = 1;
constexpr int kUnlimitedWidth = 1000;

// The session as the interactive start leaves it after the replay of the
// save file, with no screen and without writing anything.
bool LoadGame(Session& game, const std::string* saveFile, std::ostream& err,
              const std::filesystem::path& directory, const RulesPlace& rules) {
  std::string error;
  if (!LoadRules(rules, game.Rules, error)) {
    for (const std::string& line : MessageLines(error)) err << OneLine(line) << '\n';
    return false;
  }
  game.BriefMode = true;
  if (saveFile == nullptr) {
    SetFreeAdvances(game.History, 0);
    return true;
  }
  std::optional<int> stoppedAt;
  if (!ReplaySaveFile(game, *saveFile, directory, error, stoppedAt)) {
    err << OneLine(error) << '\n';
    return false;
  }
  if (stoppedAt) {
    err << "Lack of memory: the strip is full at step " << *stoppedAt << ", as on the screen\n";
  }
  return true;
}

void PrintLines(const std::vector<std::string>& lines, std::ostream& out) {
  for (const std::string& line : lines) out << line << '\n';
}

// The targets of "Mon,Phi": each part an abbreviation, a name or the
// beginning of one name (of an advance, or of a building, wonder or unit,
// kept in `things`), blanks around it ignored. A part that names nothing
// as a whole may be several targets parted by blanks ("Mon Phi"), as a goal
// is typed; when it is not, the whole part is what is refused.
bool ResolveTargets(const Catalogue& catalogue, std::string_view text, AdvanceSet& targets,
                    std::vector<ThingIndex>& things, std::ostream& err) {
  while (true) {
    const std::size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (part.empty()) {
      err << "Error: --plan needs the abbreviation or name of an advance\n";
      return false;
    }
    const GoalNameMatch match = ResolveGoalName(catalogue, part);
    TargetList words;
    words.Ok = !match.Found && part.find(' ') != std::string_view::npos;
    if (words.Ok) words = LookUpTargets(catalogue, part);
    const std::string thingProblem =
        match.Found && match.ByThing ? ThingTargetProblem(catalogue, match.Thing) : "";
    if (!thingProblem.empty()) {
      err << "Error: --plan: " << OneLine(thingProblem) << '\n';
      return false;
    }
    if (words.Ok) {
      for (AdvanceIndex advance : words.Targets) targets.Insert(advance);
      things.insert(things.end(), words.Things.begin(), words.Things.end());
    } else if (!match.Found) {
      const std::string message = UnresolvedGoalNameMessage(catalogue, part, match);
      // In --goal's words: the option, then what is wrong with its text.
      err << "Error: --plan: " << OneLine(message) << '\n';
      return false;
    } else {
      targets.Insert(match.Advance);
      if (match.ByThing) things.push_back(match.Thing);
    }
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

int RunPlanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& directory, const std::filesystem::path& rules,
                   const PlanLimits& limits, RulesEncoding encoding) {
  if (args.empty()) {
    err << "Error: --plan needs the abbreviation or name of an advance\n";
    return kExitError;
  }
  if (args.size() > 2) {
    err << "Error: too many parameters\n";
    return kExitError;
  }
  // On the heap: the catalogue is large.
  const auto game = std::make_unique<Session>();
  if (!LoadGame(*game, args.size() == 2 ? &args[1] : nullptr, err, directory,
                {directory, rules, encoding})) {
    return kExitError;
  }
  const Catalogue& catalogue = game->Rules;
  AdvanceSet targets;
  std::vector<ThingIndex> things;
  if (!ResolveTargets(catalogue, args[0], targets, things, err)) return kExitError;
  std::sort(things.begin(), things.end());
  things.erase(std::unique(things.begin(), things.end()), things.end());

  // The goal's search, as the screen runs it: the same plan as F3 shows.
  const ResearchPlan plan =
      AnswerPlayerGoal(catalogue, game->History.Known(), game->History.StepCount(), targets,
                       limits)
          .Best;
  PrintLines(PlanReport(catalogue, plan, targets, things), out);
  switch (plan.Outcome) {
    case PlanOutcome::Planned:
    case PlanOutcome::AlreadyKnown:
    case PlanOutcome::AfterFreeAdvances:
      return 0;
    case PlanOutcome::OverBudget:
      return kPlanNotProven;
    default:
      return kPlanUnreachable;
  }
}

int RunOffersCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::filesystem::path& directory, const std::filesystem::path& rules,
                     const std::optional<std::string>& goal, const PlanLimits& limits,
                     RulesEncoding encoding) {
  if (args.size() > 1) {
    err << "Error: too many parameters\n";
    return kExitError;
  }
  const auto loaded = std::make_unique<Session>();
  if (!LoadGame(*loaded, args.empty() ? nullptr : &args[0], err, directory,
                {directory, rules, encoding})) {
    return kExitError;
  }
  Session& game = *loaded;
  const Catalogue& catalogue = game.Rules;

  AdvanceSet offered;
  AdvanceSet researchable;
  ComputeCandidates(catalogue, game.History, offered, researchable);
  // The goal as the screen would have it: --goal, else the save file's own,
  // whose faults are said here as the screen says them in a box.
  std::optional<std::vector<AdvanceIndex>> targets;
  std::vector<ThingIndex> things;
  if (goal) {
    const TargetList list = ParseGoal(catalogue, *goal);
    if (!list.Ok) {
      err << "Error: --goal: " << OneLine(list.Problem) << '\n';
      return kExitError;
    }
    targets = list.Targets;
    things = list.Things;
  } else if (!args.empty()) {
    if (const std::optional<Notice> notice = ReadKeptGoal(game, args[0], directory)) {
      err << OneLine(notice->First) << '\n';
      if (!notice->Second.empty()) err << OneLine(notice->Second) << '\n';
    } else if (!game.Goal.Targets.empty()) {
      targets = game.Goal.Targets;
      things = game.Goal.Things;
    }
  }
  const bool goalText = targets.has_value();
  GoalView view;
  if (targets) {
    view = ViewGoal(catalogue, game.History.Known(), game.History.StepCount(), *targets, limits);
    view.Things = things;
  }
  out << "Step " << game.History.StepCount() << '\n';
  if (goalText) out << GoalLineText(catalogue, view, kUnlimitedWidth) << '\n';
  if (researchable.Empty()) out << "nothing is researchable\n";
  for (AdvanceIndex advance : researchable) {
    std::string line = PaddedToCharacters(AbbreviationOf(catalogue, advance), kAbbrevLength) +
                       "  " + PaddedToCharacters(catalogue.Records[advance].Name, kNameLength) +
                       "  " + (offered.Contains(advance) ? "offered" : "hidden");
    if (game.History.Known().Contains(advance)) line += ", known";
    // The free advances are the game's: no offer has a plan before step 1.
    if (goalText && offered.Contains(advance) && view.Status != GoalStatus::AfterFreeAdvances) {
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
