// A hill-climb on the goal search's node count, to find the states where the
// goal's answer is slowest or is not proven: typed-in saves (advances known
// out of prerequisite order, as goody huts and treaties give them) with goals
// of one to three advances, on the example rules and on real-shaped copies of
// them (the same prerequisite web with the advances placed in another order,
// which moves them between the hiding groups).
//
// It also climbs on constructed catalogues (a random prerequisite web of the
// game's size), and before climbing answers a number of random states (a
// game played and a few advances typed in, no climb) for the figures of a
// state as a player meets it.
//
//   bw_climb [--seconds N] [--seed N] [--rules FILE] [--shapes N] [--constructed N]
//            [--random N] [--goal ABBREV] [--first STATES] [--show N]
//            [--processes BINARY [--runs N] [--keep DIR]]
//
// Each state is answered twice, as the screen does: with the frame's budget
// (500 states, kFramePassNodeBudget; --first sets another, such as 20000 for
// the search with no proof to follow) and, when that is not proven, with the proof's limits
// (the background proof), each timed in processor time. Every state looked
// at counts, not only the ones the climb keeps. The report gives, for each
// kind of catalogue and apart for the random states, the share proven by the
// first pass, the states left not proven, and the median, 99th percentile
// and slowest of the first passes and of the proofs; then it prints the
// slowest states as a save file and a goal, to be tried on the screen or kept
// as test cases.
//
// With --processes, the random states (--random N of them) are instead
// answered by the program named, a whole `--plan` process for each against
// its `--version` (process_runs.h), and nothing is climbed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "climb/process_runs.h"
#include "catalogue/lookups.h"
#include "game/candidates.h"
#include "game/game_rules.h"
#include "game/research_history.h"
#include "planner/goal_query.h"
#include "planner/planner.h"
#include "session/goal_state.h"

namespace {

using bw::AdvanceIndex;
using bw::AdvanceSet;
using bw::Catalogue;
using Clock = std::chrono::steady_clock;

struct Options {
  double Seconds = 60;
  unsigned Seed = 24;
  std::string Rules;
  int Show = 5;
  int Shapes = 3;       // reshaped copies of the rules beside the rules themselves
  int Constructed = 0;  // random prerequisite webs of the game's size
  int RandomStates = 0;  // states answered without climbing, before the climb
  std::string Goal;      // --goal ABBREV: every state heads for this one advance
  std::int64_t First = bw::kFramePassNodeBudget;  // --first STATES: the first pass's budget
  std::string Processes;  // --processes BINARY: time the program's --plan instead
  int Runs = 15;          // --runs N: of each command for each state
  std::string Keep;       // --keep DIR: the states' folders written there and kept
};

enum class Kind { Example, Reshaped, Constructed };

// A state as a typed-in save gives it: the free advances, the advances
// recorded (oldest first, possibly out of prerequisite order) and the goal.
struct ClimbState {
  int Catalogue = 0;  // which of the catalogues
  bool Random = false;  // answered as met, not climbed to
  int FreeAdvances = 0;
  std::vector<AdvanceIndex> Recorded;
  std::vector<AdvanceIndex> Targets;
};

struct Measure {
  std::int64_t FirstNodes = 0;
  double FirstMs = 0;
  bool FirstProven = false;
  std::int64_t ProofNodes = 0;  // 0 when the first pass was proven
  double ProofMs = 0;
  bool ProofProven = false;
  std::int64_t Score = 0;  // what the climb grows: the nodes the answer took
};

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The example's advances in a new order, each prerequisite following its
// advance; the repeatable advance stays last, as in the game.
Catalogue Reshaped(const Catalogue& rules, std::mt19937& random) {
  const int count = rules.LastIndex - rules.FirstIndex + 1;
  std::vector<int> order(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = rules.FirstIndex + i;
  const bool repeatableLast = rules.RepeatableIndex == rules.LastIndex;
  std::shuffle(order.begin(), order.end() - (repeatableLast ? 1 : 0), random);
  std::vector<int> placeOf(bw::kCatalogueEntries, -1);
  for (int i = 0; i < count; ++i) placeOf[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = rules.FirstIndex + i;
  Catalogue shaped = rules;
  auto moved = [&](AdvanceIndex p) {
    return p >= rules.FirstIndex && p <= rules.LastIndex
               ? static_cast<AdvanceIndex>(placeOf[p])
               : p;
  };
  for (int i = 0; i < count; ++i) {
    const auto from = static_cast<std::size_t>(order[static_cast<std::size_t>(i)]);
    bw::AdvanceRecord record = rules.Records[from];
    record.Prereq1 = moved(record.Prereq1);
    record.Prereq2 = moved(record.Prereq2);
    shaped.Records[static_cast<std::size_t>(rules.FirstIndex + i)] = record;
  }
  if (rules.RepeatableIndex != bw::kNoRepeatable) shaped.RepeatableIndex = moved(rules.RepeatableIndex);
  bw::BuildGroupSets(shaped);
  return shaped;
}

// A web of the game's size made up: every advance but six needs one or two
// others placed before it in a hidden order, the advances are then laid out
// in another order, and the last one is the repeatable advance.
Catalogue Constructed(const Catalogue& rules, std::mt19937& random) {
  Catalogue made = rules;
  const int count = rules.LastIndex - rules.FirstIndex + 1;
  std::vector<int> place(static_cast<std::size_t>(count - 1));
  for (int i = 0; i < count - 1; ++i) place[static_cast<std::size_t>(i)] = rules.FirstIndex + i;
  std::shuffle(place.begin(), place.end(), random);
  for (int rank = 0; rank < count - 1; ++rank) {
    bw::AdvanceRecord& record = made.Records[static_cast<std::size_t>(place[static_cast<std::size_t>(rank)])];
    record.Prereq1 = rules.NilIndex;
    record.Prereq2 = rules.NilIndex;
    if (rank < 6) continue;
    std::uniform_int_distribution<int> earlier(std::max(0, rank - 30), rank - 1);
    record.Prereq1 = static_cast<AdvanceIndex>(place[static_cast<std::size_t>(earlier(random))]);
    if (random() % 4 != 0) {
      record.Prereq2 = static_cast<AdvanceIndex>(place[static_cast<std::size_t>(earlier(random))]);
    }
  }
  bw::AdvanceRecord& last = made.Records[static_cast<std::size_t>(rules.LastIndex)];
  last.Prereq1 = static_cast<AdvanceIndex>(place.back());
  last.Prereq2 = rules.NilIndex;
  made.RepeatableIndex = rules.LastIndex;
  bw::BuildGroupSets(made);
  return made;
}

class Climber {
public:
  Climber(std::vector<Catalogue> catalogues, std::vector<Kind> kinds, unsigned seed)
      : Catalogues(std::move(catalogues)), Kinds(std::move(kinds)), Random(seed) {}

  static constexpr AdvanceIndex kNoGoal = 255;
  AdvanceIndex FixedGoal = kNoGoal;  // the goal of every state, by index
  std::int64_t FirstBudget = bw::kFramePassNodeBudget;  // the frame's pass while a proof can follow

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }

  const Catalogue& RulesOf(const ClimbState& s) const {
    return Catalogues[static_cast<std::size_t>(s.Catalogue)];
  }

  AdvanceIndex AnyAdvance(const Catalogue& rules) {
    return static_cast<AdvanceIndex>(Pick(rules.FirstIndex, rules.LastIndex));
  }

  // A game played for a while as a player would, then a few advances given
  // out of order, and a goal of one to three advances not known.
  ClimbState Fresh() {
    ClimbState s;
    s.Catalogue = Pick(0, static_cast<int>(Catalogues.size()) - 1);
    const Catalogue& rules = RulesOf(s);
    s.FreeAdvances = Pick(0, 3) == 0 ? Pick(0, 8) : 0;
    AdvanceSet known;
    int step = 1 - s.FreeAdvances;
    const int played = Pick(0, 60);
    for (int n = 0; n < played; ++n, ++step) {
      AdvanceSet offered;
      AdvanceSet researchable;
      bw::ComputeCandidatesFor(rules, known, step, offered, researchable);
      const AdvanceSet fresh = offered.Without(known);
      if (fresh.Empty()) break;
      std::vector<AdvanceIndex> choices;
      for (AdvanceIndex a : fresh) choices.push_back(a);
      const AdvanceIndex a = choices[static_cast<std::size_t>(Pick(0, static_cast<int>(choices.size()) - 1))];
      known.Insert(a);
      s.Recorded.push_back(a);
    }
    for (int n = Pick(0, 12); n > 0; --n) {
      const AdvanceIndex a = AnyAdvance(rules);
      if (!known.Contains(a)) {
        known.Insert(a);
        s.Recorded.push_back(a);
      }
    }
    if (FixedGoal != kNoGoal) {
      s.Targets.assign(1, FixedGoal);
    } else {
      for (int n = Pick(1, 3); n > 0; --n) AddTarget(s);
    }
    return s;
  }

  void AddTarget(ClimbState& s) {
    const AdvanceIndex a = AnyAdvance(RulesOf(s));
    if (std::find(s.Targets.begin(), s.Targets.end(), a) == s.Targets.end()) s.Targets.push_back(a);
  }

  ClimbState Mutated(ClimbState s) {
    const Catalogue& rules = RulesOf(s);
    int change = Pick(0, 5);
    if (FixedGoal != kNoGoal && (change == 2 || change == 3)) change = 0;
    switch (change) {
      case 0:  // one more advance given out of order
        s.Recorded.push_back(AnyAdvance(rules));
        break;
      case 1:  // one advance fewer
        if (!s.Recorded.empty()) {
          s.Recorded.erase(s.Recorded.begin() + Pick(0, static_cast<int>(s.Recorded.size()) - 1));
        }
        break;
      case 2:  // another target in place of one
        if (!s.Targets.empty()) {
          s.Targets[static_cast<std::size_t>(Pick(0, static_cast<int>(s.Targets.size()) - 1))] =
              AnyAdvance(rules);
        }
        break;
      case 3:
        if (s.Targets.size() < 3) {
          AddTarget(s);
        } else {
          s.Targets.pop_back();
        }
        break;
      case 4:
        s.FreeAdvances = std::clamp(s.FreeAdvances + Pick(-2, 2), 0, 20);
        break;
      default:  // a step later or earlier in the same game
        if (Pick(0, 1) == 0 && !s.Recorded.empty()) {
          s.Recorded.pop_back();
        } else {
          s.Recorded.push_back(AnyAdvance(rules));
        }
        break;
    }
    return s;
  }

  Measure Evaluate(const ClimbState& s) {
    const Catalogue& rules = RulesOf(s);
    AdvanceSet known;
    int recorded = 0;
    for (AdvanceIndex a : s.Recorded) {
      if (!known.Contains(a)) ++recorded;
      known.Insert(a);
    }
    const int stepCount = 1 - s.FreeAdvances + recorded;
    AdvanceSet targets;
    for (AdvanceIndex t : s.Targets) targets.Insert(t);
    Measure m;
    if (targets.IsSubsetOf(known) || stepCount >= bw::kStepLimit) return m;

    // Processor time, not the wall clock: on a shared machine a search that
    // was preempted must not count as slow.
    auto timed = [&](const bw::PlanLimits& limits, std::int64_t& nodes, double& ms) {
      const std::clock_t start = std::clock();
      const bw::GoalAnswer answer = bw::AnswerGoal(rules, known, stepCount, targets, limits);
      ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
      nodes = answer.Best.SearchNodes;
      return answer.Proven;
    };
    bw::PlanLimits first;
    first.NodeBudget = FirstBudget;
    m.FirstProven = timed(first, m.FirstNodes, m.FirstMs);
    m.Score = m.FirstNodes;
    if (!m.FirstProven) {
      m.ProofProven = timed(bw::ProofLimits(), m.ProofNodes, m.ProofMs);
      m.Score = m.ProofNodes;
    }
    Record(s, m);
    return m;
  }

  // Figures kept apart for each kind of catalogue, the random states apart
  // from the climbed ones.
  struct Tally {
    std::int64_t Looked = 0;
    std::int64_t FirstProven = 0;
    std::int64_t ProofProven = 0;
    std::int64_t NeverProven = 0;
    std::vector<double> FirstMs;
    std::vector<double> ProofMs;  // of the states the first pass left unproven
  };

  Tally& TallyOf(const ClimbState& s) {
    const auto kind = static_cast<std::size_t>(Kinds[static_cast<std::size_t>(s.Catalogue)]);
    return Tallies[s.Random ? 1 : 0][kind];
  }

  void Record(const ClimbState& s, const Measure& m) {
    Tally& t = TallyOf(s);
    ++t.Looked;
    if (m.FirstProven) ++t.FirstProven;
    if (!m.FirstProven && m.ProofProven) ++t.ProofProven;
    if (!m.FirstProven && !m.ProofProven) ++t.NeverProven;
    t.FirstMs.push_back(m.FirstMs);
    if (!m.FirstProven) t.ProofMs.push_back(m.ProofMs);
    Keep(SlowFirst, s, m, m.FirstMs);
    if (!m.FirstProven) Keep(SlowProof, s, m, m.ProofMs);
  }

  struct Kept {
    ClimbState State;
    Measure Figures;
    double Ms = 0;
  };

  void Keep(std::vector<Kept>& list, const ClimbState& s, const Measure& m, double ms) {
    list.push_back({s, m, ms});
    std::sort(list.begin(), list.end(), [](const Kept& x, const Kept& y) { return x.Ms > y.Ms; });
    if (list.size() > 20) list.pop_back();
  }

  // The random states as files for the program's --plan.
  std::vector<climb::ProcessState> ProcessStates(int count) {
    std::vector<climb::ProcessState> states;
    for (int n = 0; n < count; ++n) {
      const ClimbState s = Fresh();
      const Kind kind = Kinds[static_cast<std::size_t>(s.Catalogue)];
      states.push_back({&RulesOf(s), KindName(kind), s.FreeAdvances, s.Recorded, s.Targets});
    }
    return states;
  }

  // States as met: a game played and advances typed in, no climb.
  void Sample(int count) {
    for (int n = 0; n < count; ++n) {
      ClimbState s = Fresh();
      s.Random = true;
      Evaluate(s);
    }
  }

  void Run(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      ClimbState now = Fresh();
      Measure best = Evaluate(now);
      // Up the hill while it grows, with a few sideways steps on a plateau.
      for (int stale = 0; stale < 40 && Clock::now() < end;) {
        ClimbState next = Mutated(now);
        const Measure m = Evaluate(next);
        if (m.Score >= best.Score) {
          stale = m.Score > best.Score ? 0 : stale + 1;
          now = std::move(next);
          best = m;
        } else {
          ++stale;
        }
      }
    }
  }

  void Print(const Kept& k) const {
    const Catalogue& rules = RulesOf(k.State);
    std::printf("  %s, %.1f ms; first pass %lld nodes %s, proof %lld nodes %s\n",
                KindName(Kinds[static_cast<std::size_t>(k.State.Catalogue)]), k.Ms,
                static_cast<long long>(k.Figures.FirstNodes),
                k.Figures.FirstProven ? "proven" : "not proven",
                static_cast<long long>(k.Figures.ProofNodes),
                k.Figures.FirstProven ? "-" : (k.Figures.ProofProven ? "proven" : "not proven"));
    // The save file of the state: each advance once (a line repeated would
    // count as a step of its own), newest first.
    std::vector<AdvanceIndex> lines;
    AdvanceSet listed;
    for (AdvanceIndex a : k.State.Recorded) {
      if (!listed.Contains(a)) lines.push_back(a);
      listed.Insert(a);
    }
    std::printf("    save: %d", k.State.FreeAdvances);
    for (auto a = lines.rbegin(); a != lines.rend(); ++a) {
      std::printf(" %s", bw::AbbreviationOf(rules, *a).c_str());
    }
    std::printf("\n    goal:");
    for (AdvanceIndex t : k.State.Targets) std::printf(" %s", bw::AbbreviationOf(rules, t).c_str());
    std::printf("\n");
    const Kind kind = Kinds[static_cast<std::size_t>(k.State.Catalogue)];
    if (kind != Kind::Example) {
      // The order of a reshaped copy; a constructed web with each advance's
      // prerequisites.
      std::printf(kind == Kind::Reshaped ? "    order:" : "    web:");
      for (int i = rules.FirstIndex; i <= rules.LastIndex; ++i) {
        const bw::AdvanceRecord& record = rules.Records[static_cast<std::size_t>(i)];
        std::printf(" %s", record.Abbrev.c_str());
        if (kind == Kind::Constructed) {
          std::printf("=%s+%s", bw::AbbreviationOf(rules, record.Prereq1).c_str(),
                      bw::AbbreviationOf(rules, record.Prereq2).c_str());
        }
      }
      std::printf("\n");
    }
  }

  static const char* KindName(Kind kind) {
    switch (kind) {
      case Kind::Example:
        return "example rules";
      case Kind::Reshaped:
        return "reshaped rules";
      default:
        return "constructed";
    }
  }

  // "median 0.2, p99 3.1, max 40.0 ms" of the times given.
  static std::string Spread(std::vector<double> ms) {
    if (ms.empty()) return "none";
    std::sort(ms.begin(), ms.end());
    auto at = [&](double share) {
      const auto i = static_cast<std::size_t>(share * static_cast<double>(ms.size() - 1) + 0.5);
      return ms[i];
    };
    char text[96];
    std::snprintf(text, sizeof text, "median %.2f, p99 %.2f, max %.1f ms", at(0.5), at(0.99),
                  ms.back());
    return text;
  }

  void Report(int show) const {
    for (int sample = 0; sample < 2; ++sample) {
      for (Kind kind : {Kind::Example, Kind::Reshaped, Kind::Constructed}) {
        const Tally& t = Tallies[sample][static_cast<std::size_t>(kind)];
        if (t.Looked == 0) continue;
        const double share = 100.0 * static_cast<double>(t.FirstProven) / static_cast<double>(t.Looked);
        std::printf("%s, %s: %lld states; first pass proves %.2f%%, the proof %lld more, %lld not "
                    "proven\n  first pass: %s\n  proof (%zu): %s\n",
                    KindName(kind), sample == 0 ? "climbed" : "random",
                    static_cast<long long>(t.Looked), share, static_cast<long long>(t.ProofProven),
                    static_cast<long long>(t.NeverProven), Spread(t.FirstMs).c_str(),
                    t.ProofMs.size(), Spread(t.ProofMs).c_str());
      }
    }
    std::printf("slowest first passes:\n");
    for (std::size_t i = 0; i < SlowFirst.size() && static_cast<int>(i) < show; ++i) Print(SlowFirst[i]);
    std::printf("slowest background proofs:\n");
    for (std::size_t i = 0; i < SlowProof.size() && static_cast<int>(i) < show; ++i) Print(SlowProof[i]);
  }

private:
  std::vector<Catalogue> Catalogues;
  std::vector<Kind> Kinds;  // of each catalogue
  std::mt19937 Random;
  Tally Tallies[2][3];  // [climbed, random][kind]
  std::vector<Kept> SlowFirst;
  std::vector<Kept> SlowProof;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (arg == "--seconds") {
      options.Seconds = std::atof(value);
    } else if (arg == "--seed") {
      options.Seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    } else if (arg == "--rules") {
      options.Rules = value;
    } else if (arg == "--shapes") {
      options.Shapes = std::atoi(value);
    } else if (arg == "--constructed") {
      options.Constructed = std::atoi(value);
    } else if (arg == "--random") {
      options.RandomStates = std::atoi(value);
    } else if (arg == "--first") {
      options.First = std::atoll(value);
    } else if (arg == "--goal") {
      options.Goal = value;
    } else if (arg == "--show") {
      options.Show = std::atoi(value);
    } else if (arg == "--processes") {
      options.Processes = value;
    } else if (arg == "--keep") {
      options.Keep = value;
    } else if (arg == "--runs") {
      options.Runs = std::atoi(value);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  options.Rules = BW_EXAMPLE_RULES;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: bw_climb [--seconds N] [--seed N] [--rules FILE] [--shapes N] "
                         "[--constructed N] [--random N] [--goal ABBREV] [--first STATES] [--show N] "
                         "[--processes BINARY [--runs N] [--keep DIR]]\n");
    return 1;
  }
  auto example = std::make_unique<Catalogue>();
  std::string error;
  const std::string rulesText = ReadWhole(options.Rules);
  if (!bw::ReadCatalogueText(rulesText, *example, error)) {
    std::fprintf(stderr, "%s: %s\n", options.Rules.c_str(), error.c_str());
    return 1;
  }
  std::mt19937 shapes(options.Seed);
  std::vector<Catalogue> catalogues{*example};
  std::vector<Kind> kinds{Kind::Example};
  for (int n = 0; n < options.Shapes; ++n) {
    catalogues.push_back(Reshaped(*example, shapes));
    kinds.push_back(Kind::Reshaped);
  }
  for (int n = 0; n < options.Constructed; ++n) {
    catalogues.push_back(Constructed(*example, shapes));
    kinds.push_back(Kind::Constructed);
  }
  Climber climber(std::move(catalogues), std::move(kinds), options.Seed);
  climber.FirstBudget = options.First;
  if (!options.Goal.empty()) {
    // By its place in the example rules; a reshaped copy keeps the advance
    // at another place, so the goal is the example's only.
    if (!bw::FindAbbreviation(*example, options.Goal, climber.FixedGoal)) {
      std::fprintf(stderr, "no advance %s in %s\n", options.Goal.c_str(), options.Rules.c_str());
      return 1;
    }
  }
  if (!options.Processes.empty()) {
    const climb::ProcessOptions run{options.Processes, rulesText, options.Runs,
                                    static_cast<std::size_t>(options.Show), options.Keep};
    return climb::TimeProcesses(climber.ProcessStates(options.RandomStates), run) ? 0 : 1;
  }
  climber.Sample(options.RandomStates);
  climber.Run(options.Seconds);
  climber.Report(options.Show);
  return 0;
}
