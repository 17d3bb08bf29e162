#pragma once
// The goal's proof in the background: when the view a step shows is not
// proven within the first budget, the same search goes on on a worker thread
// with the proof's budget, and its answer replaces the view once it ends. The
// frame never waits for it; a new history or goal, or the end of the run,
// stops it at once (the search looks at the stop flag every few hundred
// states).
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "planner/goal_view.h"
#include "planner/planner.h"

namespace bw {

// One goal question: where the game stands and what it heads for.
struct GoalQuestion {
  AdvanceSet Known;
  int StepCount = 1;
  std::vector<AdvanceIndex> Targets;
};

class GoalProof {
public:
  GoalProof() = default;
  GoalProof(const GoalProof&) = delete;
  GoalProof& operator=(const GoalProof&) = delete;
  ~GoalProof() { Stop(); }

  // Starts proving `question` on a worker, a proof under way stopped first.
  // `rules` must outlive the proof. `ended` is called on the worker's own
  // thread once a proof that was not stopped has its answer: it may only wake
  // the thread that takes it.
  void Start(const Catalogue& rules, const GoalQuestion& question, const PlanLimits& limits,
             std::function<void()> ended);
  // Stops a proof under way and waits for its thread; its answer is dropped.
  void Stop();
  // A proof was started and its answer not taken yet.
  bool Pending() const { return Started; }
  // A proof is searching now: started, neither ended nor stopped.
  bool Running() const { return Started && !Ended.load(); }
  // The view the proof ended with, once it has; nothing before that, nor
  // after the answer was taken.
  std::optional<GoalView> Take();

private:
  std::thread Worker;
  std::atomic<bool> Cancel{false};
  std::atomic<bool> Ended{false};  // the worker is done searching
  std::mutex Lock;  // guards Answer between the worker and the taker
  std::optional<GoalView> Answer;
  bool Started = false;
};

}  // namespace bw
