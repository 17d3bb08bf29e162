#include "climb/process_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "catalogue/lookups.h"

extern char** environ;

namespace climb {
namespace {

using Clock = std::chrono::steady_clock;

struct RunTime {
  double WallMs = 0;
  double CpuMs = 0;  // the child's user and system time
  int Exit = -1;
};

// One run of the program in `directory`, its output thrown away.
bool RunOnce(const std::string& directory, const std::vector<std::string>& args, RunTime& time) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const auto start = Clock::now();
  pid_t child = 0;
  const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return false;
  time.WallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  auto ms = [](const timeval& t) { return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1000.0; };
  time.CpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  time.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

std::string SaveTextOf(const ProcessState& state) {
  // Each advance once (a line repeated would be a step of its own), newest first.
  std::vector<bw::AdvanceIndex> lines;
  bw::AdvanceSet listed;
  for (bw::AdvanceIndex a : state.Recorded) {
    if (!listed.Contains(a)) lines.push_back(a);
    listed.Insert(a);
  }
  std::string text = std::to_string(state.FreeAdvances) + "\r\n";
  for (auto a = lines.rbegin(); a != lines.rend(); ++a) {
    text += bw::AbbreviationOf(*state.Rules, *a) + "\r\n";
  }
  return text;
}

std::string GoalOf(const ProcessState& state) {
  std::string goal;
  for (bw::AdvanceIndex t : state.Targets) {
    if (!goal.empty()) goal += ',';
    goal += bw::AbbreviationOf(*state.Rules, t);
  }
  return goal;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// "median 1.21, p99 1.61, max 1.85" of the ratios given.
std::string Spread(std::vector<double> values) {
  if (values.empty()) return "none";
  std::sort(values.begin(), values.end());
  auto at = [&](double share) {
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
  };
  char text[96];
  std::snprintf(text, sizeof text, "median %.2f, p99 %.2f, max %.2f", at(0.5), at(0.99),
                values.back());
  return text;
}

}  // namespace

std::string RulesTextOf(const std::string& exampleText, const bw::Catalogue& catalogue) {
  std::istringstream in(exampleText);
  std::string out;
  std::string line;
  bool inSection = false;
  int index = catalogue.FirstIndex;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '@') inSection = line.rfind("@CIVILIZE", 0) == 0;
    const bool advanceLine = inSection && !line.empty() && line.front() != '@' &&
                             line.front() != ';' && index <= catalogue.LastIndex;
    if (advanceLine) {
      const bw::AdvanceRecord& r = catalogue.Records[static_cast<std::size_t>(index++)];
      line = r.Name + ", 4, 1, " + bw::AbbreviationOf(catalogue, r.Prereq1) + ", " +
             bw::AbbreviationOf(catalogue, r.Prereq2) + ", 0, 3 ; " + r.Abbrev;
    }
    out += line + "\r\n";
  }
  return out;
}

bool TimeProcesses(const std::vector<ProcessState>& states, const ProcessOptions& options) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("bw_climb_" + std::to_string(getpid()));
  std::filesystem::create_directories(root);
  std::map<const bw::Catalogue*, std::string> rulesTexts;
  std::vector<double> wallByMin, wallByMedian, cpuByMin, cpuByMedian, versionWall, planWall;
  std::map<int, int> exits;
  bool ok = true;
  for (std::size_t n = 0; n < states.size() && ok; ++n) {
    const ProcessState& state = states[n];
    const std::filesystem::path dir = root / std::to_string(n);
    std::filesystem::create_directories(dir);
    auto [text, fresh] = rulesTexts.try_emplace(state.Rules);
    if (fresh) text->second = RulesTextOf(options.RulesText, *state.Rules);
    WriteFile(dir / "rules.txt", text->second);
    WriteFile(dir / "game.sav", SaveTextOf(state));
    const std::vector<std::string> version{options.Binary, "--version"};
    const std::vector<std::string> plan{options.Binary, "--plan", GoalOf(state), "game.sav"};
    std::array<std::vector<double>, 2> wall, cpu;  // [version, plan]
    for (int r = 0; r < options.Runs && ok; ++r) {
      for (std::size_t which = 0; which < 2 && ok; ++which) {
        RunTime t;
        ok = RunOnce(dir.string(), which == 0 ? version : plan, t);
        wall[which].push_back(t.WallMs);
        cpu[which].push_back(t.CpuMs);
        if (which == 1 && r == 0) ++exits[t.Exit];
      }
    }
    if (!ok) break;
    auto least = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    wallByMin.push_back(least(wall[1]) / least(wall[0]));
    wallByMedian.push_back(Median(wall[1]) / Median(wall[0]));
    cpuByMin.push_back(least(cpu[1]) / least(cpu[0]));
    cpuByMedian.push_back(Median(cpu[1]) / Median(cpu[0]));
    versionWall.push_back(Median(wall[0]));
    planWall.push_back(Median(wall[1]));
  }
  std::filesystem::remove_all(root);
  if (!ok) {
    std::fprintf(stderr, "cannot run %s\n", options.Binary.c_str());
    return false;
  }
  std::printf("--plan against --version, %zu random states, %d runs of each, interleaved:\n",
              states.size(), options.Runs);
  std::printf("  wall, fastest against fastest: %s\n", Spread(wallByMin).c_str());
  std::printf("  wall, median against median:   %s\n", Spread(wallByMedian).c_str());
  std::printf("  processor, fastest against fastest: %s\n", Spread(cpuByMin).c_str());
  std::printf("  processor, median against median:   %s\n", Spread(cpuByMedian).c_str());
  std::printf("  --version wall median %.3f ms; --plan wall median of the states' medians %.3f ms\n",
              Median(versionWall), Median(planWall));
  std::printf("  exit codes of --plan:");
  for (const auto& [code, count] : exits) std::printf(" %d: %d", code, count);
  std::printf("\n");
  return true;
}

}  // namespace climb
