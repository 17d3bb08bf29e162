// Step 11 of the planner (see planner.cpp): the first choices of a goal, in
// one deepening over every offered advance.
#include "planner/goal_query.h"

#include "game/candidates.h"
#include "planner/detail/plan_run.h"

namespace bw {

GoalAnswer AnswerGoal(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                      const AdvanceSet& targets, const PlanLimits& limits) {
  GoalAnswer answer;
  ResearchPlan& best = answer.Best;
  PlanRun run;
  if (!PreparePlanRun(catalogue, known, stepCount, targets, limits, best, run)) return answer;

  AdvanceSet offered;
  AdvanceSet researchable;
  ComputeCandidatesFor(catalogue, known, stepCount, offered, researchable);
  std::vector<bool> settled;
  for (AdvanceIndex a : offered.Without(known)) {
    answer.Choices.push_back(FirstChoice{a});
    settled.push_back(false);
  }
  std::size_t open = answer.Choices.size();
  std::vector<AdvanceIndex> bestPath;
  int length = std::max(1, best.NeededCount);
  while (length <= run.Longest && open > 0) {
    for (std::size_t i = 0; i < answer.Choices.size(); ++i) {
      if (settled[i]) continue;
      FirstChoice& choice = answer.Choices[i];
      AdvanceSet next = known;
      next.Insert(choice.Advance);
      // Each needed advance left takes a step: no need to look shorter.
      if (run.Needed.Without(next).Count() > length - 1) continue;
      if (!PlanWithin(catalogue, run, next, stepCount + 1, length - 1)) {
        if (run.Search->OutOfBudget) break;
        continue;
      }
      choice.Steps = length;
      settled[i] = true;
      --open;
      if (bestPath.empty()) {
        bestPath.push_back(choice.Advance);
        bestPath.insert(bestPath.end(), run.Search->Path.begin(), run.Search->Path.end());
      }
    }
    if (run.Search->OutOfBudget) break;
    ++length;
  }
  best.SearchNodes = run.Search->Nodes;
  if (run.Search->OutOfBudget) {
    // Unsettled choices are known to take at least the length being tried.
    for (std::size_t i = 0; i < answer.Choices.size(); ++i) {
      if (settled[i]) continue;
      answer.Choices[i].Steps = length;
      answer.Choices[i].Proven = false;
    }
  }
  if (!bestPath.empty()) {
    best.Outcome = PlanOutcome::Planned;
    best.Steps = DescribePath(catalogue, run.Needed, known, stepCount, bestPath);
    best.AtLeast = static_cast<int>(bestPath.size());
    for (FirstChoice& choice : answer.Choices) {
      choice.Shortest = choice.Proven && choice.Steps == best.AtLeast;
    }
  } else {
    SayWhyNoPlan(catalogue, run, known, stepCount, limits, length, best);
  }
  return answer;
}

}  // namespace bw
