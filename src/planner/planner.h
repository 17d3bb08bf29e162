#pragma once
// The quickest way to a set of target advances under the game's research
// rule: at each step only the offered advances can be chosen, and which group
// is hidden follows the step count. Pure computation over the catalogue and a
// known set, bounded by the program's step limit and by a node budget.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "game/research_history.h"

namespace bw {

enum class PlanOutcome {
  Planned,           // Steps hold a shortest plan
  AlreadyKnown,      // every target is in the known set
  NotAnAdvance,      // a target is the nil or the no entry (BlockedTarget)
  NeedsNo,           // Blocker needs "no", which was never recorded
  PrerequisiteLoop,  // Blocker depends on itself through its prerequisites
  Blocked,           // every prerequisite can be met, yet no order of choices gets there
  PastStepLimit,     // no plan ends before the step limit
  NeedsAvoided,      // Blocker is avoided (PlanLimits::Avoided) and BlockedTarget needs it
  OverBudget,        // the node budget ran out before a plan was proven shortest
  // The free advances are still being recorded (steps 0 and below): the game
  // hands them out, so no plan of choices begins before step 1. Only the
  // player's goal query gives it (AnswerPlayerGoal); PlanResearch plans from
  // any step.
  AfterFreeAdvances,
};

// States a search may look at. On the game's own rules no plan from a
// reachable state comes near it; a catalogue built to defeat the bounds
// stops there instead of running for seconds.
inline constexpr std::int64_t kPlanNodeBudget = 20000;
// A large budget that still ends: for tests and scripts that want the same
// answer on every machine (--budget).
inline constexpr std::int64_t kProofNodeBudget = 1'500'000;
inline constexpr std::int64_t kNoNodeBudget = std::numeric_limits<std::int64_t>::max();
// How long a proof that no frame waits for may search: the screen's
// background proof and the command line, so that both give the same answer.
// Past it the answer stays not proven; --help and the manual name it.
inline constexpr std::chrono::seconds kProofSearchTime{10};

struct PlanLimits {
  int StepLimit = kStepLimit;  // no advance is chosen at this step count or later
  // Never chosen: the plan is the shortest of those that avoid them all. A
  // step where the game offers nothing else ends every plan through it.
  AdvanceSet Avoided;
  std::int64_t NodeBudget = kPlanNodeBudget;
  // A search on a worker also stops when this is set (by another thread) or
  // the deadline passes; the answer is then over budget, as for the nodes.
  const std::atomic<bool>* Cancel = nullptr;
  std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::time_point::max();
  // The same as a deadline this long after the search starts (zero: none).
  std::chrono::milliseconds TimeLimit{0};
  // AnswerGoal: settle how long a plan beginning with each choice is; when
  // false, stop once the plan and the choices that begin a shortest plan are
  // settled, the others keeping a lower bound (--plan prints no more).
  bool EveryChoice = true;
};

struct PlanStep {
  int StepCount = 0;  // the step at which the advance is chosen
  AdvanceIndex Advance = 0;
  bool Detour = false;        // no target needs this advance
  bool NeededHidden = false;  // a detour because no needed advance was offered at this step;
                              // otherwise one chosen now would make the plan longer
};

struct ResearchPlan {
  PlanOutcome Outcome = PlanOutcome::Planned;
  // Planned: a shortest plan. OverBudget: the best plan found, perhaps none
  // and perhaps not the shortest.
  std::vector<PlanStep> Steps;
  bool Proven = true;              // false for OverBudget
  int AtLeast = 0;                 // Planned and OverBudget: no plan has fewer steps
  AdvanceIndex Blocker = 0;        // for NeedsNo and PrerequisiteLoop
  AdvanceIndex BlockedTarget = 0;  // the target that NotAnAdvance, NeedsNo or the loop concern
  int NeededCount = 0;             // advances the targets need, themselves included
  std::int64_t SearchNodes = 0;    // states the search looked at
};

// The limits of a proof that no frame waits for: until it is proven or its
// time is up.
inline PlanLimits ProofLimits() {
  PlanLimits limits;
  limits.NodeBudget = kNoNodeBudget;
  limits.TimeLimit = kProofSearchTime;
  return limits;
}

// The same proof limited to `states` instead (--budget), so that it gives the
// same answer on every machine however long that takes.
inline PlanLimits BudgetLimits(std::int64_t states) {
  PlanLimits limits;
  limits.NodeBudget = states;
  return limits;
}

// A shortest sequence of choices from `known` at `stepCount` after which
// every advance of `targets` is known, or the reason there is none. Known
// advances are never chosen (the repeatable advance chosen again records
// nothing, so it is not a step), and no step reaches limits.StepLimit.
ResearchPlan PlanResearch(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                          const AdvanceSet& targets, const PlanLimits& limits = {});
ResearchPlan PlanResearch(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                          AdvanceIndex target, const PlanLimits& limits = {});

}  // namespace bw
