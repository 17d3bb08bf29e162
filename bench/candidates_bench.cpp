// The candidates of one step on a full catalogue of 119 advances.
#include <benchmark/benchmark.h>

#include <random>

#include "catalogue/catalogue.h"
#include "game/candidates.h"

namespace {

// A web like the game's: every advance needs up to two earlier ones, a few
// need nothing, one needs "no", the last is the repeatable advance.
bw::Catalogue FullCatalogue() {
  bw::Catalogue catalogue;
  catalogue.FirstIndex = 0;
  catalogue.LastIndex = bw::kMaxAdvances - 1;
  catalogue.NilIndex = bw::kMaxAdvances;
  catalogue.NoIndex = bw::kMaxAdvances + 1;
  catalogue.RepeatableIndex = bw::kMaxAdvances - 1;
  std::mt19937 random(119);
  for (int i = 0; i < bw::kMaxAdvances; ++i) {
    bw::AdvanceRecord& record = catalogue.Records[static_cast<std::size_t>(i)];
    if (i < 6) {
      record.Prereq1 = catalogue.NilIndex;
      record.Prereq2 = catalogue.NilIndex;
      continue;
    }
    auto earlier = [&] {
      const int low = i > 30 ? i - 30 : 0;
      return static_cast<bw::AdvanceIndex>(std::uniform_int_distribution<int>(low, i - 1)(random));
    };
    record.Prereq1 = earlier();
    record.Prereq2 = random() % 4 == 0 ? catalogue.NilIndex : earlier();
  }
  catalogue.Records[50].Prereq2 = catalogue.NoIndex;
  return catalogue;
}

// Acquires researchable advances, lowest first now and then a random one,
// until about half the catalogue is known.
bw::AdvanceSet HalfKnown(const bw::Catalogue& catalogue) {
  bw::AdvanceSet known;
  std::mt19937 random(7);
  for (int step = 1; known.Count() < bw::kMaxAdvances / 2; ++step) {
    bw::AdvanceSet offered;
    bw::AdvanceSet researchable;
    bw::ComputeCandidatesFor(catalogue, known, step, offered, researchable);
    int pick = offered.Lowest();
    for (int i = 0; i < 200 && random() % 2 == 0; ++i) {
      const auto candidate = static_cast<bw::AdvanceIndex>(random() % bw::kMaxAdvances);
      if (offered.Contains(candidate)) {
        pick = candidate;
        break;
      }
    }
    if (pick < 0) break;
    known.Insert(static_cast<bw::AdvanceIndex>(pick));
  }
  return known;
}

void BM_ComputeCandidates(benchmark::State& state) {
  const bw::Catalogue catalogue = FullCatalogue();
  // The history of a game that has recorded half the advances, oldest first.
  bw::ResearchHistory history;
  bw::SetFreeAdvances(history, 0);
  for (const bw::AdvanceIndex advance : HalfKnown(catalogue)) {
    bw::HistoryQueueRedo(history, advance);
  }
  while (bw::HistoryRedo(history)) {
  }
  bw::AdvanceSet offered;
  bw::AdvanceSet researchable;
  for (auto _ : state) {
    bw::ComputeCandidates(catalogue, history, offered, researchable);
    benchmark::DoNotOptimize(offered);
    benchmark::DoNotOptimize(researchable);
    benchmark::ClobberMemory();
  }
  state.counters["known"] = history.Known().Count();
  state.counters["researchable"] = researchable.Count();
  state.counters["offered"] = offered.Count();
}
BENCHMARK(BM_ComputeCandidates);

}  // namespace
