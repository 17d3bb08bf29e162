// Step 11 of the planner (see planner.cpp): the first choices of a goal, in
// one deepening over every offered advance.
#include "planner/goal_query.h"

#include <algorithm>
#include <climits>

#include "game/candidates.h"
#include "planner/detail/plan_run.h"

namespace bw {
namespace {

// What the deepening knows of one first choice.
struct Opening {
  AdvanceSet Next;  // the known set after it
  int Lowest = 1;   // no plan beginning with it is shorter
  bool Settled = false;
  std::vector<AdvanceIndex> Found;  // once the budget ran out: a plan found without search
};

// The order the choices are tried in at each length, so that among equally
// short plans the first found begins with an advance the goal needs where
// one does, else with the lowest placed one.
std::vector<std::size_t> TryOrder(const std::vector<FirstChoice>& choices,
                                  const AdvanceSet& needed) {
  std::vector<std::size_t> order;
  for (bool wanted : {true, false}) {
    for (std::size_t i = 0; i < choices.size(); ++i) {
      if (needed.Contains(choices[i].Advance) == wanted) order.push_back(i);
    }
  }
  return order;
}

// A plan beginning with `first` made without search (step 12), the choice
// included; empty when that way does not get there.
std::vector<AdvanceIndex> OpeningWithoutSearch(const Catalogue& catalogue, const PlanRun& run,
                                               const Opening& opening, AdvanceIndex first,
                                               int stepCount, int stepLimit) {
  if (stepCount >= stepLimit) return {};
  std::vector<AdvanceIndex> path{first};
  if (run.Needed.IsSubsetOf(opening.Next)) return path;
  const std::vector<AdvanceIndex> rest =
      PlanWithoutSearch(catalogue, run, opening.Next, stepCount + 1, stepLimit);
  if (rest.empty()) return {};
  path.insert(path.end(), rest.begin(), rest.end());
  return path;
}

// Once the budget ran out: the plans found without search, each of which
// settles its choice when it is as short as the choice's lower bound.
void SettleWithoutSearch(const Catalogue& catalogue, const PlanRun& run, int stepCount,
                         const PlanLimits& limits, GoalAnswer& answer,
                         std::vector<Opening>& openings) {
  for (std::size_t i = 0; i < openings.size(); ++i) {
    Opening& opening = openings[i];
    FirstChoice& choice = answer.Choices[i];
    if (opening.Settled) continue;
    opening.Found =
        OpeningWithoutSearch(catalogue, run, opening, choice.Advance, stepCount, limits.StepLimit);
    choice.Found = static_cast<int>(opening.Found.size());
    if (choice.Found > 0 && choice.Found == opening.Lowest) {
      opening.Settled = true;
      choice.Steps = choice.Found;
      choice.Found = 0;
    } else {
      choice.Proven = false;
      choice.Steps = opening.Lowest;
    }
  }
}

// The choices not settled keep their lower bound.
void LeaveUnsettled(GoalAnswer& answer, const std::vector<Opening>& openings) {
  for (std::size_t i = 0; i < openings.size(); ++i) {
    if (openings[i].Settled) continue;
    answer.Choices[i].Proven = false;
    answer.Choices[i].Steps = openings[i].Lowest;
  }
}

}  // namespace

GoalAnswer AnswerGoal(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                      const AdvanceSet& targets, const PlanLimits& limits) {
  GoalAnswer answer;
  ResearchPlan& best = answer.Best;
  PlanRun run;
  if (!PreparePlanRun(catalogue, known, stepCount, targets, limits, best, run)) return answer;

  AdvanceSet offered;
  AdvanceSet researchable;
  ComputeCandidatesFor(catalogue, known, stepCount, offered, researchable);
  std::vector<Opening> openings;
  std::size_t avoidedChoices = 0;
  for (AdvanceIndex a : offered.Without(known)) {
    answer.Choices.push_back(FirstChoice{a});
    Opening opening;
    if (run.Avoided.Contains(a)) {
      // Never chosen: it begins no plan, and that is settled.
      opening.Settled = true;
      ++avoidedChoices;
      openings.push_back(opening);
      continue;
    }
    opening.Next = known;
    opening.Next.Insert(a);
    // Each needed advance left takes a step: no need to look shorter.
    opening.Lowest = 1 + run.Needed.Without(opening.Next).Count();
    openings.push_back(opening);
  }
  const std::vector<std::size_t> order = TryOrder(answer.Choices, run.Needed);
  std::size_t open = answer.Choices.size() - avoidedChoices;
  std::size_t firstFound = answer.Choices.size();  // the first choice the deepening proved
  std::vector<AdvanceIndex> firstPath;
  for (int length = std::max(1, best.NeededCount); length <= run.Longest && open > 0; ++length) {
    for (std::size_t i : order) {
      Opening& opening = openings[i];
      if (opening.Settled || opening.Lowest > length) continue;
      if (!PlanWithin(catalogue, run, opening.Next, stepCount + 1, length - 1)) {
        if (run.Search->OutOfBudget) break;
        opening.Lowest = length + 1;
        continue;
      }
      answer.Choices[i].Steps = length;
      opening.Settled = true;
      --open;
      if (firstPath.empty()) {
        firstFound = i;
        firstPath.push_back(answer.Choices[i].Advance);
        firstPath.insert(firstPath.end(), run.Search->Path.begin(), run.Search->Path.end());
      }
    }
    if (run.Search->OutOfBudget) break;
    // Every choice not settled now takes longer than the plan: the marks are
    // settled, and the other lengths only asked for when they are shown.
    if (!limits.EveryChoice && !firstPath.empty()) {
      LeaveUnsettled(answer, openings);
      break;
    }
  }
  best.SearchNodes = run.Search->Nodes;
  const bool stopped = run.Search->OutOfBudget;
  if (stopped) SettleWithoutSearch(catalogue, run, stepCount, limits, answer, openings);

  // The shortest proven and the lowest bound of those not settled.
  int provenMin = INT_MAX;
  int boundMin = INT_MAX;
  for (std::size_t i = 0; i < answer.Choices.size(); ++i) {
    const FirstChoice& choice = answer.Choices[i];
    if (!choice.Proven) {
      boundMin = std::min(boundMin, choice.Steps);
    } else if (choice.Steps != kNoPlan) {
      provenMin = std::min(provenMin, choice.Steps);
    }
  }
  if (provenMin != INT_MAX && provenMin <= boundMin) {
    // The first choice in the order that begins a shortest plan. A plan made
    // without search that is as short is the one the deepening finds first
    // (it tries the same moves in the same order), so the plan is the same
    // whichever way it was settled.
    std::size_t chosen = 0;
    for (std::size_t i : order) {
      if (answer.Choices[i].Proven && answer.Choices[i].Steps == provenMin) {
        chosen = i;
        break;
      }
    }
    const std::vector<AdvanceIndex>& path =
        chosen == firstFound ? firstPath : openings[chosen].Found;
    best.Outcome = PlanOutcome::Planned;
    best.Proven = true;
    best.Steps = DescribePath(catalogue, run, known, stepCount, path);
    best.AtLeast = provenMin;
    for (FirstChoice& choice : answer.Choices) {
      choice.Shortest = choice.Proven && choice.Steps == provenMin;
    }
    answer.Proven = boundMin > provenMin;
    return answer;
  }
  if (!stopped) {
    SayWhyNoPlan(catalogue, run, known, stepCount, limits, run.Longest + 1, best);
    return answer;
  }
  // Nothing proven shortest: the best plan found, and a bound below it.
  answer.Proven = false;
  best.Outcome = PlanOutcome::OverBudget;
  best.Proven = false;
  best.AtLeast = std::min(provenMin, boundMin);
  int fewest = INT_MAX;
  for (std::size_t i = 0; i < answer.Choices.size(); ++i) {
    const FirstChoice& choice = answer.Choices[i];
    const int found = choice.Proven ? choice.Steps : choice.Found;
    if (found > 0) fewest = std::min(fewest, found);
  }
  if (fewest == INT_MAX) return answer;
  for (std::size_t i : order) {
    FirstChoice& choice = answer.Choices[i];
    const int found = choice.Proven ? choice.Steps : choice.Found;
    if (found != fewest) continue;
    if (best.Steps.empty()) {
      best.Steps = DescribePath(catalogue, run, known, stepCount, openings[i].Found);
    }
    choice.BeginsBest = true;
  }
  return answer;
}

GoalAnswer AnswerPlayerGoal(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                            const AdvanceSet& targets, const PlanLimits& limits) {
  if (!IsFreeAdvanceStep(stepCount)) return AnswerGoal(catalogue, known, stepCount, targets, limits);
  // A goal known already, or one the rules bar, is so whatever the free
  // advances will be; any other waits for them.
  GoalAnswer answer;
  PlanRun run;
  if (PreparePlanRun(catalogue, known, stepCount, targets, limits, answer.Best, run)) {
    answer.Best.Outcome = PlanOutcome::AfterFreeAdvances;
  }
  return answer;
}

}  // namespace bw
