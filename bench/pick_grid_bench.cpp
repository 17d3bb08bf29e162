// Building and storing one full-mode block of a full catalogue: the work the
// redo step does for every advance replayed from a save file or rebuilt on F5.
#include <benchmark/benchmark.h>

#include <string>

#include "catalogue/lookups.h"
#include "game/game_rules.h"
#include "widgets/pick_grid.h"
#include "widgets/step_strip.h"

namespace {

// Frames and notices are dropped and no key is ever waiting, so the benchmark times the work on
// the screen model and not terminal output.
class NullTerminal : public bw::Terminal {
public:
  void Present(const bw::ScreenModel&) override {}
  void PresentNotice(const std::vector<std::string>&) override {}
  bool KeyWaiting() override { return false; }
  // Returns a default key at once instead of blocking.
  bw::KeyPress ReadKey() override { return {}; }
};

bw::Catalogue FullCatalogue() {
  bw::Catalogue catalogue;
  constexpr int kCount = bw::kMaxAdvances;
  for (int i = 0; i < kCount; ++i) {
    bw::AdvanceRecord& record = catalogue.Records[static_cast<std::size_t>(i)];
    record.Name = "Advance " + std::to_string(i);
    // The first two letters encode i in base 26, so they alone keep the abbreviations distinct: i
    // = 27 gives "Bb7". Starting from a std::string makes each + append a character rather than
    // add numbers.
    record.Abbrev = std::string(1, static_cast<char>('A' + i % 26)) +
                    static_cast<char>('a' + i / 26) + static_cast<char>('0' + i % 10);
  }
  catalogue.FirstIndex = 0;
  catalogue.LastIndex = kCount - 1;
  // The two marker indices lie just past the last record, so neither can be taken for a real
  // advance.
  catalogue.NilIndex = kCount;
  catalogue.NoIndex = kCount + 1;
  bw::BuildGroupSets(catalogue);
  return catalogue;
}

// Catalogue, sets and strip are built once, outside the timed loop; laying out the block is part
// of each pass.
void BM_FullModeBlockStoredAndDropped(benchmark::State& state) {
  NullTerminal terminal;
  bw::Screen screen(terminal);
  bw::StepStrip strip;
  const bw::StripRoom room;
  bw::InitStrip(screen, strip, room);
  const bw::Catalogue catalogue = FullCatalogue();
  bw::AdvanceSet researchable;
  for (int i = catalogue.FirstIndex; i <= catalogue.LastIndex; ++i) {
    researchable.Insert(static_cast<bw::AdvanceIndex>(i));
  }
  // Group 2 hidden, as at one step in three.
  const bw::AdvanceSet offered = researchable.Without(catalogue.Groups[1]);

  for (auto _ : state) {
    bw::PickGrid grid;
    if (!bw::InitPick(screen, grid, strip, catalogue,
                      {.BriefMode = false,
                       .Offered = offered,
                       .Researchable = researchable,
                       .Number = 17,
                       .Selected = catalogue.NoIndex,
                       .Start = 1,
                       .Layout = bw::LayOutBlock(catalogue, false, offered, researchable, 17)})) {
      state.SkipWithError("no room in the strip");
      break;
    }
    // The result is held back so that DonePick runs whether or not the block was stored.
    const bool stored = bw::StoreStripBlock(screen, strip, 1, bw::PickBlockWidth(grid));
    bw::DonePick(screen, grid);
    if (!stored) {
      state.SkipWithError("block not stored");
      break;
    }
    // Position and width match those of the store above.
    bw::DropStripBlock(screen, strip, 1, bw::PickBlockWidth(grid));  // keeps the strip from filling
    benchmark::DoNotOptimize(screen.Model.Cells.data());
  }
}
BENCHMARK(BM_FullModeBlockStoredAndDropped);

}  // namespace
