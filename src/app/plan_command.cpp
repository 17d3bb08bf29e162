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
#include "widgets/session_messages.h"

namespace bw {
namespace {

constexpr int kExitError = 1;
constexpr int kUnlimitedWidth = 1000;

// The session as the interactive start leaves it after the replay of the
// save file, opened read-only: nothing is created or written.
bool LoadGame(Session& game, const ReadOnlyOptions& options, ReadOnlyReport& report,
              std::ostream& err, const RulesPlace& rules) {
  std::string error;
  const auto file = FindRules(rules, error);
  if (!file || !game.ReadRules(*file, error, rules.Encoding)) {
    for (const std::string& line : MessageLines(error)) err << OneLine(line) << '\n';
    return false;
  }
  if (!game.OpenReadOnly(options, report)) {
    err << OneLine(report.Error) << '\n';
    return false;
  }
  if (report.StoppedAt) {
    err << "Lack of memory: the strip is full at step " << *report.StoppedAt
        << ", as on the screen\n";
  }
  return true;
}

void PrintLines(const std::vector<std::string>& lines, std::ostream& out) {
  for (const std::string& line : lines) out << line << '\n';
}

// The targets of "Mon,Phi" (and the wonders, buildings and units named,
// in `things`), read as a goal is (ReadTargetPieces), with the
// plan's own demands: every piece names something, a name of the catalogue's
// that is no advance ("no") is taken so that the plan tells it, and a piece
// that names nothing as a whole nor as runs of names is refused as typed.
bool ResolveTargets(const Catalogue& catalogue, std::string_view text, AdvanceSet& targets,
                    std::vector<ThingIndex>& things, AdvanceSet& avoided, std::ostream& err) {
  for (const TargetPiece& piece : ReadTargetPieces(catalogue, text)) {
    if (piece.Text.empty()) {
      err << "Error: --plan needs the abbreviation or name of an advance\n";
      return false;
    }
    const std::string thingProblem = piece.Whole.Found && piece.Whole.ByThing
                                         ? ThingTargetProblem(catalogue, piece.Whole.Thing)
                                         : "";
    if (!thingProblem.empty()) {
      err << "Error: --plan: " << OneLine(thingProblem) << '\n';
      return false;
    }
    if (piece.Whole.Found) {
      targets.Insert(piece.Whole.Advance);
      if (piece.Whole.ByThing) things.push_back(piece.Whole.Thing);
    } else if ((piece.Text.find(' ') != std::string_view::npos || piece.Text.front() == '-') &&
               piece.Runs.Ok) {
      // Runs of names, or one with a minus sign: an advance to avoid.
      for (AdvanceIndex advance : piece.Runs.Targets) targets.Insert(advance);
      things.insert(things.end(), piece.Runs.Things.begin(), piece.Runs.Things.end());
      avoided |= piece.Runs.Avoided;
    } else if (!piece.Runs.Ok &&
               (piece.Text.front() == '-' || piece.Text.find(" -") != std::string_view::npos)) {
      err << "Error: --plan: " << OneLine(piece.Runs.Problem) << '\n';
      return false;
    } else {
      const std::string message = UnresolvedGoalNameMessage(catalogue, piece.Text, piece.Whole);
      // In --goal's words: the option, then what is wrong with its text.
      err << "Error: --plan: " << OneLine(message) << '\n';
      return false;
    }
  }
  return true;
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
  ReadOnlyReport report;
  const ReadOnlyOptions options{
      .Directory = directory,
      .SaveFile = args.size() == 2 ? std::optional<std::string>(args[1]) : std::nullopt};
  if (!LoadGame(*game, options, report, err, {directory, rules, encoding})) return kExitError;
  const Catalogue& catalogue = game->Rules();
  AdvanceSet targets;
  std::vector<ThingIndex> things;
  PlanLimits avoiding = limits;
  if (!ResolveTargets(catalogue, args[0], targets, things, avoiding.Avoided, err)) {
    return kExitError;
  }
  if (targets.Empty()) {
    err << "Error: --plan: " << kOnlyAvoided << '\n';
    return kExitError;
  }
  std::sort(things.begin(), things.end());
  things.erase(std::unique(things.begin(), things.end()), things.end());

  // The goal's search, as the screen runs it: the same plan as F3 shows. It
  // stops once the plan and the marks are settled: the offers' own lengths
  // are not printed.
  PlanLimits planOnly = avoiding;
  planOnly.EveryChoice = false;
  const ResearchPlan plan =
      AnswerPlayerGoal(catalogue, game->History().Known(), game->History().StepCount(), targets,
                       planOnly)
          .Best;
  PrintLines(PlanReport(catalogue, plan, targets, things, avoiding.Avoided), out);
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
  ReadOnlyReport report;
  // The goal kept beside the save file counts when --goal names none.
  const ReadOnlyOptions options{
      .Directory = directory,
      .SaveFile = args.empty() ? std::nullopt : std::optional<std::string>(args[0]),
      .KeptGoal = !goal};
  if (!LoadGame(*loaded, options, report, err, {directory, rules, encoding})) return kExitError;
  const Session& game = *loaded;
  const Catalogue& catalogue = game.Rules();
  const ResearchHistory& history = game.History();

  AdvanceSet offered;
  AdvanceSet researchable;
  ComputeCandidates(catalogue, history, offered, researchable);
  // The goal as the screen would have it: --goal, else the save file's own,
  // whose faults are said here as the screen says them in a box.
  std::optional<std::vector<AdvanceIndex>> targets;
  std::vector<ThingIndex> things;
  PlanLimits avoiding = limits;
  if (goal) {
    const TargetList list = ParseGoal(catalogue, *goal);
    if (!list.Ok) {
      err << "Error: --goal: " << OneLine(list.Problem) << '\n';
      return kExitError;
    }
    targets = list.Targets;
    things = list.Things;
    avoiding.Avoided = list.Avoided;
  } else if (report.Goal) {
    SaidOnce said;
    const BoxLines lines = StartNoteLines(game, *report.Goal, said);
    err << OneLine(lines.First) << '\n';
    if (!lines.Second.empty()) err << OneLine(lines.Second) << '\n';
  } else if (!game.GoalTargets().empty()) {
    targets = game.GoalTargets();
    things = game.GoalThings();
    avoiding.Avoided = game.GoalAvoided();
  }
  const bool goalText = targets.has_value();
  GoalView view;
  if (targets) {
    view = ViewGoal(catalogue, history.Known(), history.StepCount(), *targets, avoiding);
    view.Things = things;
  }
  out << "Step " << history.StepCount() << '\n';
  if (goalText) out << GoalLineText(catalogue, view, kUnlimitedWidth) << '\n';
  if (researchable.Empty()) out << "nothing is researchable\n";
  for (AdvanceIndex advance : researchable) {
    std::string line = PaddedToCharacters(AbbreviationOf(catalogue, advance), kAbbrevLength) +
                       "  " + PaddedToCharacters(catalogue.Records[advance].Name, kNameLength) +
                       "  " + (offered.Contains(advance) ? "offered" : "hidden");
    if (history.Known().Contains(advance)) line += ", known";
    // The free advances are the game's: no offer has a plan before step 1.
    // Once the goal is reached no offer has one either: row 1 says so.
    if (goalText && offered.Contains(advance) && view.Status != GoalStatus::AfterFreeAdvances &&
        view.Status != GoalStatus::Reached) {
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
