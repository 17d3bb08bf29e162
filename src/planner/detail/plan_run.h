#pragma once
// What one planning run prepares and shares between the plan of PlanResearch
// and the per-choice answer of AnswerGoal (planner.cpp, steps 9 and 11).
#include <memory>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "planner/detail/plan_endings.h"
#include "planner/detail/plan_needs.h"
#include "planner/detail/plan_search.h"
#include "planner/planner.h"

namespace bw {

struct PlanRun {
  AdvanceSet Needed;
  AdvanceSet Avoided;  // never chosen (PlanLimits::Avoided); none of them needed
  std::unique_ptr<NeedGraph> Graph;     // large: on the heap
  std::unique_ptr<SearchState> Search;  // one memo and one node count for the whole run
  PlanEndings Endings;
  int Longest = 0;         // the most steps any plan can take from the start
  bool LimitCuts = false;  // the step limit, not the advances that can be had, sets Longest
};

// Checks the targets; false, with the outcome in `plan`, when there is
// nothing to search. Otherwise fills `run` and plan.NeededCount.
bool PreparePlanRun(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                    const AdvanceSet& targets, const PlanLimits& limits, ResearchPlan& plan,
                    PlanRun& run);

// Whether a plan of at most `length` steps leads from `known` at `stepCount`
// to the targets, the shorter ones refuted already (steps 8 and 3); its
// choices are then in run.Search->Path, which this clears first.
bool PlanWithin(const Catalogue& catalogue, PlanRun& run, const AdvanceSet& known, int stepCount,
                int length);

// The steps of `path` from `known` at `stepCount`, each with its detour reason.
std::vector<PlanStep> DescribePath(const Catalogue& catalogue, const PlanRun& run,
                                   const AdvanceSet& known, int stepCount,
                                   const std::vector<AdvanceIndex>& path);

// When the budget ran out: a plan found without search (step 12), needed
// advances first; empty when that way does not get there.
std::vector<AdvanceIndex> PlanWithoutSearch(const Catalogue& catalogue, const PlanRun& run,
                                            const AdvanceSet& known, int stepCount, int limit);

// The outcome when the deepening found no plan, `length` being the length it
// stopped at: OverBudget with a plan found without search (step 12), or
// PastStepLimit or Blocked (step 9).
void SayWhyNoPlan(const Catalogue& catalogue, const PlanRun& run, const AdvanceSet& known,
                  int stepCount, const PlanLimits& limits, int length, ResearchPlan& plan);

}  // namespace bw
