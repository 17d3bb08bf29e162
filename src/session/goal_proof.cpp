#include "session/goal_proof.h"

#include <utility>

namespace bw {

GoalProof::~GoalProof() {
  {
    const std::lock_guard<std::mutex> guard(Lock);
    Quit = true;
    Wanted = 0;
    Next.reset();
    Cancel.store(true);
  }
  Asking.notify_all();
  if (Worker.joinable()) Worker.join();
}

void GoalProof::Start(const Catalogue& rules, const GoalQuestion& question,
                      const PlanLimits& limits, std::function<void()> ended) {
  {
    const std::lock_guard<std::mutex> guard(Lock);
    Next = Job{&rules, question, limits, std::move(ended), ++LastNumber};
    Wanted = LastNumber;
    Answer.reset();
    // The search under way, if any, is for an older question.
    Cancel.store(true);
  }
  Asked = true;
  if (!Worker.joinable()) Worker = std::thread([this] { Work(); });
  Asking.notify_one();
}

void GoalProof::Stop() {
  Asked = false;
  const std::lock_guard<std::mutex> guard(Lock);
  Wanted = 0;
  Next.reset();
  Answer.reset();
  Cancel.store(true);
}

bool GoalProof::Running() const {
  if (!Asked) return false;
  const std::lock_guard<std::mutex> guard(Lock);
  return !Answer.has_value();
}

std::optional<GoalView> GoalProof::Take() {
  std::optional<GoalView> answer;
  {
    const std::lock_guard<std::mutex> guard(Lock);
    answer.swap(Answer);
  }
  if (answer) Asked = false;
  return answer;
}

void GoalProof::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(Lock);
      Asking.wait(lock, [this] { return Quit || Next.has_value(); });
      if (Quit) return;
      job = std::move(*Next);
      Next.reset();
      // Set only for a question asked after this one was taken.
      Cancel.store(false);
    }
    PlanLimits limits = job.Limits;
    limits.Cancel = &Cancel;
    // The search's memo is made and given back here, on this thread.
    GoalView view = ViewGoal(*job.Rules, job.Question.Known, job.Question.StepCount,
                             job.Question.Targets, limits);
    const std::lock_guard<std::mutex> guard(Lock);
    if (job.Number != Wanted) continue;  // withdrawn or asked anew meanwhile: dropped
    Answer = std::move(view);
    // Under the lock, so that no call comes after a Start or Stop returned.
    if (job.Ended) job.Ended();
  }
}

}  // namespace bw
