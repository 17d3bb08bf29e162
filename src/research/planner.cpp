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
// Step 6, the windows (b > |N|). A stronger bound from a looser problem that
//   every plan within b also solves (plan_windows.cpp). Fix the step T at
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
//   for good.
// Step 10, the move order: needed advances on the longest remaining chain
//   first, those that the next step would hide before the others. It only
//   makes plans turn up sooner.
#include "research/planner.h"

#include <memory>

#include "research/candidates.h"
#include "research/plan_endings.h"
#include "research/plan_needs.h"
#include "research/plan_search.h"

namespace bw {

ResearchPlan PlanResearch(const Catalogue& catalogue, const AdvanceSet& known, int stepCount,
                          AdvanceIndex target) {
  ResearchPlan plan;
  if (target < catalogue.FirstIndex || target > catalogue.LastIndex) {
    plan.Outcome = PlanOutcome::NotAnAdvance;
    return plan;
  }
  if (known.Contains(target)) {
    plan.Outcome = PlanOutcome::AlreadyKnown;
    return plan;
  }
  AdvanceSet needed;
  if (!NeededAdvances(catalogue, known, target, needed, plan.Outcome, plan.Blocker)) {
    return plan;
  }
  plan.NeededCount = needed.Count();

  // The graph and the scratch are large: they live on the heap.
  const auto graph = std::make_unique<NeedGraph>();
  MakeNeedGraph(catalogue, needed, target, *graph);
  const PlanEndings endings = ListEndings(*graph);
  const auto search = std::make_unique<SearchState>();
  // Step 9.
  const int longest = EverObtainable(catalogue, known).Count();
  bool found = false;
  for (int bound = plan.NeededCount; bound <= longest && !found; ++bound) {
    found = EndingsPossible(catalogue, *graph, endings, known, stepCount, bound) &&
            SearchWithin(catalogue, *graph, *search, known, stepCount, bound);
  }
  plan.SearchNodes = search->Nodes;
  if (!found) {
    plan.Outcome = PlanOutcome::Blocked;
    return plan;
  }

  AdvanceSet state = known;
  int step = stepCount;
  for (AdvanceIndex a : search->Path) {
    AdvanceSet offered;
    AdvanceSet researchable;
    ComputeCandidatesFor(catalogue, state, step, offered, researchable);
    AdvanceSet neededOffered = offered;
    neededOffered &= needed.Without(state);
    plan.Steps.push_back(PlanStep{step, a, !needed.Contains(a), neededOffered.Empty()});
    state.Insert(a);
    ++step;
  }
  plan.Outcome = PlanOutcome::Planned;
  return plan;
}

}  // namespace bw
