#pragma once
// The quickest way to a target advance under the game's research rule: at each
// step only the offered advances can be chosen, and which group is hidden
// follows the step count. Pure computation over the catalogue and a known set.
#include <cstdint>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"

namespace bw {

enum class PlanOutcome {
  Planned,           // Steps hold a shortest plan
  AlreadyKnown,      // the target is in the known set
  NotAnAdvance,      // the target is the nil or the no entry
  NeedsNo,           // Blocker needs "no", which was never recorded
  PrerequisiteLoop,  // Blocker depends on itself through its prerequisites
  Blocked,           // every prerequisite can be met, yet no order of choices gets there
};

struct PlanStep {
  int StepCount = 0;  // the step at which the advance is chosen
  AdvanceIndex Advance = 0;
  bool Detour = false;        // the target does not need this advance
  bool NeededHidden = false;  // no advance the target needs was offered at this step
};

struct ResearchPlan {
  PlanOutcome Outcome = PlanOutcome::Planned;
  std::vector<PlanStep> Steps;
  AdvanceIndex Blocker = 0;      // for NeedsNo and PrerequisiteLoop
  int NeededCount = 0;           // advances the target needs, itself included
  std::int64_t SearchNodes = 0;  // states the search looked at (for measuring)
};

// A shortest sequence of choices from `known` at `stepCount` that ends with
// `target` known. Known advances are never chosen (the repeatable advance
// chosen again records nothing, so it is not a step).
ResearchPlan PlanResearch(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                          AdvanceIndex target);

}  // namespace bw
