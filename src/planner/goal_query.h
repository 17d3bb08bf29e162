#pragma once
// What a goal view asks after every step: for the current state and a goal
// (one or more target advances), how long the shortest plan is, and for each
// advance the game offers now, how long the shortest plan beginning with that
// choice is. All of it comes from one search (one memo, one node budget), not
// one search per offered advance.
//
// Reading the answer:
// - Best is what PlanResearch gives for the same question: its Outcome says
//   whether there is a plan (Planned), why not (AlreadyKnown, NotAnAdvance,
//   NeedsNo, PrerequisiteLoop, Blocked, PastStepLimit), or that the budget ran
//   out first (OverBudget: Best.Proven is false and Best.Steps, when not
//   empty, is the best plan found, marked as such to the player). Each step
//   of a plan carries its detour reason (PlanStep::Detour, NeededHidden).
// - Choices lists every offered advance that is not known, lowest index first
//   (the known repeatable advance records nothing when chosen, so it is no
//   choice). Steps counts the choice itself; a choice that begins a shortest
//   plan has Steps == Best.Steps.size() and Shortest set.
// - A choice whose Proven is false was not settled within the budget: its
//   Steps is then only a lower bound (kNoPlan is never given unproven).
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "planner/planner.h"

namespace bw {

inline constexpr int kNoPlan = -1;  // no plan beginning so ends before the step limit

struct FirstChoice {
  AdvanceIndex Advance = 0;
  int Steps = kNoPlan;    // the shortest plan that begins with this choice, the choice counted
  bool Proven = true;     // false: Steps is a lower bound, the budget having run out
  bool Shortest = false;  // it begins a shortest plan (proven)
};

struct GoalAnswer {
  ResearchPlan Best;
  std::vector<FirstChoice> Choices;
};

// `targets` as for PlanResearch; an empty set is known already.
GoalAnswer AnswerGoal(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                      const AdvanceSet& targets, const PlanLimits& limits = {});

}  // namespace bw
