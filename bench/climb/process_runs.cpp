/*
 * Times a planner program as whole child processes, comparing its --plan run with its --version
 * run for a list of states. TimeProcesses gives each state a folder holding a rules text and a
 * save text, runs both commands there in rounds, and turns the collected times into ratios.
 * RunOnce spawns and measures one child, while SearchMs repeats the search in this process so that
 * its cost can be read beside the process times. The states hold pointers to their catalogues, so
 * those catalogues must outlive the call.
 */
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
#include "planner/goal_query.h"

extern char** environ;

namespace climb {
namespace {

using Clock = std::chrono::steady_clock;

struct RunTime {
  double WallMs = 0;
  double CpuMs = 0;  // the child's user and system time
  // Stays -1 for a child that a signal ended, which keeps it apart from the exit codes 0 to 255.
  int Exit = -1;
};

// One run of the program in `directory`, its output thrown away.
bool RunOnce(const std::string& directory, const std::vector<std::string>& args, RunTime& time) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The change of directory happens in the child before the program is loaded, so a relative
  // program path is looked up from the state's folder, not from the caller's. It also lets the
  // arguments name game.sav without a path.
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The pointers lead into the strings of args, which must stay unchanged until the spawn has
  // returned. The null at the end marks the end of the list for posix_spawn.
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // The clock starts after the lists are built and stops after the wait, so the wall time covers
  // creating, loading, running and reaping the child.
  const auto start = Clock::now();
  pid_t child = 0;
  const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself. A child that starts and then exits with a nonzero
  // code is no failure here: its code goes to time.Exit and the function returns true.
  if (failed != 0) return false;
  int status = 0;
  rusage usage{};
  // wait4 reaps the child and gives the resource use of that one child, so earlier runs do not add
  // to the figure.
  if (wait4(child, &status, 0, &usage) != child) return false;
  time.WallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  auto ms = [](const timeval& t) { return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1000.0; };
  time.CpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  time.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

// The search --plan runs for the state, in this process: the fastest of a
// few runs, in ms, and the states it looked at.
double SearchMs(const ProcessState& state, std::int64_t& nodes) {
  bw::AdvanceSet known;
  // Counts distinct advances, to agree with the save text, which lists each once. With 3 free
  // advances and 10 distinct ones recorded, the step count is 1 - 3 + 10 = 8.
  int recorded = 0;
  for (bw::AdvanceIndex a : state.Recorded) {
    if (!known.Contains(a)) ++recorded;
    known.Insert(a);
  }
  const int stepCount = 1 - state.FreeAdvances + recorded;
  bw::AdvanceSet targets;
  for (bw::AdvanceIndex t : state.Targets) targets.Insert(t);
  bw::PlanLimits limits = bw::ProofLimits();
  limits.EveryChoice = false;
  double fastest = 1e9;
  // The fastest run is kept because other load on the machine can only lengthen a run. The node
  // count is overwritten each time, so the caller gets that of the last run.
  for (int run = 0; run < 5; ++run) {
    const auto start = Clock::now();
    nodes = bw::AnswerPlayerGoal(*state.Rules, known, stepCount, targets, limits).Best.SearchNodes;
    fastest = std::min(fastest,
                       std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return fastest;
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

// Joins the targets with commas and no spaces, in their stored order, to form the single argument
// that follows --plan.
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

// Takes its own copy, so sorting leaves the caller's run order alone. An even count gives the
// upper of the two middle values: of 4 values, the one at index 2.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// "median 1.21, p99 1.61, max 1.85" of the ratios given.
std::string Spread(std::vector<double> values) {
  if (values.empty()) return "none";
  std::sort(values.begin(), values.end());
  // Rounds to the nearest index without interpolating. For 200 values p99 is index 197, since 0.99
  // * 199 + 0.5 is 197.51; for 15 values it is index 14, the same as the maximum.
  auto at = [&](double share) {
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
  };
  char text[96];
  std::snprintf(text, sizeof text, "median %.2f, p99 %.2f, max %.2f", at(0.5), at(0.99),
                values.back());
  return text;
}

}  // namespace

// Puts the catalogue's advances into the example text by position: the first advance line takes
// the record at FirstIndex, the next line the one after it. Lines outside the section, blank lines
// and those starting with a semicolon pass through without using up a record.
std::string RulesTextOf(const std::string& exampleText, const bw::Catalogue& catalogue) {
  std::istringstream in(exampleText);
  std::string out;
  std::string line;
  bool inSection = false;
  int index = catalogue.FirstIndex;
  while (std::getline(in, line)) {
    // Removing the carriage return here lets input with either line ending come out with exactly
    // one CR LF per line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '@') inSection = line.rfind("@CIVILIZE", 0) == 0;
    const bool advanceLine = inSection && !line.empty() && line.front() != '@' &&
                             line.front() != ';' && index <= catalogue.LastIndex;
    if (advanceLine) {
      const bw::AdvanceRecord& r = catalogue.Records[static_cast<std::size_t>(index++)];
      // Only the name, the abbreviation and the two prerequisites come from the record; the other
      // numbers are the same on every advance line, whatever the example text had there.
      line = r.Name + ", 4, 1, " + bw::AbbreviationOf(catalogue, r.Prereq1) + ", " +
             bw::AbbreviationOf(catalogue, r.Prereq2) + ", 0, 3 ; " + r.Abbrev;
    }
    out += line + "\r\n";
  }
  return out;
}

bool TimeProcesses(const std::vector<ProcessState>& states, const ProcessOptions& options) {
  // The process id in the name keeps two runs at the same time out of each other's folders.
  const std::filesystem::path root =
      !options.Keep.empty()
          ? std::filesystem::path(options.Keep)
          : std::filesystem::temp_directory_path() / ("bw_climb_" + std::to_string(getpid()));
  std::filesystem::create_directories(root);
  std::map<const bw::Catalogue*, std::string> rulesTexts;
  // Each state's folder and its two commands.
  struct Timed {
    std::string Folder;
    std::vector<std::string> Plan;
    std::array<std::vector<double>, 2> Wall, Cpu;  // [--version, --plan]
  };
  std::vector<Timed> timed;
  for (std::size_t n = 0; n < states.size(); ++n) {
    const ProcessState& state = states[n];
    const std::filesystem::path dir = root / std::to_string(n);
    std::filesystem::create_directories(dir);
    // Keyed by the catalogue's address, so states that share a catalogue share one rules text,
    // which is built only at the first of them.
    auto [text, fresh] = rulesTexts.try_emplace(state.Rules);
    if (fresh) text->second = RulesTextOf(options.RulesText, *state.Rules);
    WriteFile(dir / "rules.txt", text->second);
    WriteFile(dir / "game.sav", SaveTextOf(state));
    timed.push_back({dir.string(), {options.Binary, "--plan", GoalOf(state), "game.sav"}, {}, {}});
  }
  // Round after round over all the states, so that a spell of load on the
  // machine falls on many states a little, not on a few all the way.
  const std::vector<std::string> version{options.Binary, "--version"};
  std::map<int, int> exits;
  bool ok = true;
  for (int r = 0; r < options.Runs && ok; ++r) {
    for (Timed& t : timed) {
      // The two commands run back to back for each state, so that both sides of a ratio meet much
      // the same load.
      for (std::size_t which = 0; which < 2 && ok; ++which) {
        RunTime run;
        ok = RunOnce(t.Folder, which == 0 ? version : t.Plan, run);
        t.Wall[which].push_back(run.WallMs);
        t.Cpu[which].push_back(run.CpuMs);
        // Counted in the first round only, so each state adds one to the table however many runs
        // are asked for.
        if (which == 1 && r == 0) ++exits[run.Exit];
      }
      if (!ok) break;
    }
  }
  // Comes before the check for failure so that the temporary folders go away in either case. The
  // searches below work from the states in memory and need no files.
  if (options.Keep.empty()) std::filesystem::remove_all(root);
  if (!ok) {
    std::fprintf(stderr, "cannot run %s\n", options.Binary.c_str());
    return false;
  }
  std::vector<double> wallByMin, wallByMedian, cpuByMin, cpuByMedian, versionWall, planWall;
  struct Slow {
    double Ratio;
    std::size_t State;
    std::string Goal;
    double SearchMs;
    std::int64_t Nodes;
  };
  std::vector<double> searches;
  std::vector<Slow> slowest;
  auto least = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  for (std::size_t n = 0; n < timed.size(); ++n) {
    const Timed& t = timed[n];
    // The --version run stands for the cost of starting the process, so a ratio of 1.20 means that
    // --plan took a fifth longer than that.
    wallByMin.push_back(least(t.Wall[1]) / least(t.Wall[0]));
    wallByMedian.push_back(Median(t.Wall[1]) / Median(t.Wall[0]));
    cpuByMin.push_back(least(t.Cpu[1]) / least(t.Cpu[0]));
    cpuByMedian.push_back(Median(t.Cpu[1]) / Median(t.Cpu[0]));
    std::int64_t nodes = 0;
    const double searchMs = SearchMs(states[n], nodes);
    searches.push_back(searchMs);
    // Element 2 of the Plan command is the goal text. The index n is stored because the sort below
    // breaks the match between this list and states.
    slowest.push_back({Median(t.Wall[1]) / Median(t.Wall[0]), n, t.Plan[2], searchMs, nodes});
    versionWall.push_back(Median(t.Wall[0]));
    planWall.push_back(Median(t.Wall[1]));
  }
  std::printf("--plan against --version, %zu random states, %d runs of each, interleaved:\n",
              states.size(), options.Runs);
  std::printf("  wall, fastest against fastest: %s\n", Spread(wallByMin).c_str());
  std::printf("  wall, median against median:   %s\n", Spread(wallByMedian).c_str());
  std::printf("  processor, fastest against fastest: %s\n", Spread(cpuByMin).c_str());
  std::printf("  processor, median against median:   %s\n", Spread(cpuByMedian).c_str());
  std::printf("  --version wall median %.3f ms; --plan wall median of the states' medians %.3f ms\n",
              Median(versionWall), Median(planWall));
  std::printf("  the search alone, in this process: %s ms\n", Spread(searches).c_str());
  std::printf("  exit codes of --plan:");
  for (const auto& [code, count] : exits) std::printf(" %d: %d", code, count);
  std::printf("\n");
  std::sort(slowest.begin(), slowest.end(), [](const Slow& x, const Slow& y) { return x.Ratio > y.Ratio; });
  std::printf("  the slowest (median against median):\n");
  for (std::size_t i = 0; i < slowest.size() && i < options.Show; ++i) {
    const ProcessState& state = states[slowest[i].State];
    std::string save = SaveTextOf(state);
    // Each CR LF becomes two spaces, which keeps the whole save on the state's one report line.
    std::replace(save.begin(), save.end(), '\r', ' ');
    std::replace(save.begin(), save.end(), '\n', ' ');
    std::printf("  %.2f  %zu: search %.3f ms, %lld states; %s, goal %s, save: %s\n", slowest[i].Ratio,
                slowest[i].State, slowest[i].SearchMs, static_cast<long long>(slowest[i].Nodes), state.Label.c_str(),
                slowest[i].Goal.c_str(), save.c_str());
  }
  return true;
}

}  // namespace climb
