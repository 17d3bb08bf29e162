// The research planner: a shortest sequence of choices that acquires a target.
// This file holds the entry point and the argument that its answer is the
// shortest; the other plan_*.cpp files cite the steps by number.
//
// Step 1, the state. The state is the known set K alone. Every step adds
//   exactly one advance that was not known, so the step count is the start
//   count plus |K| - |K0|, and the offered set of a step (the hiding rule)
//   depends on K only. Two ways of reaching the same K therefore have the
//   same future. The start count is taken as given, not worked out from K0: a
//   save file that records an advance twice raises it without growing K0, and
//   one search (with its memo) only ever runs from one start.
// Step 2, the lower bound. Let N be the needed advances still unknown in K
//   (the target's prerequisite closure minus K). Each of them costs one step,
//   so |N| is a lower bound on the steps left from K (plan_needs.cpp).
// Step 3, the search. Search(K, b) answers "is there a plan of at most b
//   steps from K?" by trying every offered advance that is not known: the
//   needed ones first, then the others (detours). A detour is tried only when
//   b > |N| (with b = |N| it would leave more needed advances than steps) and
//   the bound of step 6 leaves room for one at this step. Nothing else is cut
//   from the moves, so the answer is exact for the bound b (plan_search.cpp).
// Step 4, the memo. For each K, the largest bound b for which Search(K, b)
//   was refuted. No plan within b means none within any smaller bound, so a
//   later visit with a bound no larger than that is refuted at once.
// Step 5, no slack (b = |N|). Every step left must then take a needed
//   advance. A needed advance comparable with every other one left (each is
//   its prerequisite or needs it) is chosen at a fixed step from a fixed
//   known set: K plus its needed prerequisites. If the hiding rule does not
//   offer it there, no plan within b exists. The target is always such an
//   advance.
// Step 6, the windows (b > |N|, and with b = |N| at the state a length starts
//   from, where it is worth its cost). A stronger bound from a looser problem
//   that every plan within b also solves (plan_windows.cpp). Fix the step T at
//   which a plan ends (it then takes D = T - s + 1 - |N| detours, s the step
//   now) and give each advance a of N a window of steps:
//   - at the earliest, s plus the number of its needed prerequisites left,
//     and after each of them; at the latest, T minus the number of advances
//     left that need it, and before each of them; the target exactly at T.
//   - a step that hides a's group lets a through only when a is the lowest
//     researchable advance. Advances stay researchable until taken, so each
//     one below a that would be researchable at that step and is not needed
//     costs a detour taken before it, and the repeatable advance, once its
//     prerequisites are met, never goes away. What is known when a is taken
//     includes its prerequisites and every other advance whose window closes
//     at that step or before; at its earliest possible step exactly its
//     prerequisites, with no detour taken (so any researchable advance below
//     it, needed or not, blocks it); at its latest, every advance left but
//     those that need it. The detours before a step are at most D less the
//     steps after it that must be detours (step 7), and at most the steps
//     before it that its prerequisites leave free. A window end that hides a
//     moves in by one.
// Step 7, the matching. Each advance needs a step of its own in its window
//   that lets it through (a bipartite matching, plan_matching.cpp); the steps
//   no advance can take at all are detours, so they leave fewer detours for
//   the steps before them, which can close more steps (repeated until nothing
//   changes). Each condition of steps 6 and 7 holds for every real plan
//   ending at T, so when no T up to s + b - 1 passes, Search(K, b) is
//   refuted; and when no passing T leaves room for a detour at the current
//   step, detours are not tried there.
// Step 8, the endings, checked once per bound before searching
//   (plan_endings.cpp). A plan of exactly L steps (the shorter ones being
//   refuted already) ends with m steps that take an upper set U of the needed
//   set (whatever needs an advance of U is in U too) and m - |U| detours,
//   from K0 plus the other needed advances plus the detours taken earlier.
//   The check replays every such ending from K0 plus the other needed
//   advances under a looser rule: a detour is always possible, and a hidden
//   needed advance passes when it might be the lowest researchable one, that
//   is when each lower advance that is researchable there anyway is neither
//   needed nor the repeatable advance and there are at most L - |N| of them
//   (detours can take them away). Detours only ever take advances out of the
//   researchable set by acquiring them, or add new ones, so every real ending
//   passes the looser rule: if no ending of some length m passes, no plan of
//   L steps exists and the bound is skipped.
// Step 9, iterative deepening (below). The bound L runs from |N| at the start
//   upwards. The first L that has a plan is the length of a shortest plan,
//   because every smaller L was refuted exactly. A plan can never be longer
//   than the number of advances that can ever become researchable (each step
//   adds one), so if that bound fails too, the hiding rule blocks the target
//   for good. Nor can it choose at the step limit or later: L stops at the
//   steps left before the limit, and a target past them is past the limit.
// Step 10, the move order: needed advances on the longest remaining chain
//   first, those that the next step would hide before the others. It only
//   makes plans turn up sooner.
// Several targets: N is the union of their closures and a plan is done when
//   N is known. Every step above holds as written with "the target" read as
//   "an advance of N that no other one needs" (a top): the last step of a
//   shortest plan takes a top; the endings start from each top; step 6 puts
//   the top at T only when one top is left, and otherwise only bounds each
//   top's window by T; step 5 finds fewer fixed advances.
// Step 11, the first choices (goal_query.cpp). The shortest plan beginning
//   with an offered advance a is one step more than the shortest from K0 + a
//   at the next step. Deepening L over every such a at once, with one memo
//   (steps 1 and 4 hold for every K whichever a it began with), the first L
//   at which some a succeeds is the length of a shortest plan, and each a's
//   own first success is its length. Each a keeps a lower bound: 1 + the
//   needed advances K0 + a lacks (step 2), raised to L + 1 when L is refuted
//   for it. The choices are tried at each L with those the goal needs first,
//   each group lowest placed first, so the first success is the plan given.
// Step 12, the budget. Each state looked at counts against a node budget
//   (and a search on a worker also stops when cancelled or past its
//   deadline). Once it is spent nothing more is refuted or proven. A choice
//   not settled keeps its lower bound, never "no plan"; a plan made without
//   search from it (needed advances whenever one is offered, else the lowest
//   detour) settles it when it is as long as that bound, and is otherwise
//   the best found. The length is proven when the shortest settled choice is
//   no longer than every bound; the choices that begin a shortest plan are
//   all known when every bound is longer. A plan made without search that is
//   as short as the deepening's is the one the deepening finds first (it
//   takes the first move the search tries at every step), so the plan given
//   is the same whatever the budget that proves it. AnswerGoal may also stop
//   once the length and the choices that begin a shortest plan are settled:
//   after the first L at which a choice succeeds, every other choice's bound
//   is L + 1.
// Step 13, the tail bound (plan_tail.cpp), taken at every state before the
//   others. Fix the step T at which a plan of L steps ends (D = L - |N|
//   detours) and fill its last kTailSteps steps backwards. Each step takes a
//   needed advance that no advance left and not yet placed needs, or a
//   detour. What is known at a step is K plus N plus the detours taken
//   before it, less what is placed at or after it: exact but for the
//   detours, which are taken in only when the rule demands them. A step that
//   hides what it takes lets it through only when no lower advance is
//   researchable there: one placed later, or the repeatable advance once its
//   prerequisites are known, blocks it for good; any other (not needed, not
//   known) must have been taken by a detour before that step, so it joins
//   the detours (counted once, and placed later in the fill or before the
//   tail, never before what it needs), and what it opens below is looked at
//   too. A step may also take a detour of its own, counted one. Every real
//   plan ending at T passes with each of its detours counted at most once,
//   so when every fill of T needs more than D, no plan of L steps exists.
//   The fill depends on T only by its group, and on K only through K with
//   the needed advances too deep for the tail, so its findings are kept for
//   every state that shares them; the window bound then skips the ends the
//   tail refutes.
// Step 14, the look along the first moves (plan_search.cpp). Once the
//   bounds at the state a length starts from have not refuted it, the
//   search of step 3 runs first with the cheap cuts alone (steps 2 and 4),
//   for a few states, and stops as soon as they are spent. It tries the same
//   moves in the same order as the search, and every cut the search makes
//   drops only moves after which no plan within the bound exists, so the
//   first plan it meets is the one the search would find first; when it
//   finds none it claims nothing and the search runs as before. Most plans
//   lie along the first moves, and a state of the look costs a fraction of
//   one with every bound. Its states are counted apart from the node budget,
//   and all the looks of one search together take no more than the budget
//   and a share of the states the search looked at.
#include "planner/planner.h"

#include <algorithm>
#include <memory>

#include "game/candidates.h"
#include "planner/detail/plan_run.h"

namespace bw {
namespace {

// An avoided advance that the targets need: no plan can avoid it. Which
// target needs it (the lowest), to say so.
bool AvoidsNothingNeeded(const Catalogue& catalogue, const AdvanceSet& known,
                         const AdvanceSet& targets, const AdvanceSet& needed,
                         const AdvanceSet& avoided, ResearchPlan& plan) {
  AdvanceSet clash = needed;
  clash &= avoided;
  if (clash.Empty()) return true;
  plan.Outcome = PlanOutcome::NeedsAvoided;
  plan.Blocker = *clash.begin();
  plan.BlockedTarget = plan.Blocker;
  for (AdvanceIndex target : targets) {
    AdvanceSet one;
    one.Insert(target);
    AdvanceSet its;
    PlanOutcome outcome = PlanOutcome::Planned;
    AdvanceIndex blocker = 0;
    AdvanceIndex blocked = 0;
    if (NeededAdvances(catalogue, known, one, its, outcome, blocker, blocked) &&
        its.Contains(plan.Blocker)) {
      plan.BlockedTarget = target;
      break;
    }
  }
  return false;
}

}  // namespace

bool PreparePlanRun(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                    const AdvanceSet& targets, const PlanLimits& limits, ResearchPlan& plan,
                    PlanRun& run) {
  for (AdvanceIndex target : targets) {
    if (target < catalogue.FirstIndex || target > catalogue.LastIndex) {
      plan.Outcome = PlanOutcome::NotAnAdvance;
      plan.BlockedTarget = target;
      return false;
    }
  }
  if (targets.IsSubsetOf(known)) {
    plan.Outcome = PlanOutcome::AlreadyKnown;
    return false;
  }
  if (!NeededAdvances(catalogue, known, targets, run.Needed, plan.Outcome, plan.Blocker,
                      plan.BlockedTarget)) {
    return false;
  }
  if (!AvoidsNothingNeeded(catalogue, known, targets, run.Needed, limits.Avoided, plan)) {
    return false;
  }
  run.Avoided = limits.Avoided;
  plan.NeededCount = run.Needed.Count();
  run.Graph = std::make_unique<NeedGraph>();
  MakeNeedGraph(catalogue, run.Needed, *run.Graph);
  run.Endings = ListEndings(*run.Graph);
  run.Search = std::make_unique<SearchState>();
  run.Search->NodeBudget = limits.NodeBudget;
  run.Search->Avoided = limits.Avoided;
  run.Search->TailZone = TailZone(*run.Graph);
  run.Search->Cancel = limits.Cancel;
  run.Search->Deadline = limits.Deadline;
  if (limits.TimeLimit.count() > 0) {
    run.Search->Deadline =
        std::min(run.Search->Deadline, std::chrono::steady_clock::now() + limits.TimeLimit);
  }
  // Step 9: the longest a plan can be.
  const int obtainable = EverObtainable(catalogue, known).Count();
  const int beforeLimit = std::max(0, limits.StepLimit - stepCount);
  run.Longest = std::min(obtainable, beforeLimit);
  run.LimitCuts = beforeLimit < obtainable;
  return true;
}

bool PlanWithin(const Catalogue& catalogue, PlanRun& run, const AdvanceSet& known, int stepCount,
                int length) {
  run.Search->Path.clear();
  return EndingsPossible(catalogue, *run.Graph, run.Endings, known, stepCount, length) &&
         SearchWithin(catalogue, *run.Graph, *run.Search, known, stepCount, length);
}

std::vector<PlanStep> DescribePath(const Catalogue& catalogue, const PlanRun& run,
                                   const AdvanceSet& known, int stepCount,
                                   const std::vector<AdvanceIndex>& path) {
  std::vector<PlanStep> steps;
  AdvanceSet state = known;
  int step = stepCount;
  AdvanceSet offered;
  AdvanceSet researchable;
  ComputeCandidatesFor(catalogue, state, step, offered, researchable);
  for (AdvanceIndex a : path) {
    AdvanceSet neededOffered = offered;
    neededOffered &= run.Needed.Without(state);
    steps.push_back(PlanStep{step, a, !run.Needed.Contains(a), neededOffered.Empty()});
    state.Insert(a);
    ++step;
    CandidatesAfter(catalogue, *run.Graph, AdvanceSet(researchable), a, state, step, offered,
                    researchable);
  }
  return steps;
}

std::vector<AdvanceIndex> PlanWithoutSearch(const Catalogue& catalogue, const PlanRun& run,
                                            const AdvanceSet& known, int stepCount, int limit) {
  std::vector<AdvanceIndex> path;
  AdvanceSet state = known;
  AdvanceSet offered;
  AdvanceSet researchable;
  ComputeCandidatesFor(catalogue, state, stepCount, offered, researchable);
  for (int step = stepCount; !run.Needed.IsSubsetOf(state); ++step) {
    if (step >= limit) return {};
    const MoveList moves = NeededMoves(*run.Graph, offered, run.Needed.Without(state), step);
    AdvanceIndex choice = 0;
    if (!moves.Empty()) {
      choice = moves.Moves[0];
    } else {
      const AdvanceSet detours = offered.Without(state).Without(run.Avoided);
      if (detours.Empty()) return {};
      choice = *detours.begin();
    }
    path.push_back(choice);
    state.Insert(choice);
    CandidatesAfter(catalogue, *run.Graph, AdvanceSet(researchable), choice, state, step + 1,
                    offered, researchable);
  }
  return path;
}

void SayWhyNoPlan(const Catalogue& catalogue, const PlanRun& run, const AdvanceSet& known,
                  int stepCount, const PlanLimits& limits, int length, ResearchPlan& plan) {
  plan.AtLeast = length;
  if (run.Search->OutOfBudget) {
    // Step 12.
    plan.Outcome = PlanOutcome::OverBudget;
    plan.Proven = false;
    plan.Steps =
        DescribePath(catalogue, run, known, stepCount,
                     PlanWithoutSearch(catalogue, run, known, stepCount, limits.StepLimit));
  } else {
    plan.Outcome = run.LimitCuts ? PlanOutcome::PastStepLimit : PlanOutcome::Blocked;
  }
}

ResearchPlan PlanResearch(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                          const AdvanceSet& targets, const PlanLimits& limits) {
  ResearchPlan plan;
  PlanRun run;
  if (!PreparePlanRun(catalogue, known, stepCount, targets, limits, plan, run)) return plan;
  // Step 9.
  int length = plan.NeededCount;
  bool found = false;
  for (; length <= run.Longest; ++length) {
    found = PlanWithin(catalogue, run, known, stepCount, length);
    if (found || run.Search->OutOfBudget) break;
  }
  plan.SearchNodes = run.Search->Nodes;
  plan.AtLeast = length;
  if (found) {
    plan.Steps = DescribePath(catalogue, run, known, stepCount, run.Search->Path);
    plan.Outcome = PlanOutcome::Planned;
  } else {
    SayWhyNoPlan(catalogue, run, known, stepCount, limits, length, plan);
  }
  return plan;
}

ResearchPlan PlanResearch(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                          AdvanceIndex target, const PlanLimits& limits) {
  AdvanceSet targets;
  targets.Insert(target);
  return PlanResearch(catalogue, known, stepCount, targets, limits);
}

}  // namespace bw
