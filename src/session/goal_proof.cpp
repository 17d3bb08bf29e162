#include "session/goal_proof.h"

#include <utility>

namespace bw {

void GoalProof::Start(const Catalogue& rules, const GoalQuestion& question,
                      const PlanLimits& limits, std::function<void()> ended) {
  Stop();
  Cancel.store(false);
  Ended.store(false);
  Started = true;
  PlanLimits own = limits;
  own.Cancel = &Cancel;
  Worker = std::thread([this, &rules, question, own, ended = std::move(ended)] {
    GoalView view = ViewGoal(rules, question.Known, question.StepCount, question.Targets, own);
    Ended.store(true);
    if (Cancel.load()) return;
    {
      const std::lock_guard<std::mutex> guard(Lock);
      Answer = std::move(view);
    }
    if (ended) ended();
  });
}

void GoalProof::Stop() {
  Cancel.store(true);
  if (Worker.joinable()) Worker.join();
  Started = false;
  const std::lock_guard<std::mutex> guard(Lock);
  Answer.reset();
}

std::optional<GoalView> GoalProof::Take() {
  std::optional<GoalView> answer;
  {
    const std::lock_guard<std::mutex> guard(Lock);
    answer.swap(Answer);
  }
  if (!answer) return std::nullopt;
  // The worker has set its answer and is ending: its thread is joined here,
  // so a finished proof leaves no thread behind.
  if (Worker.joinable()) Worker.join();
  Started = false;
  return answer;
}

}  // namespace bw
