#pragma once
// The goal's proof in the background: when the view a step shows is not
// proven by the first pass, the same search goes on, with the proof's
// budget, on a worker thread that lives as long as the proof does and owns
// its search state; its answer replaces the view once it ends. Nothing on the
// key's side ever waits for the worker: a new history or goal asks its new
// question, or a stop withdraws the old one, and moves on; the search looks
// at its stop flag every few hundred states and gives its memory back itself,
// and the answer of a question withdrawn is dropped when it comes.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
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

// Every member but the worker's own is used from one thread, the one that
// asks (the key thread).
class GoalProof {
public:
  GoalProof() = default;
  GoalProof(const GoalProof&) = delete;
  GoalProof& operator=(const GoalProof&) = delete;
  // The end of the run: the worker is asked to end and waited for (a search
  // under way notices within a few hundred states).
  ~GoalProof();

  // Asks for a proof of `question` on the worker (started at the first
  // question), in place of the one asked before. `rules` must outlive the
  // proof. `ended` is called on the worker's thread once the answer of this
  // question is ready, and never after a later Start or Stop has returned:
  // it may only wake the thread that takes it.
  void Start(const Catalogue& rules, const GoalQuestion& question, const PlanLimits& limits,
             std::function<void()> ended);
  // Withdraws the question asked, without waiting: its answer is dropped.
  void Stop();
  // A question was asked and its answer not taken yet.
  bool Pending() const { return Asked; }
  // The worker is searching for the answer of the question asked now.
  bool Running() const;
  // The answer to the question asked, once the worker has it; nothing
  // before that, nor after the answer was taken.
  std::optional<GoalView> Take();

private:
  struct Job {
    const Catalogue* Rules = nullptr;
    GoalQuestion Question;
    PlanLimits Limits;
    std::function<void()> Ended;
    std::uint64_t Number = 0;
  };
  void Work();

  mutable std::mutex Lock;  // guards every member below up to Cancel
  std::condition_variable Asking;
  std::optional<Job> Next;       // asked, not taken by the worker yet
  std::uint64_t Wanted = 0;      // the number of the question whose answer counts (0: none)
  std::uint64_t LastNumber = 0;  // the number the last question was given
  std::optional<GoalView> Answer;  // to the question numbered Wanted
  bool Quit = false;               // the worker is to end
  std::atomic<bool> Cancel{false};  // the search under way is to stop
  bool Asked = false;               // the key thread's: Pending
  std::thread Worker;               // last: it uses every member above
};

}  // namespace bw
