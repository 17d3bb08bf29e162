// What a save after every step costs on its own: the save file of a long
// game (141 lines) written the way the program writes it, a new file
// flushed to disk and renamed over the old one, with and without the lock
// that moves to each new file; and in place, for a directory that takes no
// new file. The research step of program_bench.cpp includes one such save.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <string>

#include "files/replace_file.h"
#include "support/temp_directory.h"

namespace {

std::string LongGameText() {
  std::string text = "2\r\n";
  for (int i = 0; i < 140; ++i) text += "A" + std::to_string(10 + i % 90) + "\r\n";
  return text;
}

// The real file steps, except that no new file can be made beside the file.
struct NoNewFile : bw::SystemSaveFileIo {
  int CreateTemporary(const bw::Folder&, std::string_view, mode_t, std::string&) override {
    errno = EACCES;
    return -1;
  }
};

void BM_SaveFile141(benchmark::State& state) {
  const bw::test::TempDirectory directory("bench-save");
  const std::filesystem::path file = directory.Write("game.sav", "0\r\n");
  const std::string text = LongGameText();
  bw::FileLock lock;
  const bool locked = state.range(0) == 1;
  if (locked && bw::LockFile(file, lock) != bw::LockOutcome::Locked) {
    state.SkipWithError("cannot lock the save file");
    return;
  }
  bw::ReplaceOptions options;
  options.Lock = locked ? &lock : nullptr;
  bw::SystemSaveFileIo system;
  NoNewFile inPlace;
  bw::SaveFileIo& io = state.range(0) == 2 ? static_cast<bw::SaveFileIo&>(inPlace) : system;
  for (auto _ : state) {
    bw::ReplaceResult result;
    if (!bw::ReplaceFile(file, text, options, io, result)) {
      state.SkipWithError("the save failed");
      break;
    }
  }
  bw::ReleaseLock(lock);
}
BENCHMARK(BM_SaveFile141)
    ->ArgName("way")  // 0: renamed, 1: renamed with the lock, 2: in place
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
