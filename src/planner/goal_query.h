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
//   Among equally short plans Best begins with an advance the goal needs
//   where one does, else with the lowest placed one; the rest of the plan
//   does not depend on the budget, so a larger budget that proves the same
//   length gives the same plan.
// - Choices lists every offered advance that is not known, lowest index first
//   (the known repeatable advance records nothing when chosen, so it is no
//   choice). Steps counts the choice itself; a choice that begins a shortest
//   plan has Steps == Best.Steps.size() and Shortest set.
// - A choice whose Proven is false was not settled within the budget: its
//   Steps is then only a lower bound, never more than the true length
//   (kNoPlan is never given unproven). Found is the best plan found that
//   begins with it (0: none), and BeginsBest marks the choices whose Found
//   is the best found of all when no plan is proven shortest.
// - Proven: Best's length and the set of choices that begin a shortest plan
//   are both settled (choices not settled are known to take longer). Where
//   it is false the screen says "not proven" and a larger budget may settle
//   the rest.
// - AnswerGoal plans from any step. At steps 0 and below, though, the game
//   gives the free advances itself: they are no choice, so the player's
//   question (AnswerPlayerGoal) has a goal that is neither known nor barred
//   by the rules answered AfterFreeAdvances, with no choices and no plan.
//   What the free advances still to come will be is not known, so neither
//   is the plan's length from step 1.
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
  int Found = 0;          // not proven: the steps of the best plan found beginning so (0: none)
  bool BeginsBest = false;  // not proven: Found is the fewest of all choices
};

struct GoalAnswer {
  ResearchPlan Best;
  std::vector<FirstChoice> Choices;
  bool Proven = true;  // the length and the choices that begin a shortest plan are settled
};

// The step count is one of the free advances the game hands out, not a
// research choice.
inline bool IsFreeAdvanceStep(int stepCount) { return stepCount < 1; }

// `targets` as for PlanResearch; an empty set is known already.
GoalAnswer AnswerGoal(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                      const AdvanceSet& targets, const PlanLimits& limits = {});
// AnswerGoal as the player asks it: at a free advance's step, no plan yet.
GoalAnswer AnswerPlayerGoal(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                            const AdvanceSet& targets, const PlanLimits& limits = {});

}  // namespace bw
